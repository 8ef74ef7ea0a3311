/*
 * Turns SDL mouse and keyboard events into engine input events and hands them to one sink. The
 * left mouse button acts as a single finger: handle() begins, moves and ends the touch, and
 * cancelTouch() can end it early. Tilt keys only set flags in handle(); frame() reads those flags
 * and sends the acceleration. frame() also repeats the last touch position for up to kMovingFrames
 * frames after the mouse stops moving.
 */
#include "host/InputMapper.h"

#include <SDL.h>

namespace host {

InputMapper::InputMapper(Sink sink) : sink_(std::move(sink)) {}

void InputMapper::setPixelScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
}

void InputMapper::setPictureOrigin(float x, float y) {
    originX_ = x;
    originY_ = y;
}

void InputMapper::touch(engine::TouchPhase phase, float x, float y) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Touch;
    event.phase = phase;
    event.touchId = 0;
    // The sink gets positions relative to the picture's origin, while lastX_ and lastY_ keep them
    // before the subtraction, so that a repeat through touch() does not subtract the origin twice.
    // With an origin of 100, an x of 150 is sent as 50 and kept as 150.
    event.x = x - originX_;
    event.y = y - originY_;
    lastX_ = x;
    lastY_ = y;
    sink_(event);
}

bool InputMapper::tiltKey(int keycode, bool down) {
    switch (keycode) {
        case SDLK_LEFT:
        case SDLK_a:
            left_ = down;
            return true;
        case SDLK_RIGHT:
        case SDLK_d:
            right_ = down;
            return true;
        case SDLK_UP:
            up_ = down;
            return true;
        case SDLK_DOWN:
            down_ = down;
            return true;
        default:
            return false;
    }
}

bool InputMapper::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || touching_) return false;
            touching_ = true;
            movedThisFrame_ = false;
            // Starting at the limit keeps fillMove() silent until the first real motion, so a
            // still press sends no Moved events.
            framesSinceMotion_ = kMovingFrames;
            touch(engine::TouchPhase::Began, float(event.button.x) * scaleX_,
                  float(event.button.y) * scaleY_);
            return true;
        case SDL_MOUSEMOTION:
            if (!touching_) return false;
            movedThisFrame_ = true;
            touch(engine::TouchPhase::Moved, float(event.motion.x) * scaleX_,
                  float(event.motion.y) * scaleY_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) return false;
            touching_ = false;
            touch(engine::TouchPhase::Ended, float(event.button.x) * scaleX_,
                  float(event.button.y) * scaleY_);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const int key = event.key.keysym.sym;
            if (tiltKey(key, down)) return true;
            // Releasing a key that is not a tilt key returns false. A repeated press counts as
            // handled but does nothing, so holding Escape sends one BackKey.
            if (!down || event.key.repeat) return down;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                engine::InputEvent back;
                back.kind = engine::InputEvent::Kind::BackKey;
                sink_(back);
            } else if (onKey) {
                onKey(key);
            }
            return true;
        }
        default:
            return false;
    }
}

void InputMapper::cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    touch(engine::TouchPhase::Cancelled, lastX_, lastY_);
}

void InputMapper::releaseTilt() {
    left_ = right_ = up_ = down_ = false;
}

void InputMapper::fillMove() {
    if (!touching_) return;
    if (movedThisFrame_) {
        movedThisFrame_ = false;
        // This frame already had a real Moved event; the repeats start counting from the next
        // frame.
        framesSinceMotion_ = 0;
        return;
    }
    if (framesSinceMotion_ >= kMovingFrames) return;
    ++framesSinceMotion_;
    touch(engine::TouchPhase::Moved, lastX_, lastY_);
}

void InputMapper::frame() {
    fillMove();
    // Opposite keys cancel out: left and right held together give 0.
    const double ax = (right_ ? kTilt : 0) - (left_ ? kTilt : 0);
    const double ay = (up_ ? kTilt : 0) - (down_ ? kTilt : 0);
    const bool tilted = ax != 0 || ay != 0;
    // After the last tilt key is released, one zero acceleration still goes out to end the tilt;
    // later idle frames send nothing.
    if (!tilted && !tiltReported_) return;
    tiltReported_ = tilted;
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Acceleration;
    event.ax = ax;
    event.ay = ay;
    event.az = 0;
    sink_(event);
}

}  // namespace host
