#pragma once

#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace host {

/// Plays music and effects (OGG, MP3, WAV) through SDL_mixer. Effects are decoded once and
/// kept by path; each playing effect holds a mixer channel, found again by the engine's id.
/// An effect is decoded on a thread of its own while the game goes on, whether preloaded or
/// played first (a scene that names a dozen sounds is built within its frame); a play that
/// meets its effect still decoding starts at the first `update` after the decoding is done,
/// a few milliseconds late, and a stop, pause or volume before then applies to it as to any.
/// An effect that exists but does not decode is logged when it is first played or unloaded.
/// When no audio device can be opened it logs once and stays silent: every call is safe and
/// every play reports failure.
/// @warning One thread (the engine's); SDL_mixer's own audio thread is locked internally,
/// and the decoding threads only turn a file into samples.
class SdlMixerBackend : public engine::AudioBackend {
public:
    /// Opens the audio device (44.1 kHz stereo).
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    /// Whether a device is open (false: silent).
    bool isOpen() const { return open_; }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    /// Starts the current music again from its beginning.
    void rewindMusic() override;
    /// Playing and not paused.
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    /// Stops the effect wherever it plays and frees it.
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    /// Applies to every channel, playing or not.
    void setEffectsVolume(float volume) override;
    /// Starts the plays whose effect has finished decoding.
    void update() override;
    /// Bytes of the decoded effects kept (effects still decoding are not counted yet).
    size_t decodedBytes() const override { return decodedBytes_; }

    /// The mixer channel effect `id` plays on, or -1 when it has finished, was stopped or
    /// waits for its decoding.
    int channelOf(unsigned id) const;
    /// Plays waiting for their effect's decoding.
    size_t waitingPlays() const { return waiting_.size(); }

private:
    struct Decoded {
        Mix_Chunk* chunk;
        std::string error;  // why not, when null
    };
    static Decoded decode(const std::string& path);
    static void chooseSampleConverters();
    Mix_Chunk* chunk(const std::string& path);
    // Decoded (or failed) and ready to hand over without waiting.
    bool settled(const std::string& path) const;
    bool startChannel(unsigned id, Mix_Chunk* sound, bool loop, int volume);

    struct WaitingPlay {
        unsigned id;
        std::string path;
        bool loop;
        int volume;
        bool paused;
    };
    WaitingPlay* waitingPlay(unsigned id);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoops_ = false;
    int musicVolume_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;              // null: could not be loaded
    std::unordered_map<std::string, std::future<Decoded>> decoding_;  // preloaded, not yet used
    std::vector<unsigned> channelOwners_;         // effect id per channel, 0 = none
    std::unordered_map<unsigned, int> channels_;  // effect id to channel
    std::vector<WaitingPlay> waiting_;            // in the order they were played
    size_t decodedBytes_ = 0;                     // of the chunks kept
};

}  // namespace host
