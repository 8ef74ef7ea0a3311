/*
 * Feeds script text to ScriptParser::parse and checks the commands or the one error that come
 * back. Tables cover the command forms, the verbatim text of native, and malformed lines with
 * their exact messages. A result holds either the commands of the whole script or an error with an
 * empty list, so a caller has to look at ok() before running anything. The last test covers the
 * conversion of seconds to frames.
 */
#include "driver/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

using driver::ScriptCommand;
using driver::ScriptParser;
using Kind = ScriptCommand::Kind;

TEST(ScriptParserTest, ReadsEveryCommand) {
    const char* script =
        "# a scenario\n"
        "wait 1.5\n"
        "\n"
        "down 1 2\n"
        "move -3.5 4e2   # trailing comment\n"
        "up +5 6\n"
        "cancel\n"
        "tap 398 236\n"
        "drag 10 20 30 40 0.5\n"
        "back\n"
        "pause\n"
        "resume\n"
        "tilt 0.5 -0.25 -1\n"
        "native ScaleMyView 90\n"
        "native CPPNativeCallHandler {\"calling_method_name\": \"a  b\"}\n"
        "native isAdColonyAdAvailable\n"
        "dump\n"
        "setting Best_Arknoid\n"
        "screenshot out/menu.png\r\n"
        "finger 2\n"
        "   \t\n";
    const ScriptParser::Result result = ScriptParser::parse(script, "s.script");
    ASSERT_TRUE(result.ok()) << result.error;
    struct Expected {
        Kind kind;
        int line;
        std::vector<double> numbers;
        const char* name;
        const char* text;
    };
    const Expected expected[] = {
        {Kind::Wait, 2, {1.5}, "", ""},
        {Kind::Down, 4, {1, 2}, "", ""},
        {Kind::Move, 5, {-3.5, 400}, "", ""},
        {Kind::Up, 6, {5, 6}, "", ""},
        {Kind::Cancel, 7, {}, "", ""},
        {Kind::Tap, 8, {398, 236}, "", ""},
        {Kind::Drag, 9, {10, 20, 30, 40, 0.5}, "", ""},
        {Kind::Back, 10, {}, "", ""},
        {Kind::Pause, 11, {}, "", ""},
        {Kind::Resume, 12, {}, "", ""},
        {Kind::Tilt, 13, {0.5, -0.25, -1}, "", ""},
        {Kind::Native, 14, {}, "ScaleMyView", "90"},
        {Kind::Native, 15, {}, "CPPNativeCallHandler", "{\"calling_method_name\": \"a  b\"}"},
        {Kind::Native, 16, {}, "isAdColonyAdAvailable", ""},
        {Kind::Dump, 17, {}, "", ""},
        {Kind::Setting, 18, {}, "", "Best_Arknoid"},
        {Kind::Screenshot, 19, {}, "", "out/menu.png"},
        {Kind::Finger, 20, {2}, "", ""},
    };
    // ASSERT, because the loop below indexes the commands by the size of the table.
    ASSERT_EQ(result.commands.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ScriptCommand& c = result.commands[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.kind, e.kind) << "command " << i;
        EXPECT_EQ(c.line, e.line) << "command " << i;
        // Only the numbers listed for the command are compared; the slots it does not use are not
        // looked at.
        for (size_t k = 0; k < e.numbers.size(); ++k) EXPECT_EQ(c.number[k], e.numbers[k]);
        EXPECT_EQ(c.name, e.name);
        EXPECT_EQ(c.text, e.text);
    }
}

TEST(ScriptParserTest, HashStartsACommentOnlyAtTheStartOfAWord) {
    // The hash inside key#1 belongs to the word. The one after the space starts a comment, and so
    // does the one that opens the second line, although a word follows it directly.
    const auto result = ScriptParser::parse("setting key#1 # the key\n#wait x\n", "s");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 1u);
    EXPECT_EQ(result.commands[0].text, "key#1");
}

// The platform's message is the rest of the line, `#` and all; only the ends are trimmed.
struct NativeCase {
    const char* line;
    const char* name;
    const char* text;
};
// Once the name is read, a hash no longer starts a comment: in the third row the text is "# 90",
// without the blanks around it. Before the name it still does, see the native rows of kBad.
constexpr NativeCase kNatives[] = {
    {"native CPPNativeCallHandler {\"calling_method_name\":\"a #b\"}", "CPPNativeCallHandler",
     "{\"calling_method_name\":\"a #b\"}"},
    {"native CPPNativeCallHandler {\"colour\":\"#fff\"} # sent", "CPPNativeCallHandler",
     "{\"colour\":\"#fff\"} # sent"},
    {"  native\tScaleMyView   # 90  ", "ScaleMyView", "# 90"},
    {"native saveShareCallback", "saveShareCallback", ""},
};

TEST(ScriptParserTest, NativeTextRunsVerbatimToTheEndOfTheLine) {
    for (const NativeCase& c : kNatives) {
        SCOPED_TRACE(c.line);
        const auto result = ScriptParser::parse(c.line, "s");
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(result.commands.size(), 1u);
        EXPECT_EQ(result.commands[0].kind, Kind::Native);
        EXPECT_EQ(result.commands[0].name, c.name);
        EXPECT_EQ(result.commands[0].text, c.text);
    }
}

