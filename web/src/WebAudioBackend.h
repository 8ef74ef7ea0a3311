#pragma once

#include "engine/audio/AudioBackend.h"

namespace web {

/// Sound through the browser's Web Audio (the page's `pelvaroAudio`): files are read from
/// the preloaded pack and decoded by the browser (OGG, MP3), once each. The browser starts
/// sound only after a user gesture: effects asked for before it are skipped, music waits for
/// it and starts then. Every call succeeds for a file that exists, as decoding runs later.
class WebAudioBackend : public engine::AudioBackend {
public:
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
    bool musicPlaying_ = false;
};

}  // namespace web
