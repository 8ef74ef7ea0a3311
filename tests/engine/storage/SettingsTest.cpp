#include "engine/storage/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {

struct RecordingSink : engine::TraceSink {
    std::vector<std::pair<std::string, std::string>> stores;
    std::vector<std::string> logs;
    void onStore(std::string_view key, std::string_view value) override {
        stores.emplace_back(key, value);
    }
    void onLog(std::string_view text) override { logs.emplace_back(text); }
};

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per process and test: ctest runs tests side by side.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ =
            fs::path(testing::TempDir()) / ("settings-" + test + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        settings().reset();
        settings().setFilePath(file().string());
        engine::setTraceSink(&sink_);
    }
    void TearDown() override {
        engine::setTraceSink(nullptr);
        settings().reset();
        fs::remove_all(folder_);
    }
    static Settings& settings() { return Settings::instance(); }
    fs::path file() const { return folder_ / "UserDefault.xml"; }
    void writeFile(const fs::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
    RecordingSink sink_;
};

TEST_F(SettingsTest, KeysNeverWrittenReadTheDefaults) {
    EXPECT_EQ(settings().getInteger("level"), 0);
    EXPECT_EQ(settings().getFloat("volume"), 0.0f);
    EXPECT_FALSE(settings().getBool("sound"));
    EXPECT_EQ(settings().getString("name"), "");
    EXPECT_EQ(settings().getInteger("level", 7), 7);
    EXPECT_EQ(settings().getString("name", "Ann"), "Ann");
    EXPECT_FALSE(settings().contains("level"));
    EXPECT_EQ(settings().valueJson("level"), "null");
}

TEST_F(SettingsTest, ValuesSurviveAFlushAndLoadWithTheirTypes) {
    const std::string tricky[] = {
        "",        " ", "  padded  ", "a\"b'<c>&d", "line\nbreak\r\tx", "caf\xc3\xa9 \xe2\x9c\x93",
        "\x01\x1f"};
    settings().setInteger("min", INT_MIN);
    settings().setInteger("max", INT_MAX);
    settings().setFloat("volume", 0.92f);
    settings().setFloat("one", 1.0f);
    settings().setFloat("tiny", 1e-7f);
    settings().setBool("on", true);
    settings().setBool("off", false);
    for (size_t i = 0; i < std::size(tricky); ++i) {
        settings().setString("s" + std::to_string(i), tricky[i]);
    }
    settings().setString("key with \"quotes\"\nand a line", "v");
    ASSERT_TRUE(settings().flush());
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));

    settings().setInteger("min", 5);  // not flushed: load goes back to the file
    ASSERT_TRUE(settings().load());
    EXPECT_EQ(settings().getInteger("min"), INT_MIN);
    EXPECT_EQ(settings().getInteger("max"), INT_MAX);
    EXPECT_EQ(settings().getFloat("volume"), 0.92f);
    EXPECT_EQ(settings().getFloat("one"), 1.0f);
    EXPECT_EQ(settings().getFloat("tiny"), 1e-7f);
    EXPECT_TRUE(settings().getBool("on"));
    EXPECT_TRUE(settings().contains("off"));
    EXPECT_FALSE(settings().getBool("off", true));
    for (size_t i = 0; i < std::size(tricky); ++i) {
        EXPECT_EQ(settings().getString("s" + std::to_string(i)), tricky[i]) << i;
    }
    EXPECT_EQ(settings().getString("key with \"quotes\"\nand a line"), "v");
    // The types came back too, not only the texts.
    EXPECT_EQ(settings().valueJson("volume"), "0.92");
    EXPECT_EQ(settings().valueJson("max"), "2147483647");
    EXPECT_EQ(settings().valueJson("on"), "true");
    EXPECT_TRUE(sink_.logs.empty());
}

TEST_F(SettingsTest, ReadingAsAnotherTypeConverts) {
    settings().setInteger("int", 3);
    settings().setFloat("float", -2.75f);
    settings().setFloat("zero", 0.0f);
    settings().setBool("bool", true);
    settings().setString("digits", "12");
    settings().setString("real", "2.5");
    settings().setString("word", "abc");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 3, 3.0f, true, "3"},       {"float", -2, -2.75f, true, "-2.75"},
        {"zero", 0, 0.0f, false, "0.0"},   {"bool", 1, 1.0f, true, "true"},
        {"digits", 12, 12.0f, true, "12"}, {"real", 2, 2.5f, true, "2.5"},
        {"word", -1, -1.0f, true, "abc"},  // not a number: the fallbacks below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings().getInteger(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(settings().getFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(settings().getBool(c.key, true), c.asBool) << c.key;
        EXPECT_EQ(settings().getString(c.key), c.asString) << c.key;
    }
    settings().setString("int", "now text");  // a key holds one value, of the last type set
    EXPECT_EQ(settings().valueJson("int"), "\"now text\"");
}

