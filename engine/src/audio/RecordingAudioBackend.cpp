/*
 * Implements the audio backend without making a sound: each call goes to record() with whichever
 * path, id, loop flag and volume it has. Play and preload calls report success without looking at
 * the file. Two flags follow the music, so that it counts as loaded from play to stop and as
 * playing until a pause or stop.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record(Op::PlayMusic, path, 0, loop);
    musicLoaded_ = true;
    musicPlaying_ = true;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    record(Op::StopMusic);
    musicLoaded_ = false;
    musicPlaying_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    record(Op::PauseMusic);
    musicPlaying_ = false;
}

void RecordingAudioBackend::resumeMusic() {
    record(Op::ResumeMusic);
    // After a pause the music is still loaded and plays again; after stopMusic() it is not, so a
    // resume leaves it silent.
    musicPlaying_ = musicLoaded_;
}

void RecordingAudioBackend::rewindMusic() {
    record(Op::RewindMusic);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record(Op::MusicVolume, {}, 0, false, volume);
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    record(Op::PreloadEffect, path);
    return true;
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record(Op::UnloadEffect, path);
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop,
                                       float volume) {
    record(Op::PlayEffect, path, id, loop, volume);
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(Op::StopEffect, {}, id);
}
void RecordingAudioBackend::pauseEffect(unsigned id) {
    record(Op::PauseEffect, {}, id);
}
void RecordingAudioBackend::resumeEffect(unsigned id) {
    record(Op::ResumeEffect, {}, id);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(Op::EffectsVolume, {}, 0, false, volume);
}

}  // namespace engine
