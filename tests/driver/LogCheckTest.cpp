/*
 * Tests how the driver reads an event log and holds it against the expectations written in a
 * script's comments. checkScript parses a script with Scenario::read and the shared sample log
 * with LogCheck::read, then returns the report of LogCheck::check, which is empty when all
 * expectations hold. Tables of short scripts cover the order of expected events and the stretch of
 * log in which a forbidden one counts. The remaining tests cover malformed logs, the removal of
 * stats lines, and the script directives with their error messages.
 */
#include "driver/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "driver/Scenario.h"

namespace {

using driver::JsonValue;
using driver::LogCheck;
using driver::Scenario;

// Tests below rely on these line numbers: 1 store, 2 SplashActivity, 3 music, 4 volume, 5
// HelloWorld_Main, 6 stats. Adding or moving a line changes the expected reports and counts. The
// last line needs its break too, or the reader refuses the log.
const char* kLog =
    R"({"t":0.000,"frame":0,"ev":"store","key":"Scale_Ratio","value":1.0})"
    "\n"
    R"({"t":0.000,"frame":0,"ev":"scene","name":"SplashActivity"})"
    "\n"
    R"({"t":1.017,"frame":61,"ev":"music","file":"main_Back ground score.ogg","loop":true})"
    "\n"
    R"({"t":1.017,"frame":61,"ev":"volume","music":10,"effects":1})"
    "\n"
    R"({"t":1.033,"frame":62,"ev":"scene","name":"HelloWorld_Main"})"
    "\n"
    R"({"t":2.000,"frame":120,"ev":"stats","frames":120,"update_ms_total":1.5})"
    "\n";

// Read failures are recorded with EXPECT, so the check still runs after one; look at the first
// failure when several appear.
std::string checkScript(const char* script) {
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(Scenario::read(script, scenario, error)) << error;
    std::vector<JsonValue> events;
    EXPECT_TRUE(LogCheck::read(kLog, events, error)) << error;
    return LogCheck::check(events, scenario.expectations);
}

struct OrderCase {
    const char* script;
    bool passes;
};
constexpr OrderCase kOrders[] = {
    {"# expect: scene SplashActivity, music \"main_Back ground score.ogg\" loop, scene "
     "HelloWorld_Main",
     true},
    {"# expect: scene SplashActivity\nwait 1\n# expect: scene HelloWorld_Main", true},
    {"# expect: scene HelloWorld_Main, scene SplashActivity", false},  // out of order
    {"# expect: scene SplashActivity, scene SplashActivity", false},   // one event, one match
    {"# expect: scene *, scene *", true},
    {"# expect: music loop=false", false},
    {"# expect: volume music=10", true},
    {"# expect-not: scene Phase1", true},
    {"# expect-not: scene HelloWorld_Main", false},
    {"# expect: store Scale_Ratio 1", true},
    {"# expect: scene Missing\n# expect-not: scene SplashActivity", false},
};

TEST(LogCheckTest, ExpectedEventsAreFoundInOrderAndForbiddenOnesNowhere) {
    for (const OrderCase& c : kOrders)
        EXPECT_EQ(checkScript(c.script).empty(), c.passes) << c.script << "\n"
                                                           << checkScript(c.script);
}

TEST(LogCheckTest, AMissingEventIsReportedWithItsNearMisses) {
    const std::string report = checkScript("\n# expect: scene SplashActivity, scene Phase1");
    EXPECT_NE(report.find("line 2: expected: scene Phase1 (after log line 2)"), std::string::npos)
        << report;
    EXPECT_NE(report.find("log line 5: "), std::string::npos) << report;  // HelloWorld_Main
    EXPECT_EQ(report.find("log line 3: "), std::string::npos) << report;  // music: not a scene
}

constexpr OrderCase kForbiddenWindows[] = {
    // Before the first expected event.
    {"# expect-not: music\n# expect: scene SplashActivity", true},
    {"# expect-not: store\n# expect: scene SplashActivity", false},
    // Between two expected events.
    {"# expect: scene SplashActivity\n# expect-not: music\n# expect: scene HelloWorld_Main", false},
    {"# expect: scene SplashActivity\n# expect-not: scene\n# expect: scene HelloWorld_Main", true},
    // The event matched after the window is not inside it.
    {"# expect: scene SplashActivity\n# expect-not: music\n# expect: music loop", true},
    // After the last expected event.
    {"# expect: scene HelloWorld_Main\n# expect-not: music", true},
    {"# expect: scene SplashActivity\n# expect-not: volume", false},
};

TEST(LogCheckTest, AForbiddenEventIsLookedForBetweenTheExpectedOnesAroundIt) {
    for (const OrderCase& c : kForbiddenWindows)
        EXPECT_EQ(checkScript(c.script).empty(), c.passes) << c.script;
    const std::string report =
        checkScript("# expect: scene SplashActivity\n# expect-not: music\n# expect: scene *");
    EXPECT_NE(report.find("line 2: not expected: music\n  log line 3: "), std::string::npos)
        << report;
}

struct BadLogCase {
    const char* log;
    const char* error;
};
// The first three keys must be t, frame and ev in that order, so swapping two fails even though
// JSON itself gives key order no meaning. Messages are compared whole, including the quoted line.
constexpr BadLogCase kBadLogs[] = {
    {"{\"t\":0,\"frame\":0,\"ev\":\"x\"}", "line 1: no line break at the end"},
    {"{\"t\":0,\"frame\":0,\"ev\":\"x\"}\nnot json\n", "line 2: not a JSON object: not json"},
    {"[1]\n", "line 1: not a JSON object: [1]"},
    {"{\"frame\":0,\"t\":0,\"ev\":\"x\"}\n",
     "line 1: does not begin with \"t\", \"frame\", \"ev\": {\"frame\":0,\"t\":0,\"ev\":\"x\"}"},
    {"{\"t\":0,\"frame\":0}\n",
     "line 1: does not begin with \"t\", \"frame\", \"ev\": {\"t\":0,\"frame\":0}"},
    {"{\"t\":\"0\",\"frame\":0,\"ev\":\"x\"}\n", "line 1: t, frame or ev of the wrong type"},
};

TEST(LogCheckTest, EveryLineMustBeAnEventObject) {
    for (const BadLogCase& c : kBadLogs) {
        std::vector<JsonValue> events;
        std::string error;
        EXPECT_FALSE(LogCheck::read(c.log, events, error)) << c.log;
        EXPECT_EQ(error, c.error);
    }
    std::vector<JsonValue> events;
    std::string error;
    // An empty log is valid and needs no line break, unlike a last line that has text.
    EXPECT_TRUE(LogCheck::read("", events, error));
    EXPECT_TRUE(LogCheck::read(kLog, events, error)) << error;
    EXPECT_EQ(events.size(), 6u);
}

TEST(LogCheckTest, StatsLinesAreLeftOutOfComparisons) {
    const std::string without = LogCheck::withoutStats(kLog);
    EXPECT_EQ(without.find("stats"), std::string::npos);
    EXPECT_NE(without.find("HelloWorld_Main"), std::string::npos);
    // Six lines go in and one is a stats event, so five line breaks remain.
    EXPECT_EQ(std::count(without.begin(), without.end(), '\n'), 5);
    // A log text that only mentions stats stays.
    const std::string mention = R"({"t":0,"frame":0,"ev":"log","text":"\"ev\":\"stats\""})"
                                "\n";
    // Inside the text field the quotes are escaped, so the line's own ev is still "log" and it
    // must come back unchanged.
    EXPECT_EQ(LogCheck::withoutStats(mention), mention);
}

