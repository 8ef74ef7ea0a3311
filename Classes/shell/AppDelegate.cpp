/*
 * Prepares the process for its first scene, and silences or restores it around the background. The
 * design canvas, the stored ratio and the scene-change hook are set before the splash is made,
 * because a screen reads the visible size while it builds. The background and foreground handlers
 * are a pair that test the same sound switch.
 */
#include "shell/AppDelegate.h"

#include "bridge/GoogleAnalytics.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Settings.h"
#include "shell/GameState.h"
#include "shell/SceneScaleRule.h"
#include "shell/ScreenFactory.h"

#ifndef PELVARO_TRACKING_ID
#define PELVARO_TRACKING_ID "UA-00000000-0"
#endif

namespace {
constexpr float kFullVolume = 10.0f;
}

bool AppDelegate::applicationDidFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(PELVARO_TRACKING_ID);

    // The host has already given the director its view and 2D projection.
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution({768, 1024});

    engine::Settings& settings = engine::Settings::instance();
    // Overwrites whatever ratio an earlier run stored, so scene changes start at full height until
    // another value is written.
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBool("Ad_Gravity_Bottom", true);
    settings.flush();

    SceneScaleRule::install();
    engine::Scene* splash = makeScene(ScreenId::Splash);
    if (!splash) {
        engine::log("launch: no splash scene (are the screens registered?)");
        return false;
    }
    director.runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().pause();
    if (status_sound == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::instance();
        audio.setBackgroundMusicVolume(0);
        audio.setEffectsVolume(0);
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    // With the switch at 0 the volumes are left alone, so returning does not make a muted game
    // loud.
    if (status_sound == 1) {
        engine::AudioEngine& audio = engine::AudioEngine::instance();
        audio.setBackgroundMusicVolume(kFullVolume);
        audio.setEffectsVolume(kFullVolume);
    }
}
