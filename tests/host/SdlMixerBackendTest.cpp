/*
 * Runs the audio backend against SDL_mixer on the dummy driver, with tones written to temporary
 * WAV files, and checks the outcome both through the backend and by asking the mixer directly.
 * Effects are decoded aside, so a play may be accepted before it has a channel; update() must be
 * called until waitingPlays() is zero before channelOf() means anything for it. The fixture's
 * play() wraps that wait. The last test works without a device.
 */
#include "host/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// A file name of this process: test cases run as parallel processes.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + "pelvaro_" + std::to_string(getpid()) + "_" + name;
}

// A mono 16-bit tone of `seconds`, as WAV (the mixer reads it like OGG or MP3).
std::string writeTone(const std::string& name, double seconds) {
    const std::string path = tempPath(name);
    // The byte count follows from whole samples: 0.05 s gives 1102 samples and 2204 bytes.
    const uint32_t rate = 22050, samples = uint32_t(seconds * rate), bytes = samples * 2;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Writes the number as it lies in memory, which matches WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // RIFF counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8 for the
    // data header, then the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // In order: fmt chunk size, PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    // A step of 0.06 radians at 22050 samples a second is a tone of about 211 Hz, well within the
    // 16-bit range at 8000.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.06))));
    std::fclose(f);
    return path;
}

// Polls every 10 ms and returns as soon as `done` holds. The condition runs on the calling thread,
// so it may call update() itself.
bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, in case the condition came true during the final sleep.
    return done();
}

class SdlMixerBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // No sound card needed; an SDL_AUDIODRIVER in the environment still wins.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        shortTone = writeTone("short.wav", 0.05);
        longTone = writeTone("long.wav", 2.0);
    }
    void SetUp() override { ASSERT_TRUE(audio.isOpen()) << "SDL_AUDIODRIVER=dummy opens a device"; }

    static void TearDownTestSuite() {
        std::remove(shortTone.c_str());
        std::remove(longTone.c_str());
    }

    // Plays, then runs updates until the play has started (or failed): a first play decodes
    // the effect aside.
    bool play(unsigned id, const std::string& path, bool loop, float volume = 1) {
        // This tells whether the backend accepted the play, not whether it sounds: a file that
        // fails to decode later still gives true.
        const bool played = audio.playEffect(id, path, loop, volume);
        EXPECT_TRUE(waitUntil(
            [&] {
                audio.update();
                return audio.waitingPlays() == 0;
            },
            5));
        return played;
    }

    static inline std::string shortTone, longTone;
    const std::string missing = tempPath("no such sound.ogg");
    // Built anew for each test, after SetUpTestSuite has chosen the driver, so no channel or
    // volume setting kept in the backend carries over.
    host::SdlMixerBackend audio;
};

struct EffectCase {
    const char* what;
    bool longSound;
    bool loop;
    bool playingAfterAWhile;
};
constexpr EffectCase kEffects[] = {
    {"short once: finishes", false, false, false},
    {"short looped: goes on", false, true, true},
    {"long once: still playing", true, false, true},
};

TEST_F(SdlMixerBackendTest, EffectsPlayOnceOrLoopUnderTheirId) {
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.what);
        const unsigned id = 7;
        ASSERT_TRUE(play(id, c.longSound ? longTone : shortTone, c.loop, 1));
        EXPECT_GE(audio.channelOf(id), 0);
        // Twice the length of the short tone but far less than the long one, which separates the
        // three cases.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (c.playingAfterAWhile)
            EXPECT_GE(audio.channelOf(id), 0);
        else
            EXPECT_TRUE(waitUntil([&] { return audio.channelOf(id) < 0; }, 2));
        // Also frees the id, which the next case uses again.
        audio.stopEffect(id);
        EXPECT_LT(audio.channelOf(id), 0);
    }
}

