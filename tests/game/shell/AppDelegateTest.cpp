/*
 * Launches the application delegate over settings prepared on disk and checks what it writes,
 * which scene it runs and what it reports to the platform, then sends it to the background and
 * back to check pausing and volumes. The settings, director and audio engine are shared
 * singletons, so each test sets the values it depends on before calling the delegate. Reloading
 * the settings after a launch separates what reached the file from what is merely in memory.
 */
#include "shell/AppDelegate.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/PlatformClasses.h"
#include "engine/audio/AudioEngine.h"
#include "game/GameTestFixture.h"

namespace {

using gametest::GameTest;

class AppDelegateTest : public GameTest {
protected:
    AppDelegate app;
};

TEST_F(AppDelegateTest, LaunchOverwritesTheStartUpSettingsAndRunsTheSplash) {
    engine::Settings& settings = engine::Settings::instance();
    // Both values are the opposite of what the launch must leave, so the checks fail if it skips
    // the write. The score is there to show that other keys survive.
    settings.setFloat("Scale_Ratio", 0.5f);
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.setInteger("Best_Teddy", 12);
    settings.flush();

    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FLOAT_EQ(settings.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(settings.getBool("Ad_Gravity_Bottom"));
    // Flushed: a fresh read of the file has them.
    settings.load();
    EXPECT_FLOAT_EQ(settings.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(settings.getBool("Ad_Gravity_Bottom"));
    EXPECT_EQ(settings.getInteger("Best_Teddy"), 12);

    // Guards front() below; the tracker call has to be the very first platform call of the launch.
    ASSERT_FALSE(rec.platform.empty());
    EXPECT_EQ(rec.platform.front().cls, platform::kAnalyticsClass);
    EXPECT_EQ(rec.platform.front().method, "setTrackerWithTrackingId");
    // In JNI notation, one String argument and no return value.
    EXPECT_EQ(rec.platform.front().signature, "(Ljava/lang/String;)V");

    engine::Scene* running = engine::Director::instance().runningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->screenName(), "SplashActivity");
    EXPECT_FLOAT_EQ(running->getScaleY(), 1.0f);
    EXPECT_EQ(engine::Director::instance().visibleSize(), engine::Size(768, 1024));
    // The splash sends no analytics screen.
    EXPECT_EQ(rec.call("sendScreen"), nullptr);
}

TEST_F(AppDelegateTest, ALaunchOverADamagedFileKeepsItAsideInsteadOfWritingOverIt) {
    engine::Settings& settings = engine::Settings::instance();
    settings.setInteger("Best_Teddy", 12);
    settings.flush();
    std::string damaged;
    {
        // The inner block closes this reader before the same path is opened again for truncation.
        std::ifstream in(settings.filePath(), std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // erase() with one argument cuts to the end of the text, so anything after the final '>' goes
    // as well; with no '>' at all it would throw.
    damaged.erase(damaged.rfind('>'));  // the last tag one byte short
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() reads it.
    std::ofstream(settings.filePath(), std::ios::binary | std::ios::trunc) << damaged;

    EXPECT_FALSE(settings.load());  // as the program does before the launch
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The stored 12 is gone from memory: the unreadable file contributes no score.
    EXPECT_EQ(settings.getInteger("Best_Teddy"), 0);

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        // Found by extension alone, so the test does not depend on how the rest of the name is
        // formed.
        if (entry.path().extension() == ".bad") aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << "the damaged file, kept";
    std::ifstream in(aside[0], std::ios::binary);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) ==
                damaged);
    EXPECT_TRUE(rec.logged(aside[0].string()));
    settings.load();
    EXPECT_TRUE(settings.getBool("Ad_Gravity_Bottom")) << "the launch flushed beside it";
}

struct VolumeCase {
    int sound;
    float before;                  // both volumes when the application leaves
    float inBackground, restored;  // both volumes in the background and after coming back
};

TEST_F(AppDelegateTest, BackgroundSilencesAndForegroundRestoresOnlyWithSoundOn) {
    // The second case tells a fixed level from a remembered one: it leaves at 0.1 and must come
    // back at 10, not 0.1. In the third, sound is off and the volumes must stay at 0 on return.
    constexpr VolumeCase kCases[] = {
        {1, 10.0f, 0.0f, 10.0f},
        {1, 0.1f, 0.0f, 10.0f},
        {0, 0.0f, 0.0f, 0.0f},
    };
    // One launch serves all the cases, so each pass must end unpaused for the next to start from
    // the same state.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    engine::Director& director = engine::Director::instance();
    for (const VolumeCase& c : kCases) {
        status_sound = c.sound;
        audio.setBackgroundMusicVolume(c.before);
        audio.setEffectsVolume(c.before);
        app.applicationDidEnterBackground();
        EXPECT_TRUE(director.isPaused());
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), c.inBackground) << c.sound;
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.inBackground) << c.sound;
        app.applicationWillEnterForeground();
        EXPECT_FALSE(director.isPaused());
        EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), c.restored) << c.sound;
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.restored) << c.sound;
        // Silencing works on the volumes alone; the player's sound setting must come through
        // unchanged.
        EXPECT_EQ(status_sound, c.sound);
    }
}

}  // namespace
