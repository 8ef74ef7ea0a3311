#pragma once

#include <string_view>

/// Music and effects over the engine's audio engine. None of these looks at the sound
/// switch: it works through the volumes.
class OVKSound {
public:
    /// Plays the effect once; returns its id.
    static unsigned playEffect(std::string_view file);
    static unsigned playEffect(std::string_view file, bool loop);
    static void stopEffect(unsigned id);
    static void pauseEffect(unsigned id);
    static void resumeEffect(unsigned id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void preloadEffect(std::string_view file);
    static void unloadEffect(std::string_view file);

    /// Starts the background music without looping.
    static void playMusic(std::string_view file);
    static void playMusic(std::string_view file, bool loop);
    static void stopMusic();
    static void stopMusic(bool releaseData);
    static void pauseMusic();
    static void resumeMusic();
    static void rewindMusic();
    static void applyPreloadMusic(std::string_view file);
    /// Whether music will play.
    static bool checkPlayMusic();
    /// Whether music is playing.
    static bool checkMusicPlaying();

    static void applyMusicVolume(float volume);
    static float fetchMusicVolume();
    static void applyEffectsVolume(float volume);
    static float fetchEffectsVolume();
};
