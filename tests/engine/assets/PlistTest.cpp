/*
 * These tests feed property lists to Plist and read the results back through PlistValue. Text goes
 * in through parse, or through loadFile by way of the shared FileUtils asset folder, and the
 * checks walk down from root() with typed lookups that take a fallback. One sample document serves
 * the reading, fallback and file tests, while the others build small inputs or fill a dictionary
 * directly with insert. A failed parse or load must leave a Null root, so old values cannot be
 * mistaken for new ones.
 */
#include "engine/assets/Plist.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileUtils.h"

using engine::Plist;
using engine::PlistValue;
using Type = PlistValue::Type;

namespace {

// The keys run from zeta to alpha, out of alphabetical order, so a reader that sorted them would
// fail the order check. Spaces, line breaks and an XML comment sit where a careless reader would
// trip.
constexpr const char* kAllKinds = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>zeta</key><string>first &amp; &lt;one&gt;</string>
    <key>count</key><integer>-42</integer>
    <key>speed</key><real> 1.5e2 </real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>when</key><date>2013-04-01T10:00:00Z</date>
    <key>blob</key><data>
        AAEC
    </data>
    <key>numeric text</key><string>0.25</string>
    <key>space</key><string> </string>
    <key>empty</key><string/>
    <key>list</key>
    <array>
        <integer>1</integer>
        <dict><key>inner</key><string>deep</string></dict>
        <array/>
    </array>
    <!-- comments are skipped -->
    <key>alpha</key><dict/>
</dict>
</plist>)";

TEST(Plist, ReadsEveryKindOfValueInFileOrder) {
    Plist plist;
    ASSERT_TRUE(plist.parse(kAllKinds)) << plist.error();
    const PlistValue& root = plist.root();
    ASSERT_TRUE(root.isDict());
    const char* keys[] = {"zeta", "count",        "speed", "on",    "off",  "when",
                          "blob", "numeric text", "space", "empty", "list", "alpha"};
    ASSERT_EQ(root.size(), std::size(keys));
    // Position i must give the i-th key as written in the document, so keyAt follows file order.
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(root.keyAt(i), keys[i]);

    EXPECT_EQ(root.string("zeta"), "first & <one>");
    EXPECT_EQ(root.find("count")->type(), Type::Integer);
    EXPECT_EQ(root.number("count"), -42);
    EXPECT_EQ(root.find("speed")->type(), Type::Real);
    // The text is " 1.5e2 ", so spaces around a number are ignored and the exponent is honoured.
    EXPECT_EQ(root.number("speed"), 150);
    EXPECT_TRUE(root.flag("on"));
    // The fallback is true here, so a false result can only come from the stored value.
    EXPECT_FALSE(root.flag("off", true));
    EXPECT_EQ(root.number("on"), 1);
    EXPECT_EQ(root.find("when")->type(), Type::Date);
    EXPECT_EQ(root.string("when"), "2013-04-01T10:00:00Z");
    // Data stays as its encoded text, with the surrounding line breaks and indentation removed. It
    // is not turned into bytes.
    EXPECT_EQ(root.string("blob"), "AAEC");
    EXPECT_EQ(root.number("numeric text"), 0.25);
    // A string made of nothing but a space keeps it, unlike the padding around numbers and data.
    EXPECT_EQ(root.string("space"), " ");
    EXPECT_EQ(root.find("empty")->type(), Type::String);

    const PlistValue* list = root.array("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(0).asNumber(), 1);
    EXPECT_EQ(list->at(1).string("inner"), "deep");
    EXPECT_TRUE(list->at(2).isArray());
    // The list holds three items, so index 3 is one past the end: it gives a Null value rather
    // than failing.
    EXPECT_EQ(list->at(3).type(), Type::Null);
    EXPECT_TRUE(root.dict("alpha")->isDict());
}

TEST(Plist, LookupsOfMissingKeysOrWrongKindsGiveTheFallback) {
    Plist plist;
    ASSERT_TRUE(plist.parse(kAllKinds));
    const PlistValue& root = plist.root();
    EXPECT_EQ(root.number("absent", 7), 7);
    EXPECT_EQ(root.number("zeta", 7), 7);  // text that is not a number
    // Integers are not turned into text: asking for a string gives the empty fallback, not "-42".
    EXPECT_EQ(root.string("count"), "");
    EXPECT_EQ(root.dict("list"), nullptr);
    EXPECT_EQ(root.array("alpha"), nullptr);
    EXPECT_TRUE(root.flag("absent", true));
    EXPECT_EQ(root.at(0).find("x"), nullptr);  // a string has no keys
}

TEST(Plist, MalformedInputFailsAndLeavesNoValue) {
    // The tags are balanced, so the nesting depth of 5000 is what the parser has to refuse, before
    // recursion could use up the stack.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>b</string>",     // cut short
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>b</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>fast</real></plist>",
        "<plist><colour>red</colour></plist>",
        "<plist version=\"1.0\"></plist>",
        "<plist>" + deep + "</plist>",
    };
    for (const std::string& xml : cases) {
        Plist plist;
        EXPECT_FALSE(plist.parse(xml)) << xml.substr(0, 60);
        EXPECT_EQ(plist.root().type(), Type::Null);
        EXPECT_FALSE(plist.error().empty());
    }
}