TEST_F(SdlMixerBackendTest, StopPauseAndResumeAffectOnlyTheirEffect) {
    ASSERT_TRUE(play(1, longTone, true, 1));
    ASSERT_TRUE(play(2, longTone, true, 1));
    // Kept so the end of the test can show that effect 2 stayed on the same channel throughout.
    const int second = audio.channelOf(2);
    audio.pauseEffect(2);
    EXPECT_TRUE(Mix_Paused(second));
    EXPECT_FALSE(Mix_Paused(audio.channelOf(1)));
    audio.resumeEffect(2);
    EXPECT_FALSE(Mix_Paused(second));
    audio.stopEffect(1);
    EXPECT_LT(audio.channelOf(1), 0);
    EXPECT_EQ(audio.channelOf(2), second);
}

TEST_F(SdlMixerBackendTest, ReusedChannelDoesNotAnswerToTheFinishedEffect) {
    ASSERT_TRUE(play(1, shortTone, false, 1));
    ASSERT_TRUE(waitUntil([&] { return audio.channelOf(1) < 0; }, 2));
    // Fill channels until one of them is the finished effect's old channel.
    for (unsigned id = 2; id < 40; ++id) ASSERT_TRUE(play(id, longTone, true, 1));
    // Id 1 finished by itself, so it must no longer map to a channel number that a newer effect
    // may hold.
    audio.stopEffect(1);  // must not stop whichever effect took its channel
    for (unsigned id = 2; id < 40; ++id) EXPECT_GE(audio.channelOf(id), 0) << id;
}

TEST_F(SdlMixerBackendTest, MoreEffectsThanChannelsAllPlay) {
    // SDL_mixer starts with 8 channels, so 50 loops at once need the backend to provide more.
    for (unsigned id = 1; id <= 50; ++id) ASSERT_TRUE(play(id, longTone, true, 1));
    std::vector<int> channels;
    for (unsigned id = 1; id <= 50; ++id) channels.push_back(audio.channelOf(id));
    // Sorting puts any negative "not playing" answer in front and equal channels side by side,
    // where unique() would find them.
    std::sort(channels.begin(), channels.end());
    EXPECT_GE(channels.front(), 0);
    EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end());
}

TEST_F(SdlMixerBackendTest, VolumesMapOntoTheMixerScale) {
    struct VolumeCase {
        float volume;
        int mixer;
    };
    // The mixer's full volume is 128, so 0.25 becomes 32 and 0.5 becomes 64.
    const VolumeCase cases[] = {{0, 0}, {0.25f, 32}, {0.5f, 64}, {1, MIX_MAX_VOLUME}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.volume);
        ASSERT_TRUE(play(3, longTone, true, c.volume));
        // A volume of -1 asks the mixer without changing anything. From the second case on, the
        // effects volume still has the previous case's value, so this also shows that a play's own
        // volume is not multiplied by it: 0.25 gives 32 even after 0 was set.
        EXPECT_EQ(Mix_Volume(audio.channelOf(3), -1), c.mixer);
        audio.setEffectsVolume(c.volume);
        EXPECT_EQ(Mix_Volume(0, -1), c.mixer);
        audio.setMusicVolume(c.volume);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
        audio.stopEffect(3);
    }
}

TEST_F(SdlMixerBackendTest, MusicPlaysPausesResumesRewindsAndStops) {
    ASSERT_TRUE(audio.playMusic(longTone, true));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.rewindMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    ASSERT_TRUE(audio.playMusic(shortTone, false));
    // The end is polled for, since it comes only when the mixer has played the tone out.
    EXPECT_TRUE(waitUntil([&] { return !audio.isMusicPlaying(); }, 2)) << "played once";
}

TEST_F(SdlMixerBackendTest, UnloadingAnEffectStopsIt) {
    ASSERT_TRUE(audio.preloadEffect(longTone));
    ASSERT_TRUE(play(4, longTone, true, 1));
    audio.unloadEffect(longTone);
    EXPECT_LT(audio.channelOf(4), 0);
    EXPECT_TRUE(play(5, longTone, false, 1)) << "loads again on demand";
}

TEST_F(SdlMixerBackendTest, MissingFilesReportFailure) {
    EXPECT_FALSE(audio.playMusic(missing, true));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.preloadEffect(missing));
    // Called directly instead of through play(): a file that is not there is refused at once, so
    // there is nothing to wait for.
    EXPECT_FALSE(audio.playEffect(6, missing, false, 1));
    EXPECT_LT(audio.channelOf(6), 0);
}

