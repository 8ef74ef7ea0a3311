#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The default backend: plays nothing and records every call, for tests and headless runs.
/// Music counts as playing from a play until a stop or pause (and again after a resume).
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Op {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        RewindMusic,
        MusicVolume,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        EffectsVolume,
    };
    /// One recorded call; fields the call does not have stay at their defaults.
    struct Call {
        Op op;
        std::string path;
        unsigned id = 0;
        bool loop = false;
        float volume = 0;
        bool operator==(const Call&) const = default;
    };

    /// Every call so far, oldest first.
    const std::vector<Call>& calls() const { return calls_; }
    /// Forgets the recorded calls (the music state stays).
    void clearCalls() { calls_.clear(); }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;

private:
    void record(Op op, std::string path = {}, unsigned id = 0, bool loop = false,
                float volume = 0) {
        calls_.push_back({op, std::move(path), id, loop, volume});
    }

    std::vector<Call> calls_;
    bool musicLoaded_ = false;
    bool musicPlaying_ = false;
};

}  // namespace engine
