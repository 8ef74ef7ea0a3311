/*
 * Gives each settings test a folder of its own and a store that starts empty, and records what the
 * store reports. SetUp resets the singleton before giving it the file path, then attaches the
 * sink; TearDown undoes this in reverse and deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/storage/Settings.h"

namespace settingstest {

namespace fs = std::filesystem;
using engine::Settings;

struct RecordingSink : engine::TraceSink {
    std::vector<std::pair<std::string, std::string>> stores;
    std::vector<std::string> logs;
    void onStore(std::string_view key, std::string_view value) override {
        // The views may point at text that ends with the call, so both are copied into strings.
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
        // A crashed run with the same process id may have left files here.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        settings().reset();
        settings().setFilePath(file().string());
        engine::setTraceSink(&sink_);
    }
    void TearDown() override {
        // The sink is a member of the test, so it is detached before it is destroyed.
        engine::setTraceSink(nullptr);
        settings().reset();
        fs::remove_all(folder_);
    }
    static Settings& settings() { return Settings::instance(); }
    fs::path file() const { return folder_ / "UserDefault.xml"; }
    static void writeFile(const fs::path& path, std::string_view text) {
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // at once.
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file reads as an empty string.
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Files in the folder whose names end in `suffix`, sorted.
    std::vector<fs::path> filesEndingIn(std::string_view suffix) const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder_;
    RecordingSink sink_;
};

}  // namespace settingstest
