/*
 * Turns browser events into engine input events for `sink_`. `attach` registers the callbacks
 * below with the `WebInput` as their user pointer; they convert positions to canvas pixels and
 * call `touch`, `mouse`, `key` or `motion`. Touches, mouse and the back key reach the sink at
 * once, while tilt keys and motion readings are only stored until `frame` reports them.
 */
#include "WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

namespace web {
namespace {

using engine::TouchPhase;

constexpr const char* kCanvas = "#canvas";
constexpr double kGravity = 9.80665;

// clang-format off
// Canvas pixels per CSS pixel and the canvas's offset, for events outside its box.
EM_JS(void, pelvaro_canvas_box, (double* box), {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    HEAPF64[(box >> 3) + 0] = rect.left;
    HEAPF64[(box >> 3) + 1] = rect.top;
    HEAPF64[(box >> 3) + 2] = rect.width > 0 ? canvas.width / rect.width : 1;
    HEAPF64[(box >> 3) + 3] = rect.height > 0 ? canvas.height / rect.height : 1;
});
// clang-format on

struct CanvasPoint {
    float x, y;
};

// Moves a point from the browser's viewport to canvas pixels. With the canvas 100 CSS pixels from
// the left, 400 wide and holding 800 pixels, the scale is 2 and a `clientX` of 150 gives (150 -
// 100) * 2 = 100. A point left of or above the canvas comes out negative. The box is read anew for
// each event, so scrolling and resizing are followed.
CanvasPoint toCanvas(double clientX, double clientY) {
    double box[4];
    pelvaro_canvas_box(box);
    return {float((clientX - box[0]) * box[2]), float((clientY - box[1]) * box[3])};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* input = static_cast<WebInput*>(user);
    // Stays as it is for touchmove, which falls to the default case.
    TouchPhase phase = TouchPhase::Moved;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            phase = TouchPhase::Began;
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            phase = TouchPhase::Ended;
            break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            phase = TouchPhase::Cancelled;
            break;
        default:
            break;
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that are down but had no part in this event; reporting those
        // would repeat their phase.
        if (!point.isChanged) continue;
        const CanvasPoint at = toCanvas(double(point.clientX), double(point.clientY));
        input->touch(phase, int(point.identifier), at.x, at.y);
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    // Moves pass this test too, as browsers give button 0 for them; `mouse` drops those made with
    // nothing pressed.
    if (event->button != 0) return EM_FALSE;
    auto* input = static_cast<WebInput*>(user);
    const CanvasPoint at = toCanvas(double(event->clientX), double(event->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input->mouse(TouchPhase::Began, at.x, at.y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input->mouse(TouchPhase::Moved, at.x, at.y);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            input->mouse(TouchPhase::Ended, at.x, at.y);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

// `code` names the key's place on the keyboard and not its letter, so the tilt keys stay put on
// other layouts. Keys the game does not use return false and keep their browser action.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    return static_cast<WebInput*>(user)->key(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN,
                                             event->repeat);
}

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* event, void* user) {
    // Readings in m/s^2 with the device's axes; the engine's are in g, with the phone's sign
    // (lying flat on its back reads z = -1).
    static_cast<WebInput*>(user)->motion(-event->accelerationIncludingGravityX / kGravity,
                                         -event->accelerationIncludingGravityY / kGravity,
                                         -event->accelerationIncludingGravityZ / kGravity);
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput(Sink sink) : sink_(std::move(sink)) {}

// The browser holds a raw pointer to this object, so the callbacks must be cleared before it goes.
WebInput::~WebInput() {
    if (attached_) listen(false);
}

void WebInput::attach() {
    attached_ = true;
    listen(true);
}

void WebInput::listen(bool on) {
    // Emscripten removes a handler when given a null callback for the same target and event.
    void* self = on ? this : nullptr;
    emscripten_set_touchstart_callback(kCanvas, self, true, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvas, self, true, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(kCanvas, self, true, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvas, self, true, on ? onTouch : nullptr);
    emscripten_set_mousedown_callback(kCanvas, self, true, on ? onMouse : nullptr);
    // Held mouse buttons are followed outside the canvas, as a finger leaving the glass.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                      on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                    on ? onMouse : nullptr);
    // Listening on the window brings keys in without the canvas having focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                    on ? onKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, on ? onKey : nullptr);
    emscripten_set_devicemotion_callback(self, true, on ? onMotion : nullptr);
}

// A finger holds a slot of `fingers_` from its start to its end or cancel. A finger beyond the
// tenth gets no slot, so its later moves and end are dropped too, and the sink gets no phase
// without a start before it.
void WebInput::touch(engine::TouchPhase phase, int id, float x, float y) {
    Finger* finger = nullptr;
    for (Finger& f : fingers_)
        if (f.down && f.id == id) finger = &f;
    if (phase == TouchPhase::Began) {
        if (finger) return;  // a start already seen
        for (Finger& f : fingers_)
            if (!finger && !f.down) finger = &f;
        if (!finger) return;  // more fingers than a phone follows
        finger->down = true;
        finger->id = id;
    } else if (!finger) {
        return;  // a finger that began off the canvas or was already cancelled
    }
    // Kept so that `cancelTouches` can report the last place of the finger.
    finger->x = x;
    finger->y = y;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) finger->down = false;
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Touch;
    event.phase = phase;
    event.touchId = id;
    event.x = x;
    event.y = y;
    sink_(event);
}

// Follows the one press that `mouseDown_` marks: a second press during it is ignored, and so are
// moves and releases with no press on the canvas before them.
void WebInput::mouse(engine::TouchPhase phase, float x, float y) {
    if (phase == TouchPhase::Began) {
        if (mouseDown_) return;
        mouseDown_ = true;
    } else if (!mouseDown_) {
        return;
    } else if (phase == TouchPhase::Ended) {
        mouseDown_ = false;
    }
    mouseX_ = x;
    mouseY_ = y;
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Touch;
    event.phase = phase;
    event.touchId = kMouseId;
    event.x = x;
    event.y = y;
    sink_(event);
}

// `touch` frees each slot as it cancels, so an end the browser sends later for the same finger
// finds no slot and is dropped.
void WebInput::cancelTouches() {
    for (Finger& f : fingers_)
        if (f.down) touch(TouchPhase::Cancelled, f.id, f.x, f.y);
    if (mouseDown_) {
        // `mouse` clears this flag only for Ended, so the cancel is put together here.
        mouseDown_ = false;
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Touch;
        event.phase = TouchPhase::Cancelled;
        event.touchId = kMouseId;
        event.x = mouseX_;
        event.y = mouseY_;
        sink_(event);
    }
    // A key released while the page is hidden may send no keyup, which would leave the tilt on. If
    // a tilt was being reported, the next `frame` sends a level one.
    left_ = right_ = up_ = down_ = false;
}

void WebInput::back() {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::BackKey;
    sink_(event);
}

bool WebInput::key(const char* code, bool down, bool repeat) {
    struct TiltKey {
        const char* code;
        // Two keys can point at one flag: ArrowLeft and KeyA both set `left_`, which follows the
        // latest event of either.
        bool WebInput::*held;
    };
    static constexpr TiltKey kTiltKeys[] = {
        {"ArrowLeft", &WebInput::left_},   {"KeyA", &WebInput::left_},
        {"ArrowRight", &WebInput::right_}, {"KeyD", &WebInput::right_},
        {"ArrowUp", &WebInput::up_},       {"ArrowDown", &WebInput::down_},
    };
    for (const TiltKey& tilt : kTiltKeys) {
        if (std::strcmp(code, tilt.code) == 0) {
            this->*tilt.held = down;
            return true;
        }
    }
    if (std::strcmp(code, "Escape") == 0 || std::strcmp(code, "Backspace") == 0) {
        // Holding the key down goes back once, not once per repeat.
        if (down && !repeat) back();
        return true;  // Backspace must not leave the page
    }
    return false;
}

// Readings may come faster than frames; each replaces the one before, and `frame` sends the
// latest.
void WebInput::motion(double ax, double ay, double az) {
    hasMotion_ = true;
    motionFresh_ = true;
    motion_[0] = ax;
    motion_[1] = ay;
    motion_[2] = az;
}

void WebInput::frame() {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Acceleration;
    // Opposite keys cancel out: right alone gives 0.5, left alone -0.5, both together 0.
    const double ax = (right_ ? kKeyTilt : 0) - (left_ ? kKeyTilt : 0);
    const double ay = (up_ ? kKeyTilt : 0) - (down_ ? kKeyTilt : 0);
    const bool keyTilt = ax != 0 || ay != 0;
    // Tilt keys win over the device's readings. The flag adds one event after release: right held
    // for two frames sends 0.5, 0.5 and then 0, so the game does not keep the last tilt. A motion
    // reading that came meanwhile stays fresh and goes out on the next frame.
    if (keyTilt || keyTiltReported_) {
        keyTiltReported_ = keyTilt;
        event.ax = ax;
        event.ay = ay;
        sink_(event);
        return;
    }
    // Each reading is sent once; with no new one the sink hears nothing.
    if (hasMotion_ && motionFresh_) {
        motionFresh_ = false;
        event.ax = motion_[0];
        event.ay = motion_[1];
        event.az = motion_[2];
        sink_(event);
    }
}

}  // namespace web
