#pragma once

namespace engine {

/// The game's entry points, called by the host.
class Application {
public:
    virtual ~Application() = default;
    /// Once at launch, after the host set up the director, renderer and folders.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The application leaves the foreground.
    virtual void applicationDidEnterBackground() = 0;
    /// The application returns to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
