/*
 * Checks the text JsonWriter produces for numbers, seconds, strings and nested structures. The
 * number and string helpers append to a string passed in, while the rest goes through a writer
 * that places the commas itself. Output has to be the same for the same value whatever the C
 * locale, and escaped strings are parsed back with JsonValue to show that they are valid JSON.
 */
#include "driver/JsonWriter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "driver/JsonValue.h"

namespace {

using driver::JsonValue;
using driver::JsonWriter;

struct NumberCase {
    double value;
    const char* text;
};
// Six significant digits are kept, so 1234567.25 becomes 1.23457e+06. Negative zero loses its
// sign, and NaN and infinity become null because JSON has no way to write them.
constexpr NumberCase kNumbers[] = {
    {0, "0"},
    {-0.0, "0"},
    {10, "10"},
    {-3, "-3"},
    {0.5, "0.5"},
    {double(0.1f), "0.1"},        // floats from the engine keep no float noise
    {double(383.99997f), "384"},  // six digits: a computed centre reads as the whole point
    {1000000, "1000000"},         // parked points stay exact
    {1234567.25, "1.23457e+06"},
    {-0.000001234, "-1.234e-06"},
    {1e20, "1e+20"},
    {std::nan(""), "null"},
    {std::numeric_limits<double>::infinity(), "null"},
};

TEST(JsonWriterTest, NumbersAreWrittenTheSameWayEveryTime) {
    for (const NumberCase& c : kNumbers) {
        std::string out;
        JsonWriter::appendNumber(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(JsonWriterTest, NumbersIgnoreTheCLocale) {
    // A comma locale must not turn 0.5 into 0,5; skip where none is installed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma locale here";
    std::string out;
    JsonWriter::appendNumber(out, 0.5);
    JsonWriter writer;
    writer.fixed3(1.25);
    // The locale belongs to the whole process, so it is put back before the checks and before
    // other tests run. Both results were already made under the comma locale.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(out, "0.5");
    EXPECT_EQ(writer.text(), "1.250");
}

struct FixedCase {
    double value;
    const char* text;
};
// The value is rounded, not cut: 1/60 is 0.01666... and gives 0.017, and 59.99999999 carries over
// to 60.000.
constexpr FixedCase kFixed[] = {
    {0, "0.000"}, {1.0 / 60, "0.017"}, {-0.0, "0.000"}, {59.99999999, "60.000"}, {2.5, "2.500"}};

TEST(JsonWriterTest, SecondsHaveThreeDecimals) {
    for (const FixedCase& c : kFixed) {
        JsonWriter writer;
        writer.fixed3(c.value);
        EXPECT_EQ(writer.text(), c.text) << c.value;
    }
}

struct StringCase {
    std::string value;
    const char* json;
};

TEST(JsonWriterTest, StringsAreEscaped) {
    const StringCase cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\r\t", R"("two\nlines\r\t")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},           // UTF-8 passes through
        {"bad\xff", R"("bad\ufffd")"},                // a stray byte cannot break the line
        {"cut\xe2\x82", R"("cut\ufffd\ufffd")"},      // a sequence cut short
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},  // an encoded surrogate is not UTF-8
    };
    for (const StringCase& c : cases) {
        std::string out;
        JsonWriter::appendString(out, c.value);
        EXPECT_EQ(out, c.json);
        // Only validity is checked here, because a replaced byte cannot come back as it was.
        const auto back = JsonValue::parse(out);
        ASSERT_TRUE(back) << out;
    }
}

TEST(JsonWriterTest, NestingPlacesCommasAndReadsBack) {
    // Inside an object a key comes before its value, and the writer adds commas between members
    // and elements but none after an opening bracket.
    JsonWriter writer;
    writer.beginObject();
    writer.key("a");
    writer.integer(1);
    writer.key("list");
    writer.beginArray();
    writer.beginObject();
    writer.key("x");
    writer.boolean(true);
    writer.endObject();
    writer.beginObject();
    writer.endObject();
    writer.string("s");
    writer.null();
    writer.endArray();
    writer.key("raw");
    writer.raw("[1,2]");
    writer.key("none");
    // An empty raw text becomes null, as the key would otherwise have no value and the object
    // would be invalid.
    writer.raw("");
    writer.endObject();
    EXPECT_EQ(writer.text(), R"({"a":1,"list":[{"x":true},{},"s",null],"raw":[1,2],"none":null})");

    // After clear the same writer starts over: the old text is gone and no comma is left pending
    // before the new array.
    writer.clear();
    writer.beginArray();
    writer.number(1.5);
    writer.endArray();
    EXPECT_EQ(writer.text(), "[1.5]");
}

}  // namespace
