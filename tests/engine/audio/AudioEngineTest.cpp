/*
 * Checks the audio engine through two records of the same calls: trace events turned into text,
 * and the calls a recording backend received. The trace shows what was requested, with names as
 * given and missing files included, while the backend list shows what was passed on for playing.
 * Each test starts from a reset engine, so effect ids begin at 1 and volumes at 1. The engine,
 * trace sink and asset directory are process-wide, which is why the fixture restores them.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;
using engine::AudioEngine;
using Op = engine::RecordingAudioBackend::Op;
using Call = engine::RecordingAudioBackend::Call;

namespace {

// The trace as event-log-like words, so a sequence reads as one expected list.
struct EventSink : engine::TraceSink {
    std::vector<std::string> events;
    void onEffect(std::string_view file, unsigned id, bool loop) override {
        // A looped effect with id 4 reads as "effect loop.wav 4 loop"; a one-shot has no last
        // word.
        add("effect " + std::string(file) + " " + std::to_string(id) + (loop ? " loop" : ""));
    }
    void onEffectStop(unsigned id) override { add("effect_stop " + std::to_string(id)); }
    void onEffectsStopAll() override { add("effects_stop_all"); }
    void onMusic(std::string_view file, bool loop) override {
        add("music " + std::string(file) + (loop ? " loop" : ""));
    }
    void onMusicPause() override { add("music_pause"); }
    void onMusicResume() override { add("music_resume"); }
    void onMusicStop() override { add("music_stop"); }
    void onVolume(float music, float effects) override {
        char text[64];
        // %g drops trailing zeros, so 10.0f and 1.0f give "volume 10 1". The volume test builds
        // its expected text with the same format.
        std::snprintf(text, sizeof text, "volume %g %g", music, effects);
        add(text);
    }
    void onMissing(std::string_view file) override { add("missing " + std::string(file)); }
    void add(std::string event) { events.push_back(std::move(event)); }
};

class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs tests side by side.
        assets_ = fs::path(testing::TempDir()) / ("audio-assets-" + std::to_string(::getpid()));
        fs::create_directories(assets_);
        // The content is not real audio. The tests only need the files to exist, because the
        // backend records calls.
        for (const char* name : {"tap.wav", "loop.wav", "theme.ogg"}) {
            std::ofstream(assets_ / name) << "sound";
        }
        previousAssets_ = engine::FileUtils::instance().assetDirectory();
        engine::FileUtils::instance().setAssetDirectory(assets_.string());
        engine::resetMissingFileReports();
        // The engine is reset before the sink is installed, so whatever the reset might trace
        // stays out of the event list.
        audio().reset();
        engine::setTraceSink(&sink_);
    }
    void TearDown() override {
        // The sink goes first here, both to keep the reset below out of it and because it dies
        // with the fixture.
        engine::setTraceSink(nullptr);
        audio().reset();
        engine::FileUtils::instance().setAssetDirectory(previousAssets_);
        engine::resetMissingFileReports();
        fs::remove_all(assets_);
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
    static engine::RecordingAudioBackend& backend() {
        // The cast is unchecked and relies on the engine running with the recording backend in
        // this test program.
        return static_cast<engine::RecordingAudioBackend&>(audio().backend());
    }
    std::string path(const char* name) const { return (assets_ / name).string(); }

    fs::path assets_;
    std::string previousAssets_;
    EventSink sink_;
};

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndGrowEvenForMissingFiles) {
    EXPECT_EQ(audio().playEffect("tap.wav"), 1u);
    // A missing file uses up an id like any other, so callers always get a number that is not
    // shared with another effect.
    EXPECT_EQ(audio().playEffect("gone.wav"), 2u);
    EXPECT_EQ(audio().playEffect("gone.wav"), 3u);
    EXPECT_EQ(audio().playEffect("loop.wav", true), 4u);
    const std::vector<std::string> expected = {
        "effect tap.wav 1",       "missing gone.wav", "effect gone.wav 2",
        "effect gone.wav 3",  // reported once per name
        "effect loop.wav 4 loop",
    };
    EXPECT_EQ(sink_.events, expected);
    // The backend gets full paths, and only for files that exist.
    const std::vector<Call> calls = {{Op::PlayEffect, path("tap.wav"), 1, false, 1.0f},
                                     {Op::PlayEffect, path("loop.wav"), 4, true, 1.0f}};
    // Ids 2 and 3 are absent because their file does not exist; the loop keeps id 4 rather than
    // moving up.
    EXPECT_EQ(backend().calls(), calls);
}

TEST_F(AudioEngineTest, EveryOperationIsTraced) {
    audio().playBackgroundMusic("theme.ogg", true);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic();
    // The missing report comes before the music event, and the request is traced although nothing
    // can play.
    audio().playBackgroundMusic("silence.ogg");
    const unsigned id = audio().playEffect("tap.wav");
    audio().stopEffect(id);
    audio().stopAllEffects();
    const std::vector<std::string> expected = {
        "music theme.ogg loop", "music_pause",         "music_resume",
        "music_stop",           "missing silence.ogg", "music silence.ogg",
        "effect tap.wav 1",     "effect_stop 1",       "effects_stop_all",
    };
    EXPECT_EQ(sink_.events, expected);
}

TEST_F(AudioEngineTest, MusicPlaysBetweenPlayAndPauseOrStop) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("theme.ogg", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // This stays true for a file that was found and, as the end of the test shows, turns false
    // once a missing file has taken its place.
    EXPECT_TRUE(audio().willPlayBackgroundMusic());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();  // nothing left to resume
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    audio().playBackgroundMusic("theme.ogg");
    audio().playBackgroundMusic("silence.ogg");  // a missing file still replaces the music
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(audio().willPlayBackgroundMusic());
}

TEST_F(AudioEngineTest, VolumesAreKeptAsGivenAndPlayedClamped) {
    // The played value is the expected music volume. Effects are given twice the music value, so a
    // mix-up of the two volumes would show.
    struct Case {
        float given, played;
    };
    const Case cases[] = {{10.0f, 1.0f}, {0.25f, 0.25f}, {-3.0f, 0.0f}, {1.0f, 1.0f}};
    // Each volume event carries both volumes, so the event for the music change still shows the
    // effects volume of the previous round. The first round gives "volume 10 1" then "volume 10
    // 20"; the second gives "volume 0.25 20" then "volume 0.25 0.5".
    float previousEffects = 1.0f;
    for (const Case& c : cases) {
        // Both records are emptied each round so the lists below hold that round only. Effect ids
        // keep growing, so the expected id is taken from the return value.
        backend().clearCalls();
        sink_.events.clear();
        audio().setBackgroundMusicVolume(c.given);
        audio().setEffectsVolume(c.given * 2);
        const unsigned id = audio().playEffect("tap.wav");

        // The getters return the value as set, even outside 0 to 1; only the backend sees the
        // clamped one.
        EXPECT_EQ(audio().backgroundMusicVolume(), c.given);
        EXPECT_EQ(audio().effectsVolume(), c.given * 2);
        // A given 10 becomes 20 and plays at 1, 0.25 becomes 0.5 and is left alone, and -3 becomes
        // -6 and plays at 0.
        const float effects = std::clamp(c.given * 2, 0.0f, 1.0f);
        const std::vector<Call> calls = {{Op::MusicVolume, "", 0, false, c.played},
                                         {Op::EffectsVolume, "", 0, false, effects},
                                         {Op::PlayEffect, path("tap.wav"), id, false, effects}};
        EXPECT_EQ(backend().calls(), calls) << c.given;
        char first[64], second[64];
        std::snprintf(first, sizeof first, "volume %g %g", c.given, previousEffects);
        std::snprintf(second, sizeof second, "volume %g %g", c.given, c.given * 2);
        const std::vector<std::string> events = {first, second,
                                                 "effect tap.wav " + std::to_string(id)};
        EXPECT_EQ(sink_.events, events);
        previousEffects = c.given * 2;
    }
}

TEST_F(AudioEngineTest, PauseAndResumeAllReachOnlyEffectsStillPlaying) {
    // Four effects in four states: this one gets stopped, the loop keeps playing, the one-shot is
    // paused on its own, and the last has no file.
    const unsigned stopped = audio().playEffect("tap.wav");
    const unsigned loop = audio().playEffect("loop.wav", true);
    const unsigned oneShot = audio().playEffect("tap.wav");
    audio().playEffect("gone.wav");  // never reached the backend
    audio().stopEffect(stopped);
    audio().pauseEffect(oneShot);
    backend().clearCalls();

    audio().pauseAllEffects();  // the one-shot is paused already
    audio().resumeAllEffects();
    // Only the loop needs pausing, but resuming all also wakes the one-shot that was paused
    // individually. The stopped and missing effects appear in neither step.
    const std::vector<Call> calls = {
        {Op::PauseEffect, "", loop}, {Op::ResumeEffect, "", loop}, {Op::ResumeEffect, "", oneShot}};
    EXPECT_EQ(backend().calls(), calls);

    backend().clearCalls();
    audio().stopAllEffects();
    audio().pauseAllEffects();
    // Stopping all forgets the effects, so the pause that follows adds no call.
    const std::vector<Call> afterStop = {{Op::StopEffect, "", loop}, {Op::StopEffect, "", oneShot}};
    EXPECT_EQ(backend().calls(), afterStop);
}

TEST_F(AudioEngineTest, OldOneShotsDropOutWhileLoopsStayUntilStopped) {
    const unsigned loop = audio().playEffect("loop.wav", true);
    // The loop has id 1, so these one-shots get ids 2 to 201.
    for (int i = 0; i < 200; ++i) audio().playEffect("tap.wav");
    backend().clearCalls();
    audio().pauseAllEffects();
    const auto& calls = backend().calls();
    ASSERT_FALSE(calls.empty());
    // 201 effects were started, so fewer than 200 pause calls means that old one-shots are no
    // longer tracked. The exact limit is left open.
    EXPECT_LT(calls.size(), 200u);
    // The loop is the oldest effect, yet it is still tracked and comes first.
    EXPECT_EQ(calls.front(), (Call{Op::PauseEffect, "", loop}));
    EXPECT_EQ(calls.back(), (Call{Op::PauseEffect, "", 201}));  // the newest is still there
}

}  // namespace
