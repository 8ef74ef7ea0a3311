#pragma once

#include <functional>

#include "engine/input/InputEvent.h"

namespace web {

/// The browser's input as the phone's: every finger of the canvas's touch events is a touch
/// with its own id (cancel stays cancel), the left mouse button is one more finger, Escape or
/// Backspace (and the page's history back, through `back`) is the back key, the device's
/// tilt (`devicemotion`) is the accelerometer, and without one the arrow keys (or A/D) tilt
/// by half a g while held. Positions are in canvas pixels.
/// @warning Engine thread; one instance a page (it registers the page's callbacks).
class WebInput {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;
    static constexpr double kKeyTilt = 0.5;
    static constexpr int kMouseId = -1;  // browsers number fingers from 0

    explicit WebInput(Sink sink);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    /// Registers the page's callbacks.
    void attach();
    /// Once a frame: the latest tilt reading, if a new one came or a tilt key is held.
    void frame();
    /// The back key.
    void back();
    /// Ends every touch in progress as cancelled (the page was hidden mid-press).
    void cancelTouches();

    // Called by the page's event callbacks.
    void touch(engine::TouchPhase phase, int id, float x, float y);
    void mouse(engine::TouchPhase phase, float x, float y);
    bool key(const char* code, bool down, bool repeat);
    void motion(double ax, double ay, double az);

private:
    static constexpr int kMaxFingers = 10;

    /// Sets (on) or clears every browser event callback of this input.
    void listen(bool on);

    Sink sink_;
    bool attached_ = false;
    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    struct Finger {
        int id = 0;
        float x = 0, y = 0;
        bool down = false;
    };
    Finger fingers_[kMaxFingers];
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool keyTiltReported_ = false;
    bool motionFresh_ = false;
    bool hasMotion_ = false;
    double motion_[3] = {0, 0, 0};
};

}  // namespace web
