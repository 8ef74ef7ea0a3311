/*
 * Forwards sound calls to the shared audio engine and keeps no state of its own. Effects are
 * controlled one by one through the id that playEffect returns, or all together, while music calls
 * take no id. Each group has its own volume.
 */
#include "kit/OVKSound.h"

#include "engine/audio/AudioEngine.h"

namespace {
// Looked up on every call, so no engine pointer is held here.
engine::AudioEngine& audio() {
    return engine::AudioEngine::instance();
}
}  // namespace

// Plays without looping. Keep the returned id if this effect must later be stopped, paused or
// resumed alone.
unsigned OVKSound::playEffect(std::string_view file) {
    return audio().playEffect(file, false);
}
unsigned OVKSound::playEffect(std::string_view file, bool loop) {
    return audio().playEffect(file, loop);
}
void OVKSound::stopEffect(unsigned id) {
    audio().stopEffect(id);
}
void OVKSound::pauseEffect(unsigned id) {
    audio().pauseEffect(id);
}
void OVKSound::resumeEffect(unsigned id) {
    audio().resumeEffect(id);
}
void OVKSound::stopAllEffects() {
    audio().stopAllEffects();
}
void OVKSound::pauseAllEffects() {
    audio().pauseAllEffects();
}
void OVKSound::resumeAllEffects() {
    audio().resumeAllEffects();
}
void OVKSound::preloadEffect(std::string_view file) {
    audio().preloadEffect(file);
}
void OVKSound::unloadEffect(std::string_view file) {
    audio().unloadEffect(file);
}

void OVKSound::playMusic(std::string_view file) {
    audio().playBackgroundMusic(file, false);
}
void OVKSound::playMusic(std::string_view file, bool loop) {
    audio().playBackgroundMusic(file, loop);
}
void OVKSound::stopMusic() {
    // The short form passes false for releaseData; use the other overload to choose.
    audio().stopBackgroundMusic(false);
}
void OVKSound::stopMusic(bool releaseData) {
    audio().stopBackgroundMusic(releaseData);
}
void OVKSound::pauseMusic() {
    audio().pauseBackgroundMusic();
}
void OVKSound::resumeMusic() {
    audio().resumeBackgroundMusic();
}
void OVKSound::rewindMusic() {
    audio().rewindBackgroundMusic();
}
void OVKSound::applyPreloadMusic(std::string_view file) {
    audio().preloadBackgroundMusic(file);
}
bool OVKSound::checkPlayMusic() {
    return audio().willPlayBackgroundMusic();
}
bool OVKSound::checkMusicPlaying() {
    return audio().isBackgroundMusicPlaying();
}

void OVKSound::applyMusicVolume(float volume) {
    // Passed on as given, with no range check at this level.
    audio().setBackgroundMusicVolume(volume);
}
float OVKSound::fetchMusicVolume() {
    return audio().backgroundMusicVolume();
}
void OVKSound::applyEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}
float OVKSound::fetchEffectsVolume() {
    return audio().effectsVolume();
}