TEST(ScenarioTest, ReadsItsDirectives) {
    Scenario scenario;
    std::string error;
    // ASSERT stops the test here, as the checks below are pointless without a parsed script. The
    // size check on the expectations does the same before element 0 is used.
    ASSERT_TRUE(
        Scenario::read("# status: 2\n#stderr: bad.script:3: unknown\n"
                       "# args: --size 384x512  --stats\n# just a comment: x\n"
                       "# needs: a.png  b.ogg\n"
                       "#   expect:   scene A\n# labels-fit\n# apart: Box*.png  Panel.png\n",
                       scenario, error))
        << error;
    EXPECT_EQ(scenario.status, 2);
    EXPECT_EQ(scenario.stderrTexts, (std::vector<std::string>{"bad.script:3: unknown"}));
    EXPECT_EQ(scenario.args, (std::vector<std::string>{"--size", "384x512", "--stats"}));
    ASSERT_EQ(scenario.expectations.size(), 1u);
    EXPECT_EQ(scenario.expectations[0].line, 6);
    EXPECT_EQ(scenario.needs, (std::vector<std::string>{"a.png", "b.ogg"}));
    EXPECT_TRUE(scenario.labelsFit);
    EXPECT_EQ(scenario.apart,
              (std::vector<std::pair<std::string, std::string>>{{"Box*.png", "Panel.png"}}));

    // Errors start with the script line at fault, here 2. A misspelt event name is refused while
    // reading, before any log is involved.
    EXPECT_FALSE(Scenario::read("wait 1\n# expect: scen A\n", scenario, error));
    EXPECT_EQ(error, "2: no event \"scen\" in the log");
    EXPECT_FALSE(Scenario::read("# status: two\n", scenario, error));
    EXPECT_EQ(error, "1: the status is a whole number");
    EXPECT_FALSE(Scenario::read("# apart: A.png\n", scenario, error));
    EXPECT_EQ(error, "1: apart takes two picture names");
    EXPECT_FALSE(Scenario::read("# expect:\n", scenario, error));
    EXPECT_EQ(error, "1: nothing is expected");
}

}  // namespace