TEST(ScriptParserTest, AnEmptyScriptHasNoCommands) {
    // Text without a command is a success with an empty list, not an error.
    for (const char* text : {"", "\n", "# only a comment", "\n\n  \n"}) {
        const auto result = ScriptParser::parse(text, "s");
        EXPECT_TRUE(result.ok()) << text;
        EXPECT_TRUE(result.commands.empty()) << text;
    }
}

struct BadCase {
    const char* script;
    const char* error;
};
// Each message carries the script's name and line. The number of arguments is checked before their
// values, so a bare finger is told about its missing argument and not about its range. A number
// must be plain decimal and finite: hex, nan and inf are refused although strtod would take them,
// and 1e400 is beyond a double. Durations have limits in wait and in drag alike.
constexpr BadCase kBad[] = {
    {"jump 1 2", "f.script:1: unknown command \"jump\""},
    {"wait 1\n\nTAP 1 2", "f.script:3: unknown command \"TAP\""},
    {"tap 1", "f.script:1: tap takes 2 arguments (X Y), got 1"},
    {"tap 1 2 3", "f.script:1: tap takes 2 arguments (X Y), got 3"},
    {"wait", "f.script:1: wait takes 1 argument (S), got 0"},
    {"back now", "f.script:1: back takes no arguments, got 1"},
    {"drag 1 2 3 4", "f.script:1: drag takes 5 arguments (X1 Y1 X2 Y2 S), got 4"},
    {"tilt 0 0", "f.script:1: tilt takes 3 arguments (AX AY AZ), got 2"},
    {"setting", "f.script:1: setting takes 1 argument (KEY), got 0"},
    {"screenshot a.png b.png", "f.script:1: screenshot takes 1 argument (FILE), got 2"},
    {"native", "f.script:1: native needs a NAME (NAME [TEXT])"},
    {"native   # a comment", "f.script:1: native needs a NAME (NAME [TEXT])"},
    {"tap 1 two", "f.script:1: \"two\" is not a number"},
    {"tap 1,5 2", "f.script:1: \"1,5\" is not a number"},
    {"tap 0x10 2", "f.script:1: \"0x10\" is not a number"},
    {"tap nan 2", "f.script:1: \"nan\" is not a number"},
    {"tap inf 2", "f.script:1: \"inf\" is not a number"},
    {"tap 1e400 2", "f.script:1: \"1e400\" is not a number"},
    {"tap ++1 2", "f.script:1: \"++1\" is not a number"},
    {"tap +-1 2", "f.script:1: \"+-1\" is not a number"},
    {"wait -1", "f.script:1: wait: the duration must be 0 to 86400 seconds"},
    {"finger 0", "f.script:1: finger: N must be a whole number from 1 to 10"},
    {"finger 1.5", "f.script:1: finger: N must be a whole number from 1 to 10"},
    {"finger 11", "f.script:1: finger: N must be a whole number from 1 to 10"},
    {"finger", "f.script:1: finger takes 1 argument (N), got 0"},
    {"drag 1 2 3 4 1e9", "f.script:1: drag: the duration must be 0 to 86400 seconds"},
};

TEST(ScriptParserTest, ABadLineStopsTheWholeScriptWithItsPlace) {
    for (const BadCase& c : kBad) {
        const std::string script = std::string("wait 1\ntap 1 2\n") + c.script + "\nwait 2\n";
        // Parsed alone, so that the line numbers in the table hold. In the longer script the bad
        // line comes two lines later, and there only the failure itself is checked.
        const auto result = ScriptParser::parse(c.script, "f.script");
        EXPECT_EQ(result.error, c.error) << c.script;
        EXPECT_TRUE(result.commands.empty()) << c.script;
        // Good lines before the bad one are dropped too: nothing of the script runs.
        const auto later = ScriptParser::parse(script, "f.script");
        EXPECT_FALSE(later.ok());
        EXPECT_TRUE(later.commands.empty());
    }
}

TEST(ScriptParserTest, ErrorLinesCountEveryLine) {
    // The line with the carriage return counts once and the indented comment counts too, which
    // makes bogus the fifth line.
    const auto result = ScriptParser::parse("# one\n\nwait 1\r\n  # four\nbogus\n", "x");
    EXPECT_EQ(result.error, "x:5: unknown command \"bogus\"");
}

struct FramesCase {
    double seconds;
    long frames;
};
// A second is 60 frames and the result is rounded, not cut: 0.008 s is 0.48 frames and gives 0,
// 0.0084 s is 0.504 and gives 1, 2.999 s is 179.94 and gives 180. The last row is the longest
// duration a script may ask for.
constexpr FramesCase kFrames[] = {
    {0, 0},     {1, 60},     {0.5, 30},    {1.0 / 60, 1},
    {0.008, 0}, {0.0084, 1}, {2.999, 180}, {86400, 5184000},
};

TEST(ScriptParserTest, DurationsRoundToWholeFrames) {
    for (const FramesCase& c : kFrames)
        EXPECT_EQ(ScriptParser::framesFor(c.seconds), c.frames) << c.seconds;
}

}  // namespace
