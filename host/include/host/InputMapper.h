#pragma once

#include <functional>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace host {

/// Turns desktop input into the phone's: the left mouse button is the one touch (Began,
/// Moved while held, Ended), Escape or Backspace is the back key, the arrow keys (or A/D for
/// left/right) tilt the device by half a g while held. A touch panel reports a moving finger
/// every frame, a mouse less often; while the pointer moves with the button held, a frame
/// without a motion of its own gets a move at the pointer's last position, so rubbing
/// counts as many moves as on a phone.
class InputMapper {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;
    /// Tilt of a held key, in g.
    static constexpr double kTilt = 0.5;
    /// Frames after the pointer's last motion that still count as moving (0.1 s): longer
    /// than the gaps between a slow mouse's reports, short enough that a pointer held still
    /// soon sends nothing.
    static constexpr int kMovingFrames = 6;

    /// Events go to `sink` as they are recognised.
    explicit InputMapper(Sink sink);

    /// Window coordinates to view pixels (drawable size over window size; 1 unless high-DPI).
    void setPixelScale(float x, float y);
    /// Top-left corner of the picture in drawable pixels: touches are reported from there.
    void setPictureOrigin(float x, float y);
    /// Handles one SDL event; true when it was a mouse or key event taken as input.
    bool handle(const SDL_Event& event);
    /// Ends a touch in progress as cancelled (the window lost the mouse mid-press).
    void cancelTouch();
    /// Lets go of every tilt key, as when the window loses the keyboard.
    void releaseTilt();
    /// Once a frame, before the director's step: the move a frame lacks while the pointer
    /// moves (see above); the tilt while a tilt key is held, and 0 once when let go, as a
    /// phone's accelerometer reports steadily rather than on change.
    void frame();
    bool isTouching() const { return touching_; }

    /// Keys that are none of the above (SDL key codes), pressed (not repeats).
    std::function<void(int sdlKeycode)> onKey;

private:
    void touch(engine::TouchPhase phase, float x, float y);
    bool tiltKey(int keycode, bool down);

    Sink sink_;
    float scaleX_ = 1, scaleY_ = 1;
    void fillMove();

    float originX_ = 0, originY_ = 0;
    bool touching_ = false;
    float lastX_ = 0, lastY_ = 0;
    bool movedThisFrame_ = false;            // a real motion since the last frame
    int framesSinceMotion_ = kMovingFrames;  // at kMovingFrames: not moving
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool tiltReported_ = false;  // the last reading sent was not 0
};

}  // namespace host