TEST_F(SdlMixerBackendTest, PreloadedEffectsDecodeAsideAndPlayOrFailAsBefore) {
    // The file exists but cannot be decoded, so the failure shows up only after the preload has
    // been accepted.
    const std::string damaged = tempPath("damaged.wav");
    std::FILE* f = std::fopen(damaged.c_str(), "wb");
    std::fputs("RIFF, but nothing a mixer can read", f);
    std::fclose(f);
    EXPECT_TRUE(audio.preloadEffect(shortTone));
    EXPECT_TRUE(audio.preloadEffect(longTone));
    EXPECT_TRUE(audio.preloadEffect(longTone)) << "asked twice, decoded once";
    EXPECT_TRUE(audio.preloadEffect(damaged)) << "there, so decoded aside like the others";
    EXPECT_TRUE(play(7, longTone, false, 1));
    EXPECT_GE(audio.channelOf(7), 0);
    EXPECT_TRUE(play(8, shortTone, false, 1));
    EXPECT_TRUE(play(9, damaged, false, 1)) << "there: counts as played, as it would headless";
    EXPECT_LT(audio.channelOf(9), 0) << "and is silent";
    // The play of id 9 waited for the decoding to end, so by now the failure is known and the
    // answer changes from true to false.
    EXPECT_FALSE(audio.preloadEffect(damaged)) << "and stays failed";
    std::remove(damaged.c_str());
    // Left decoding: the backend closes after it.
    EXPECT_TRUE(audio.preloadEffect(writeTone("pending.wav", 1.0)));
}

// Covers pausing, stopping and setting a volume for plays that have no channel yet. The backend
// has to remember these and apply them when the decoded effect starts.
TEST_F(SdlMixerBackendTest, APlayMetWhileDecodingStartsOnceDecodedAsItWasLeft) {
    // Long enough to be still decoding when played.
    const std::string fresh = writeTone("fresh.wav", 20.0), other = writeTone("other.wav", 20.0);
    ASSERT_TRUE(audio.playEffect(11, fresh, true, 0.5f));
    // Two plays wait on the same file, each with its own volume and pause state.
    ASSERT_TRUE(audio.playEffect(12, fresh, true, 1));
    audio.pauseEffect(12);
    ASSERT_TRUE(audio.playEffect(13, other, true, 1));
    audio.stopEffect(13);
    EXPECT_TRUE(waitUntil(
        [&] {
            // No update() has run before this, so the waiting plays get their channels here, after
            // the pause and the stop.
            audio.update();
            return audio.waitingPlays() == 0;
        },
        5));
    ASSERT_GE(audio.channelOf(11), 0);
    EXPECT_EQ(Mix_Volume(audio.channelOf(11), -1), 64) << "at the volume it was played at";
    ASSERT_GE(audio.channelOf(12), 0);
    EXPECT_TRUE(Mix_Paused(audio.channelOf(12))) << "paused before it started";
    EXPECT_LT(audio.channelOf(13), 0) << "stopped before it started: never starts";
    std::remove(fresh.c_str());
    std::remove(other.c_str());
}

TEST(SdlMixerBackendSilentTest, WithoutADeviceEveryCallIsHarmless) {
    // Override priority beats an SDL_AUDIODRIVER set in the environment, which a plain hint would
    // not.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    {
        host::SdlMixerBackend audio;
        // The driver is picked while the backend is constructed, so the hint can go at once and
        // does not reach other tests.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        EXPECT_FALSE(audio.isOpen());
        const std::string tone = tempPath("silent.wav");
        EXPECT_FALSE(audio.playMusic(tone, true));
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_FALSE(audio.playEffect(1, tone, true, 1));
        EXPECT_FALSE(audio.preloadEffect(tone));
        audio.pauseMusic(), audio.resumeMusic(), audio.rewindMusic(), audio.stopMusic();
        audio.setMusicVolume(0.5f), audio.setEffectsVolume(0.5f);
        audio.pauseEffect(1), audio.resumeEffect(1), audio.stopEffect(1);
        audio.unloadEffect(tone);
        // The negative answer means "no channel", the same as for a finished effect.
        EXPECT_LT(audio.channelOf(1), 0);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
