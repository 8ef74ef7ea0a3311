/*
 * Gives each game test a clean set of engine singletons and a record of what the game reports.
 * SetUp resets the director, points the trace sink at `rec`, makes a data folder, loads settings
 * and registers the screens; TearDown resets the shared state again and deletes the folder. In
 * between, a test runs a scene, sends touches, steps virtual time one frame at a time and reads
 * the outcome from `rec`. A derived fixture has to call this SetUp before it builds a scene of its
 * own, because the reset comes first.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/NDKHelper.h"
#include "bridge/PlatformSeam.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/storage/Settings.h"
#include "registry/ScreenRegistry.h"
#include "shell/GameState.h"

namespace gametest {

// Seconds per step. The step is fixed, so a test can work out the exact frame on which something
// ends.
inline constexpr double kFrame = 1.0 / 60.0;

/// What the game told the outside world during a test.
struct Recorder : engine::TraceSink {
    struct Platform {
        std::string cls, method, signature, args;
    };
    struct Store {
        std::string key, value;
    };
    struct Music {
        std::string file;
        bool loop;
    };
    // The lists keep the order of arrival and grow through the whole test. Clear one to look only
    // at what comes after.
    std::vector<Platform> platform;
    std::vector<Store> stores;
    std::vector<std::string> logs;
    std::vector<std::string> scenes;
    std::vector<Music> music;

    void onPlatform(std::string_view cls, std::string_view method, std::string_view signature,
                    std::string_view args) override {
        // The views are copied into strings, since the text behind them need not outlive the
        // callback.
        platform.push_back(
            {std::string(cls), std::string(method), std::string(signature), std::string(args)});
    }
    void onStore(std::string_view key, std::string_view value) override {
        stores.push_back({std::string(key), std::string(value)});
    }
    void onLog(std::string_view text) override { logs.emplace_back(text); }
    void onScene(std::string_view name) override { scenes.emplace_back(name); }
    void onMusic(std::string_view file, bool loop) override {
        music.push_back({std::string(file), loop});
    }

    // True if one recorded line contains `needle`; it need not be the whole line.
    bool logged(std::string_view needle) const {
        for (const std::string& line : logs)
            if (line.find(needle) != std::string::npos) return true;
        return false;
    }
    // Counts every write of exactly this key, including repeats of the same value.
    size_t storesOf(std::string_view key) const {
        size_t n = 0;
        for (const Store& s : stores) n += s.key == key;
        return n;
    }
    // The first call of that method whatever its class, or null. The pointer goes into `platform`,
    // so another recorded call may leave it dangling.
    const Platform* call(std::string_view method) const {
        for (const Platform& p : platform)
            if (p.method == method) return &p;
        return nullptr;
    }
};

/// A fresh director, settings store in a temp folder, audio, platform seam and game state;
/// the asset pack from PELVARO_ASSETS. Everything the game reports goes to `rec`.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setDesignResolution({768, 1024});
        director.setFrameSize({768, 1024});
        engine::setTraceSink(&rec);

        // The process id keeps test programs running side by side apart, the counter the tests
        // within one program.
        static int counter = 0;
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("pelvaro-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // An earlier process may have had the same id and left its folder behind.
        std::filesystem::remove_all(dataDir);
        engine::FileUtils& files = engine::FileUtils::instance();
        // The path has to be set before Settings loads, so that the store is this test's own.
        files.setWritablePath(dataDir.string());
        // The environment variable wins over the compiled-in folder. With neither, no asset
        // directory is set here.
        if (const char* assets = std::getenv("PELVARO_ASSETS")) {
            files.setAssetDirectory(assets);
        } else {
#ifdef PELVARO_TEST_ASSET_DIR
            files.setAssetDirectory(PELVARO_TEST_ASSET_DIR);
#endif
        }
        engine::Settings::instance().reset();
        engine::Settings::instance().load();

        engine::AudioEngine::instance().reset();
        engine::resetMissingFileReports();
        PlatformSeam::instance().clear();
        NDKHelper::selectorList.clear();
        resetGameState();
        registerScreens();
    }

    // The sink is detached because `rec` dies with the fixture. Deleting the folder takes an error
    // code, so a failure there does not throw.
    void TearDown() override {
        engine::Director::instance().reset();
        engine::Settings::instance().reset();
        engine::setTraceSink(nullptr);
        PlatformSeam::instance().clear();
        NDKHelper::selectorList.clear();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    /// Runs an empty scene and returns it.
    engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        return scene;
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kFrame);
    }
    /// Frames enough for `seconds` of virtual time to have passed.
    static void seconds(double s) {
        // Rounds up to whole frames: 0.31 s is 18.6 frames and runs 19. Adding 0.999 rather than 1
        // keeps a whole count whole: 0.25 s gives 15.999, so 15 frames, even with a little
        // rounding error.
        frames(int(s / kFrame + 0.999));
    }

    /// One touch phase at a design point, delivered at once.
    static void touch(engine::TouchPhase phase, float x, float y) {
        engine::Director::instance().touchDispatcher().dispatch(phase, 1, x, y);
    }
    static void down(float x, float y) {
        touch(engine::TouchPhase::Began, x, y);
    }
    static void move(float x, float y) {
        touch(engine::TouchPhase::Moved, x, y);
    }
    static void up(float x, float y) {
        touch(engine::TouchPhase::Ended, x, y);
    }

    Recorder rec;
    std::filesystem::path dataDir;
};

}  // namespace gametest
