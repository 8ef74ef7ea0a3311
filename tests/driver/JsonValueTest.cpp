/*
 * Parses JSON text into a JsonValue and checks what is accepted, what is refused, and how members
 * are reached. Accepted values are written out again with compact() so that one string comparison
 * covers the whole tree.
 */
#include "driver/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using driver::JsonValue;

struct ParseCase {
    std::string text;
    bool valid;
    const char* compact;  // when valid
};

TEST(JsonValueTest, ParsesExactlyOneValue) {
    const ParseCase cases[] = {
        {R"({"t":0.017,"frame":1,"ev":"scene","name":"A"})", true,
         R"({"t":0.017,"frame":1,"ev":"scene","name":"A"})"},
        {" [1, 2.5, -3e2, true, false, null, \"x\"] ", true, R"([1,2.5,-300,true,false,null,"x"])"},
        {R"("\u00e9\ud83d\ude00\n\/")", true, "\"\xc3\xa9\xf0\x9f\x98\x80\\n/\""},
        {"{}", true, "{}"},
        {"", false, nullptr},
        {"{} {}", false, nullptr},
        {"[1,]", false, nullptr},
        {"{\"a\" 1}", false, nullptr},
        {"01", false, nullptr},
        {"1.", false, nullptr},
        {"-", false, nullptr},
        {".5", false, nullptr},
        {"\"tab\there\"", false, nullptr},  // raw control character
        {R"("\ud83d")", false, nullptr},    // lone surrogate
        {R"("\x")", false, nullptr},
        {"tru", false, nullptr},
        {"NaN", false, nullptr},
        {std::string(600, '[') + std::string(600, ']'), false, nullptr},  // too deep
        {std::string(100, '[') + std::string(100, ']'), true, nullptr},
    };
    for (const ParseCase& c : cases) {
        const auto value = JsonValue::parse(c.text);
        // The text is cut to 40 characters to keep the deeply nested case from flooding the
        // message.
        EXPECT_EQ(bool(value), c.valid) << c.text.substr(0, 40);
        // Cases without an expected text only test whether the parse succeeds.
        if (value && c.compact) {
            EXPECT_EQ(value->compact(), c.compact);
        }
    }
}

TEST(JsonValueTest, MembersKeepTheirOrderAndCanBeFound) {
    const auto value = JsonValue::parse(R"({"b":1,"a":{"c":[true]}})");
    ASSERT_TRUE(value);
    ASSERT_EQ(value->members().size(), 2u);
    EXPECT_EQ(value->members()[0].first, "b");
    EXPECT_EQ(value->find("a")->find("c")->items().at(0).asBool(), true);
    // A missing key gives a null pointer, so callers have to check before they follow the result.
    EXPECT_EQ(value->find("z"), nullptr);
}

}  // namespace
