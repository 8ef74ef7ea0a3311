/*
 * Feeds expectation text to ExpectationParser and checks the events, fields and messages that come
 * out. Accepted text is flattened back into a short string for comparison, while rejected text
 * must give an exact error message. A last test asks for the field names of an event directly.
 */
#include "driver/ExpectationParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using driver::Expectation;
using driver::ExpectationParser;

// Flattens an expectation into one line, so a failed comparison shows the event and its fields in
// parsed order. Quotes are gone from the patterns by now: music "loop" gives file=loop.
std::string fieldsText(const Expectation& e) {
    std::string text = e.ev;
    for (const auto& f : e.fields) text += " " + f.key + "=" + f.pattern;
    return text;
}

struct GoodCase {
    const char* text;
    std::vector<std::string> parsed;
};

TEST(ExpectationParserTest, ReadsEventsValuesAndFields) {
    // Bare values fill the event's fields in order, so volume 10 10 sets music and then effects. A
    // bare flag such as loop or visible becomes key=true. Commas separate events only outside
    // quotes and brackets, which is why the args list stays whole.
    const GoodCase cases[] = {
        {"scene SplashActivity", {"scene name=SplashActivity"}},
        {"scene SplashActivity, music \"main_Back ground score.ogg\" loop, scene HelloWorld_Main",
         {"scene name=SplashActivity", "music file=main_Back ground score.ogg loop=true",
          "scene name=HelloWorld_Main"}},
        {"effect \"a.ogg\" 3 loop", {"effect file=a.ogg id=3 loop=true"}},
        {"effect a.ogg loop=false", {"effect file=a.ogg loop=false"}},
        {"music \"loop\"", {"music file=loop"}},  // quoted: a value, not the flag
        {"store Scale_Ratio 1", {"store key=Scale_Ratio value=1"}},
        {"volume 10 10", {"volume music=10 effects=10"}},
        {"platform method=sendScreen args=[\"Pelvaro_HelloWorld_Main\", \"x\"]",
         {"platform method=sendScreen args=[\"Pelvaro_HelloWorld_Main\", \"x\"]"}},
        {"log text=\"a, b \\\"c\\\"\"", {"log text=a, b \"c\""}},
        {"dump class=HelloWorld_Main visible", {"dump class=HelloWorld_Main visible=true"}},
        {"music_stop", {"music_stop"}},
        {"  setting Best_Arknoid null  ", {"setting key=Best_Arknoid value=null"}},
    };
    for (const GoodCase& c : cases) {
        std::vector<Expectation> out;
        std::string error;
        ASSERT_TRUE(ExpectationParser::parse(c.text, 7, false, out, error)) << c.text << error;
        // Fatal, because the loop below indexes c.parsed by the position in out.
        ASSERT_EQ(out.size(), c.parsed.size()) << c.text;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(fieldsText(out[i]), c.parsed[i]) << c.text;
            EXPECT_EQ(out[i].line, 7);
            EXPECT_FALSE(out[i].forbidden);
        }
    }
}

TEST(ExpectationParserTest, KeepsTheSourceForMessages) {
    std::vector<Expectation> out;
    std::string error;
    ASSERT_TRUE(ExpectationParser::parse(" scene A ,  music b loop", 1, true, out, error));
    ASSERT_EQ(out.size(), 2u);
    // The source keeps the user's own wording without the spaces around it, and the forbidden flag
    // given to parse is passed on to the events.
    EXPECT_EQ(out[0].source, "scene A");
    EXPECT_EQ(out[1].source, "music b loop");
    EXPECT_TRUE(out[1].forbidden);
}

struct BadCase {
    const char* text;
    const char* error;
};
// An unknown event, an unknown field, a surplus value, an empty part and an open quote each have
// their own message. A dump takes no bare value, so its class must be written
// class=HelloWorld_Main.
constexpr BadCase kBad[] = {
    {"scen SplashActivity", "no event \"scen\" in the log"},
    {"scene name=A, ", "an empty event between commas"},
    {"scene A B", "too many values for scene (use key=value)"},
    {"music_stop now", "too many values for music_stop (use key=value)"},
    {"scene title=A", "scene has no field \"title\""},
    {"dump HelloWorld_Main", "too many values for dump (use key=value)"},
    {"log text=\"open", "a quote is not closed"},
};

TEST(ExpectationParserTest, RejectsWhatTheLogCannotContain) {
    for (const BadCase& c : kBad) {
        std::vector<Expectation> out;
        std::string error;
        EXPECT_FALSE(ExpectationParser::parse(c.text, 1, false, out, error)) << c.text;
        // Compared in full, since the message is what a script's author gets to see.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ExpectationParserTest, KnowsTheFieldsOfEveryEvent) {
    std::vector<std::string_view> fields;
    ASSERT_TRUE(ExpectationParser::fieldsOf("platform", fields));
    EXPECT_EQ(fields, (std::vector<std::string_view>{"class", "method", "signature", "args"}));
    // A field present on log lines is not an event name, so the lookup has to fail.
    EXPECT_FALSE(ExpectationParser::fieldsOf("frame", fields));
}

}  // namespace
