#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Background music and sound effects by bare file name. Every call is traced
/// (effect, effect_stop, music, volume ...) whatever the backend does with it.
/// Volumes are stored as given (the game uses 10.0 for full) and clamped to 0..1 for playing.
class AudioEngine {
public:
    static AudioEngine& instance();

    /// Installs the backend (owned). The default is a recording backend that plays nothing.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(std::string_view file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    void preloadBackgroundMusic(std::string_view file);
    bool willPlayBackgroundMusic() const;
    bool isBackgroundMusicPlaying() const;
    float backgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    /// Returns the effect's id (never 0, even when the file could not be played). A loop
    /// belongs to the running scene (during a transition, the one it hands over to) and is
    /// stopped when that scene leaves.
    unsigned playEffect(std::string_view file, bool loop = false);
    /// Stops the loops started under that scene (a scene calls it as it leaves).
    void stopLoopsOf(const void* owner);
    /// Looping effects started and not stopped since (one by one or all at once).
    size_t playingLoops() const;
    bool isLoopPlaying(unsigned id) const;
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(std::string_view file);
    void unloadEffect(std::string_view file);
    float effectsVolume() const;
    void setEffectsVolume(float volume);
    /// Once a frame, by the host: lets the backend finish what it left for later.
    void update();
    /// Milliseconds spent so far in the calls that start, stop, load and pass on sounds
    /// (the backend's work and the first look-up of each file).
    double soundMs() const;

    /// Back to the start state (default backend, volumes 1, no ids) — for tests and new runs.
    void reset();

private:
    AudioEngine();
    static const void* loopOwner();
    struct State;
    std::unique_ptr<State> state_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
