#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Where sound really goes. The audio engine keeps the bookkeeping (ids, volumes, trace);
/// a backend only plays. Volumes handed to a backend are already clamped to 0..1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// `path` is the full path of the file; false when it cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    /// Starts an effect under the engine-chosen id; false when it cannot be played. A backend
    /// that decodes aside may count a file that is there but does not decode as played.
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    /// Once a frame, on the engine thread: work a backend left to finish later (an effect
    /// whose decoding was still going on when it was played starts now).
    virtual void update() {}
    /// Bytes of decoded sound the backend holds (effects kept for playing).
    virtual size_t decodedBytes() const { return 0; }
};

}  // namespace engine