TEST(Plist, ARepeatedKeyKeepsItsPlaceAndTheLastValue) {
    Plist plist;
    // There is no plist element around this dictionary: a bare value is accepted as the root.
    ASSERT_TRUE(
        plist.parse("<dict><key>a</key><integer>1</integer><key>b</key><true/>"
                    "<key>a</key><integer>2</integer></dict>"));
    ASSERT_EQ(plist.root().size(), 2u);
    EXPECT_EQ(plist.root().keyAt(0), "a");
    EXPECT_EQ(plist.root().number("a"), 2);
}

// Sizes around the point where a dictionary starts keeping a table, and well past it: every
// key written twice (later ones again after all the first ones) keeps its first place and its
// last value, in a copy too, and a key never written is not found.
TEST(Plist, ManyKeysWithRepeatsKeepTheirPlacesAndLastValues) {
    for (const int count : {1, 15, 16, 17, 33, 1000, 20000}) {
        SCOPED_TRACE(count);
        PlistValue dict = PlistValue::dict();
        for (int i = 0; i < count; ++i)
            dict.insert("frame" + std::to_string(i), PlistValue::integer(i));
        // Rewrites every third key, counting down from the last. With count 16 these are 15, 12,
        // 9, 6, 3 and 0, so key 12 now holds -12 while key 13 still holds 13.
        for (int i = count - 1; i >= 0; i -= 3) {
            dict.insert("frame" + std::to_string(i), PlistValue::integer(-i));
        }
        const PlistValue copy = dict;
        // The cast gives both pointers the same type, which the braced list needs.
        for (const PlistValue* value : {static_cast<const PlistValue*>(&dict), &copy}) {
            ASSERT_EQ(value->size(), size_t(count));
            for (int i = 0; i < count; ++i) {
                const std::string key = "frame" + std::to_string(i);
                ASSERT_EQ(value->keyAt(size_t(i)), key);
                // The same step of three seen from the key: for count 16, i = 12 gives (15 - 12) %
                // 3 = 0 and so -12, while i = 13 gives 2 and so 13.
                const int expected = (count - 1 - i) % 3 == 0 ? -i : i;
                // The fallback 1e9 is far above any stored value, so a key that is not found
                // cannot pass by chance.
                ASSERT_EQ(value->number(key, 1e9), expected) << key;
                ASSERT_EQ(value->at(size_t(i)).asNumber(), expected);
            }
            // The first number never written, then a bare prefix of the written keys: a lookup
            // must match whole keys.
            EXPECT_EQ(value->find("frame" + std::to_string(count)), nullptr);
            EXPECT_EQ(value->find("frame"), nullptr);
        }
    }
}

TEST(Plist, LoadsAnAssetByBareName) {
    namespace fs = std::filesystem;
    // One folder per process: ctest runs tests side by side.
    const fs::path folder =
        fs::path(testing::TempDir()) / ("plist-assets-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile opens it.
    std::ofstream(folder / "pack.plist") << kAllKinds;
    auto& files = engine::FileUtils::instance();
    // FileUtils is shared by the whole process, so the old folder is put back at the end. The
    // checks in between are EXPECT, not ASSERT, so a failure still reaches that step.
    const std::string previous = files.assetDirectory();
    files.setAssetDirectory(folder.string());

    Plist plist;
    EXPECT_TRUE(plist.loadFile("pack.plist"));
    EXPECT_EQ(plist.root().number("count"), -42);
    // The same object loaded well a moment ago: a failed load must also drop the earlier value.
    EXPECT_FALSE(plist.loadFile("absent.plist"));
    EXPECT_EQ(plist.root().type(), Type::Null);

    files.setAssetDirectory(previous);
    fs::remove_all(folder);
}

}  // namespace
