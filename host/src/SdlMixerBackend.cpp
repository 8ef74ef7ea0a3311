#include "host/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "host/SessionBus.h"

namespace host {
namespace {

constexpr int kInitialChannels = 16;

int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerBackend::SdlMixerBackend() : musicVolume_(MIX_MAX_VOLUME) {
    keepSessionBusFromLaunching();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("audio: no audio driver (%s); playing silently", SDL_GetError());
        return;
    }
    constexpr int kDecoders = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(kDecoders) & kDecoders) != kDecoders)
        engine::log("audio: OGG or MP3 decoding unavailable (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("audio: no audio device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channelOwners_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
    chooseSampleConverters();
}

// SDL picks its sample-format converters the first time a conversion is built, and two
// threads doing that at once can find them missing ("No conversion from source format to
// float available"): the decode threads would then fail a good file for good. Building one
// here, before any of them starts, makes the pick on this thread.
void SdlMixerBackend::chooseSampleConverters() {
    SDL_AudioCVT conversion;
    SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, pending] : decoding_)
        if (Mix_Chunk* decoded = pending.get().chunk) Mix_FreeChunk(decoded);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    if (!open_) return false;
    if (!music_ || path != musicPath_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        musicPath_.clear();
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            engine::log("audio: cannot play music \"%s\" (%s)", path.c_str(), Mix_GetError());
            return false;
        }
        musicPath_ = path;
    }
    musicLoops_ = loop;
    Mix_VolumeMusic(musicVolume_);
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void SdlMixerBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlMixerBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerBackend::rewindMusic() {
    if (!open_ || !music_) return;
    Mix_HaltMusic();
    Mix_PlayMusic(music_, musicLoops_ ? -1 : 1);
}

bool SdlMixerBackend::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    musicVolume_ = mixerVolume(volume);
    if (open_) Mix_VolumeMusic(musicVolume_);
}

SdlMixerBackend::Decoded SdlMixerBackend::decode(const std::string& path) {
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    // The error text is per thread: taken here, reported by the engine's thread.
    return {loaded, loaded ? std::string() : std::string(Mix_GetError())};
}

Mix_Chunk* SdlMixerBackend::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Decoded decoded;
    if (auto pending = decoding_.find(path); pending != decoding_.end()) {
        decoded = pending->second.get();
        decoding_.erase(pending);
    } else {
        decoded = decode(path);
    }
    // A file that failed stays failed: no retry (and no file access) on every play.
    if (!decoded.chunk)
        engine::log("audio: cannot play effect \"%s\" (%s)", path.c_str(), decoded.error.c_str());
    chunks_.emplace(path, decoded.chunk);
    if (decoded.chunk) decodedBytes_ += decoded.chunk->alen;
    return decoded.chunk;
}

bool SdlMixerBackend::preloadEffect(const std::string& path) {
    if (!open_) return false;
    if (auto found = chunks_.find(path); found != chunks_.end()) return found->second != nullptr;
    if (decoding_.count(path)) return true;
    std::error_code error;
    // A file that is not there fails (and is logged) at once, as ever.
    if (!std::filesystem::is_regular_file(path, error)) return chunk(path) != nullptr;
    decoding_.emplace(path, std::async(std::launch::async, [path] {
                          Decoded decoded = decode(path);
                          SDL_TLSCleanup();  // SDL keeps its error text per thread; this one ends
                          return decoded;
                      }));
    return true;
}

bool SdlMixerBackend::settled(const std::string& path) const {
    if (chunks_.count(path)) return true;
    const auto pending = decoding_.find(path);
    return pending != decoding_.end() &&
           pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

SdlMixerBackend::WaitingPlay* SdlMixerBackend::waitingPlay(unsigned id) {
    for (WaitingPlay& play : waiting_)
        if (play.id == id) return &play;
    return nullptr;
}

void SdlMixerBackend::update() {
    for (size_t i = 0; i < waiting_.size();) {
        if (!settled(waiting_[i].path)) {
            ++i;
            continue;
        }
        const WaitingPlay play = std::move(waiting_[i]);
        waiting_.erase(waiting_.begin() + std::ptrdiff_t(i));
        Mix_Chunk* sound = chunk(play.path);  // a file that did not decode is logged here
        if (sound && startChannel(play.id, sound, play.loop, play.volume) && play.paused)
            Mix_Pause(channels_[play.id]);
    }
}

void SdlMixerBackend::unloadEffect(const std::string& path) {
    // A play still waiting for it ends here, as a playing one does below.
    std::erase_if(waiting_, [&path](const WaitingPlay& play) { return play.path == path; });
    if (decoding_.count(path)) chunk(path);  // finished and kept, then freed below
    auto found = chunks_.find(path);
    if (found == chunks_.end()) return;
    if (Mix_Chunk* loaded = found->second) {
        for (int channel = 0; channel < int(channelOwners_.size()); ++channel) {
            if (Mix_GetChunk(channel) != loaded || !channelOwners_[size_t(channel)]) continue;
            Mix_HaltChannel(channel);
            channels_.erase(channelOwners_[size_t(channel)]);
            channelOwners_[size_t(channel)] = 0;
        }
        decodedBytes_ -= loaded->alen;
        Mix_FreeChunk(loaded);
    }
    chunks_.erase(found);
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    if (!open_) return false;
    // Not decoded yet: decoded aside (a file that is not there fails at once, as ever), and
    // played once it is.
    if (!settled(path)) {
        if (!preloadEffect(path)) return false;
        if (!settled(path)) {
            waiting_.push_back({id, path, loop, mixerVolume(volume), false});
            return true;
        }
    }
    // A file that is there but does not decode is logged once and plays silence: the play
    // counts all the same, whether its decoding failed before or fails later.
    Mix_Chunk* sound = chunk(path);
    if (sound) return startChannel(id, sound, loop, mixerVolume(volume));
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool SdlMixerBackend::startChannel(unsigned id, Mix_Chunk* sound, bool loop, int volume) {
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make more rather than drop the effect.
        const int count = Mix_AllocateChannels(int(channelOwners_.size()) * 2);
        channelOwners_.resize(size_t(count), 0);
        channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
        if (channel < 0) return false;
    }
    Mix_Volume(channel, volume);
    unsigned& owner = channelOwners_[size_t(channel)];
    if (owner) channels_.erase(owner);  // that effect had finished; its channel is reused
    owner = id;
    channels_[id] = channel;
    return true;
}

int SdlMixerBackend::channelOf(unsigned id) const {
    auto found = channels_.find(id);
    if (found == channels_.end() || !Mix_Playing(found->second)) return -1;
    return found->second;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    std::erase_if(waiting_, [id](const WaitingPlay& play) { return play.id == id; });
    auto found = channels_.find(id);
    if (found == channels_.end()) return;
    Mix_HaltChannel(found->second);
    channelOwners_[size_t(found->second)] = 0;
    channels_.erase(found);
}

void SdlMixerBackend::pauseEffect(unsigned id) {
    if (WaitingPlay* play = waitingPlay(id)) play->paused = true;
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlMixerBackend::resumeEffect(unsigned id) {
    if (WaitingPlay* play = waitingPlay(id)) play->paused = false;
    auto found = channels_.find(id);
    if (found != channels_.end()) Mix_Resume(found->second);
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    for (WaitingPlay& play : waiting_) play.volume = mixerVolume(volume);
    if (open_) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace host
