/*
 * Checks how an expectation is matched against logged JSON, from single values up to whole events.
 * The first tests call the value and glob matchers directly. The later ones parse a line of script
 * with ExpectationParser and hold the result against a full log line, including a dump, where the
 * fields are looked for in a tree of nodes.
 */
#include "driver/Expectation.h"

#include <gtest/gtest.h>

#include "driver/ExpectationParser.h"
#include "driver/JsonValue.h"

namespace {

using driver::Expectation;
using driver::JsonValue;

// A JSON value as the log would hold it, the pattern from a script, and whether the two should
// match.
struct ValueCase {
    const char* json;
    const char* pattern;
    bool matches;
};
// The type of the JSON value decides the comparison. Numbers compare by value, so 10, 10.0 and 1e1
// are equal, and a pattern may be a range, also with negative ends. Strings must match whole
// unless a star is used. Arrays and objects compare as parsed JSON, so spacing does not matter,
// but a glob may also search their text.
constexpr ValueCase kValues[] = {
    {R"("SplashActivity")", "SplashActivity", true},
    {R"("SplashActivity")", "Splash", false},
    {R"("SplashActivity")", "Splash*", true},
    {R"("Phase4_Fishing")", "*_Fish*", true},
    {R"("a*b")", "a*b", true},
    {R"("")", "*", true},
    {R"("")", "", true},
    {"10", "10", true},
    {"10", "10.0", true},
    {"10", "1e1", true},
    {"10.0000004", "10", true},  // below the log's six digits
    {"10.01", "10", false},
    {"384", "380..390", true},
    {"391", "380..390", false},
    {"-5", "-10..-1", true},
    {"10", "ten", false},
    {"true", "true", true},
    {"true", "false", false},
    {"false", "*", true},
    {"null", "null", true},
    {"null", "0", false},  // never stored is not a stored 0
    {"0", "null", false},
    {R"(["Pelvaro_HelloWorld_Main"])", R"(["Pelvaro_HelloWorld_Main"])", true},
    {R"(["a","b"])", R"([ "a" , "b" ])", true},
    {R"(["a","b"])", R"(["a"])", false},
    {R"(["Pelvaro_Phase1"])", "*Phase1*", true},
    {R"({"k":1})", R"({"k":1.0})", true},
};

TEST(ExpectationTest, ValuesMatchByTheirType) {
    for (const ValueCase& c : kValues) {
        const auto value = JsonValue::parse(c.json);
        ASSERT_TRUE(value) << c.json;
        EXPECT_EQ(Expectation::valueMatches(*value, c.pattern), c.matches)
            << c.json << " vs " << c.pattern;
    }
}

struct GlobCase {
    const char* pattern;
    const char* text;
    bool matches;
};
// A star may stand for nothing, and the matcher has to be able to go back. For *ab on aab, an
// empty star matches the first a and then fails on b, so the star must take one a before the rest
// fits.
constexpr GlobCase kGlobs[] = {
    {"a*c", "abc", true}, {"a*c", "ac", true}, {"a*c", "abcd", false},
    {"*", "", true},      {"**a", "a", true},  {"*a*a*", "banana", true},
    {"*ab", "aab", true}, {"a", "aa", false},  {"", "a", false},
};

TEST(ExpectationTest, GlobsMatchTheWholeText) {
    for (const GlobCase& c : kGlobs)
        EXPECT_EQ(Expectation::glob(c.pattern, c.text), c.matches) << c.pattern << " " << c.text;
}

// Returns the first expectation in the text. A fatal gtest assertion cannot be used in a function
// that returns a value, so a failed parse is recorded and an empty expectation keeps the caller
// running.
Expectation parseOne(const char* text) {
    std::vector<Expectation> out;
    std::string error;
    EXPECT_TRUE(driver::ExpectationParser::parse(text, 1, false, out, error)) << error;
    return out.empty() ? Expectation{} : out.front();
}

TEST(ExpectationTest, EventsNeedTheWordAndEveryField) {
    const auto music = JsonValue::parse(
        R"({"t":1.000,"frame":60,"ev":"music","file":"main_Back ground score.ogg","loop":true})");
    ASSERT_TRUE(music);
    // Fields left out of the script do not matter, so the bare word music matches too, but one
    // wrong field is enough to fail.
    EXPECT_TRUE(parseOne(R"(music "main_Back ground score.ogg" loop)").matches(*music));
    EXPECT_TRUE(parseOne("music").matches(*music));
    EXPECT_FALSE(parseOne("music loop=false").matches(*music));
    EXPECT_FALSE(parseOne("music other.ogg").matches(*music));
    EXPECT_FALSE(parseOne("scene").matches(*music));
    // Time and frame can be asked for on any of these events, and t=1 matches the logged 1.000
    // because numbers compare by value.
    EXPECT_TRUE(parseOne("music frame=60 t=1").matches(*music));
    EXPECT_TRUE(parseOne("music frame=50..70").matches(*music));
    EXPECT_FALSE(parseOne("music frame=61").matches(*music));
}

TEST(ExpectationTest, DumpFieldsMustHoldForOneNode) {
    const auto dump = JsonValue::parse(
        R"({"t":0,"frame":1,"ev":"dump","tree":{"type":"Scene","visible":true,"children":[
            {"type":"Layer","class":"SplashActivity","children":[
              {"type":"Sprite","image":"play_portrait.png","visible":true,"wx":398,"children":[]},
              {"type":"Sprite","image":"splash_quorbit_portarit.png","visible":false,"children":[]}]}]}})");
    ASSERT_TRUE(dump);
    EXPECT_TRUE(parseOne("dump class=SplashActivity").matches(*dump));
    EXPECT_TRUE(parseOne("dump image=play_portrait.png visible wx=398").matches(*dump));
    // One sprite has this image and another is visible, but no single node is both, so the fields
    // may not be gathered from different nodes.
    EXPECT_FALSE(parseOne("dump image=splash_quorbit_portarit.png visible").matches(*dump));
    EXPECT_FALSE(parseOne("dump class=HelloWorld_Main").matches(*dump));
    // The frame belongs to the event itself and the class to a node in its tree. Both must hold,
    // as the wrong frame on the next line shows.
    EXPECT_TRUE(parseOne("dump frame=1 class=SplashActivity").matches(*dump));
    EXPECT_FALSE(parseOne("dump frame=2 class=SplashActivity").matches(*dump));
}

}  // namespace
