#pragma once

#include "engine/core/Application.h"

/// The game's application entry: launch, background and foreground.
class AppDelegate : public engine::Application {
public:
    /// Tracking id to the analytics service, the design canvas, the two start-up settings,
    /// the banner scale rule, then the splash. False (logged) when there is no splash: the
    /// screens were not registered.
    bool applicationDidFinishLaunching() override;
    /// Pauses the director; with sound on, music and effects go silent (music keeps playing).
    void applicationDidEnterBackground() override;
    /// Resumes the director; with sound on, both volumes go back to full (10.0).
    void applicationWillEnterForeground() override;
};
