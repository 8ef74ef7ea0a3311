/*
 * Checks how command-line words become launch options, which words are refused with what message,
 * and where the asset and data folders are looked for. The parsing tests go through one helper
 * that supplies the program name, then read the options or the error of the result. The folder
 * tests change real environment variables, so each change is scoped to a block and undone at its
 * end.
 */
#include "driver/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using driver::CommandLine;
using driver::LaunchOptions;

// Puts a program name in front, since the parser takes its words as main gets them, with the first
// one not an option. The list is taken by value, so the insertion leaves a caller's own list as it
// was.
CommandLine::Result parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pelvaro");
    return CommandLine::parse(int(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    const auto result = parse({"--headless", "--script", "-", "--log", "out.jsonl", "--assets",
                               "/a", "--data", "/d", "--seed", "18446744073709551615", "--size",
                               "384x512", "--stats", "--dump-colors", "--fit", "keep"});
    ASSERT_TRUE(result.ok()) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.log, "out.jsonl");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.data, "/d");
    // The largest value 64 unsigned bits hold, 2^64 - 1: a signed or floating type on the way
    // would lose it.
    EXPECT_EQ(o.seed, std::optional<uint64_t>(18446744073709551615ull));
    EXPECT_EQ(o.width, std::optional<int>(384));
    EXPECT_EQ(o.height, std::optional<int>(512));
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.dumpColors);
    EXPECT_EQ(o.fit, "keep");
    // Left out of the line above because --record together with --headless is refused.
    EXPECT_TRUE(o.record.empty());
}

TEST(CommandLineTest, ValuesMayFollowAnEqualsSign) {
    const auto result = parse({"--seed=7", "--size=576x768", "--record=s.script"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.seed, std::optional<uint64_t>(7));
    EXPECT_EQ(result.options.width, std::optional<int>(576));
    EXPECT_EQ(result.options.record, "s.script");
    EXPECT_FALSE(result.options.headless);
}

TEST(CommandLineTest, NothingGivenLeavesTheDefaults) {
    const auto result = parse({});
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.options.headless);
    // An unset optional, so that no seed can be told from a seed of 0.
    EXPECT_FALSE(result.options.seed);
    EXPECT_FALSE(result.options.width);
    EXPECT_TRUE(result.options.script.empty());
}

struct BadCase {
    std::vector<const char*> args;
    const char* error;
};

TEST(CommandLineTest, BadLinesSayWhatIsWrong) {
    // Messages are compared whole, including the refused word. The all-nines seed is above 2^64 -
    // 1 and must be refused, not wrapped or cut down to fit.
    const BadCase cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"script.txt"}, "unknown option \"script.txt\""},
        {{"--script"}, "--script needs a value"},
        {{"--log="}, "--log needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number 0 or more, not \"-1\""},
        {{"--seed", "12abc"}, "--seed needs a whole number 0 or more, not \"12abc\""},
        {{"--seed", "99999999999999999999"},
         "--seed needs a whole number 0 or more, not \"99999999999999999999\""},
        {{"--size", "576"}, "--size needs WxH in pixels (1 to 16384 each), not \"576\""},
        {{"--size", "0x768"}, "--size needs WxH in pixels (1 to 16384 each), not \"0x768\""},
        {{"--size", "576x-1"}, "--size needs WxH in pixels (1 to 16384 each), not \"576x-1\""},
        {{"--size", "99999x768"},
         "--size needs WxH in pixels (1 to 16384 each), not \"99999x768\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fit", "stretch"}, "--fit needs exact, keep or auto, not \"stretch\""},
        {{"--headless", "--record", "r.script"},
         "--record is for the window (it records what the player does)"},
    };
    for (const BadCase& c : cases) {
        const auto result = parse(c.args);
        EXPECT_EQ(result.error, c.error) << c.args.front();
    }
}

TEST(CommandLineTest, TheUsageNamesEveryOption) {
    const std::string usage = CommandLine::usage("pelvaro");
    for (const char* option : {"--headless", "--script", "--log", "--assets", "--data", "--seed",
                               "--size", "--stats", "--record"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
public:
    // Copies the old value, because the text getenv points to may not survive the setenv below. A
    // null value clears the variable. Only the pointer to the name is kept, so the name must
    // outlive this object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Holds nothing when the variable was not set, so that it is unset again and not left as an
    // empty string.
    std::optional<std::string> old_;
};

TEST(CommandLineTest, FoldersComeFromTheOptionThenTheEnvironment) {
    LaunchOptions options;
    {
        ScopedEnv assets("PELVARO_ASSETS", nullptr);
        EXPECT_EQ(CommandLine::assetDir(options, "/build/assets"), "/build/assets");
    }
    {
        ScopedEnv assets("PELVARO_ASSETS", "/env/assets");
        EXPECT_EQ(CommandLine::assetDir(options, "/build/assets"), "/env/assets");
        // The variable is still set here, so this shows the option winning over it.
        options.assets = "/given";
        EXPECT_EQ(CommandLine::assetDir(options, "/build/assets"), "/given");
    }
    {
        // Both are set, to show that XDG_DATA_HOME wins over HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        ScopedEnv home("HOME", "/home/kid");
        EXPECT_EQ(CommandLine::dataDir(options), "/xdg/pelvaro");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/kid");
        EXPECT_EQ(CommandLine::dataDir(options), "/home/kid/.local/share/pelvaro");
        options.data = "/given/data";
        EXPECT_EQ(CommandLine::dataDir(options), "/given/data");
    }
}

}  // namespace
