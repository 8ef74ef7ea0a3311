/*
 * Forwards the engine's audio calls to the page's `pelvaroAudio` object. Each method passes its
 * arguments through an EM_JS function, which turns C strings into JavaScript strings during the
 * call, so a `c_str()` pointer has to last only that long. Nothing comes back from the page: the
 * one piece of state here, `musicPlaying_`, follows the calls made and not what is heard.
 */
#include "WebAudioBackend.h"

#include <emscripten.h>

// The page script owns the audio graph; these only hand it the calls.
// clang-format off
EM_JS(void, pelvaro_music_play, (const char* path, int loop), {
    pelvaroAudio.playMusic(UTF8ToString(path), !!loop);
});
// One entry for the commands without arguments; the word must be one the page script knows.
EM_JS(void, pelvaro_music_call, (const char* what), {
    pelvaroAudio.musicCall(UTF8ToString(what));
});
// Nonzero `music` sets the music's volume, 0 that of the effects.
EM_JS(void, pelvaro_volume, (int music, double volume), {
    pelvaroAudio.setVolume(!!music, volume);
});
// `keep` is 1 to preload the file and 0 to unload it.
EM_JS(void, pelvaro_effect_preload, (const char* path, int keep), {
    pelvaroAudio.preload(UTF8ToString(path), !!keep);
});
EM_JS(void, pelvaro_effect_play, (unsigned id, const char* path, int loop, double volume), {
    pelvaroAudio.playEffect(id, UTF8ToString(path), !!loop, volume);
});
// `id` is the number given to `playEffect`, so one playing can be addressed by itself.
EM_JS(void, pelvaro_effect_call, (unsigned id, const char* what), {
    pelvaroAudio.effect(id, UTF8ToString(what));
});
// clang-format on

namespace web {

bool WebAudioBackend::playMusic(const std::string& path, bool loop) {
    pelvaro_music_play(path.c_str(), loop);
    musicPlaying_ = true;
    return true;
}

void WebAudioBackend::stopMusic() {
    pelvaro_music_call("stop");
    musicPlaying_ = false;
}

void WebAudioBackend::pauseMusic() {
    pelvaro_music_call("pause");
    musicPlaying_ = false;
}

void WebAudioBackend::resumeMusic() {
    pelvaro_music_call("resume");
    musicPlaying_ = true;
}

// Leaves `musicPlaying_` alone, so music paused before a rewind still reads as not playing.
void WebAudioBackend::rewindMusic() {
    pelvaro_music_call("rewind");
}

void WebAudioBackend::setMusicVolume(float volume) {
    pelvaro_volume(1, volume);
}

bool WebAudioBackend::preloadEffect(const std::string& path) {
    pelvaro_effect_preload(path.c_str(), 1);
    return true;
}

void WebAudioBackend::unloadEffect(const std::string& path) {
    pelvaro_effect_preload(path.c_str(), 0);
}

bool WebAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    pelvaro_effect_play(id, path.c_str(), loop, volume);
    return true;
}

void WebAudioBackend::stopEffect(unsigned id) {
    pelvaro_effect_call(id, "stop");
}

void WebAudioBackend::pauseEffect(unsigned id) {
    pelvaro_effect_call(id, "pause");
}

void WebAudioBackend::resumeEffect(unsigned id) {
    pelvaro_effect_call(id, "resume");
}

void WebAudioBackend::setEffectsVolume(float volume) {
    pelvaro_volume(0, volume);
}

}  // namespace web
