#pragma once

#include "WebCanvas.h"
#include "WebInput.h"

namespace engine {
class Application;
}

namespace web {

/// The game played on the page: the canvas's renderer, the browser's input, one fixed
/// 1/60 s step per 1/60 s of the page's animation frames (a faster display does not speed
/// the game up), the page hidden as the background and shown again as the foreground.
/// @warning Engine thread; one session a page, living until the page closes.
class PageSession {
public:
    explicit PageSession(engine::Application& app);

    /// Opens the canvas, launches the game and starts the frames; false when either fails.
    bool start();
    /// The back key (from the page's history back).
    void back() { input_.back(); }

    // Called by the page's callbacks.
    void animationFrame();
    void visibility(bool hidden);
    void resized();

private:
    engine::Application& app_;
    WebCanvas canvas_;
    WebInput input_;
    double lastNow_ = 0;
    double owed_ = 0;  // seconds of frames not yet run
    bool hidden_ = false;
    bool drawn_ = false;
    // Sums over the animation frames since the page's figures were last updated.
    struct Figures {
        int frames = 0, steps = 0;
        double stepMs = 0, worstStepMs = 0, intervalMs = 0;
    } figures_;
};

}  // namespace web