TEST_F(SettingsTest, EverySetIsTracedWithItsValueAsJson) {
    settings().setInteger("level", 5);
    settings().setInteger("level", -12);
    settings().setFloat("volume", 1.0f);
    settings().setFloat("music", 0.92f);
    settings().setFloat("huge", 1e20f);
    settings().setBool("sound", false);
    settings().setString("name", "a\"b\\c\nd\x01");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"level", "5"},
        {"level", "-12"},
        {"volume", "1.0"},
        {"music", "0.92"},
        {"huge", "1.0e+20"},
        {"sound", "false"},
        {"name", R"("a\"b\\c\nd\u0001")"},
    };
    EXPECT_EQ(sink_.stores, expected);
}

TEST_F(SettingsTest, ALeftoverTemporaryFileFromACrashIsIgnored) {
    settings().setInteger("coins", 40);
    ASSERT_TRUE(settings().flush());
    // A crash mid-flush leaves a half-written temporary file beside the last good one.
    writeFile(file().string() + ".tmp", "<?xml version=\"1.0\"?><settings><int key=\"coins\">9");
    settings().reset();
    settings().setFilePath(file().string());

    EXPECT_TRUE(settings().load());
    EXPECT_EQ(settings().getInteger("coins"), 40);
    EXPECT_TRUE(sink_.logs.empty());
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(SettingsTest, AFailedFlushKeepsTheLastFlushedFile) {
    settings().setInteger("coins", 40);
    ASSERT_TRUE(settings().flush());
    const std::string before = readFile(file());
    fs::create_directory(file().string() + ".tmp");  // the temporary file cannot be created

    settings().setInteger("coins", 41);
    EXPECT_FALSE(settings().flush());
    EXPECT_EQ(sink_.logs.size(), 1u);
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(SettingsTest, ACorruptOrUnreadableFileGivesDefaultsAndOneLogLine) {
    const std::string good =
        R"(<?xml version="1.0"?><settings><int key="coins">40</int></settings>)";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"garbage", [this](const fs::path& p) { writeFile(p, "\x89PNG not settings"); }},
        {"empty", [this](const fs::path& p) { writeFile(p, ""); }},
        {"truncated", [&](const fs::path& p) { writeFile(p, good.substr(0, good.size() / 2)); }},
        {"another root",
         [this](const fs::path& p) { writeFile(p, "<config><int key=\"a\">1</int></config>"); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(file());
        c.make(file());
        settings().setInteger("stale", 1);
        sink_.logs.clear();

        EXPECT_FALSE(settings().load()) << c.what;
        EXPECT_EQ(sink_.logs.size(), 1u) << c.what;
        EXPECT_FALSE(settings().contains("stale")) << c.what;
        EXPECT_FALSE(settings().contains("coins")) << c.what;
    }
}

TEST_F(SettingsTest, UnreadableEntriesAreSkippedWithOneLogLine) {
    writeFile(file(), R"(<settings>
        <int key="coins">40</int>
        <int key="bad">forty</int>
        <float>1.5</float>
        <colour key="c">red</colour>
        <bool key="sound">maybe</bool>
        <string key="name">Ann</string>
    </settings>)");
    EXPECT_TRUE(settings().load());
    EXPECT_EQ(settings().getInteger("coins"), 40);
    EXPECT_EQ(settings().getString("name"), "Ann");
    EXPECT_FALSE(settings().contains("bad"));
    EXPECT_FALSE(settings().contains("c"));
    EXPECT_FALSE(settings().contains("sound"));
    EXPECT_EQ(sink_.logs.size(), 1u);
}

TEST_F(SettingsTest, NoFileMeansAFirstLaunchWithoutALogLine) {
    settings().setInteger("stale", 1);
    EXPECT_TRUE(settings().load());
    EXPECT_FALSE(settings().contains("stale"));
    EXPECT_TRUE(sink_.logs.empty());
}

TEST_F(SettingsTest, TheFileLivesInTheWritableFolderByDefault) {
    auto& files = engine::FileUtils::instance();
    const std::string previous = files.writablePath();
    files.setWritablePath((folder_ / "data").string());
    settings().reset();
    EXPECT_EQ(settings().filePath(), (folder_ / "data" / "UserDefault.xml").string());
    settings().setBool("sound", true);
    EXPECT_TRUE(settings().flush());
    EXPECT_TRUE(fs::is_regular_file(folder_ / "data" / "UserDefault.xml"));
    files.setWritablePath(previous);
}

}  // namespace
