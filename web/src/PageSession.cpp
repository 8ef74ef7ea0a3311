#include "PageSession.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>

#include "engine/core/Application.h"
#include "engine/core/Director.h"

// clang-format off
EM_JS(void, pelvaro_first_frame, (), {
    pelvaroPage.firstFrame();
});
EM_JS(void, pelvaro_frame_figures,
      (double stepMs, double worstStepMs, double intervalMs, double wasmMemoryKb), {
    pelvaroPage.frames = {stepMs : stepMs, worstStepMs : worstStepMs, intervalMs : intervalMs,
                          wasm_memory_kb : wasmMemoryKb};
});
// clang-format on

namespace web {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A frame slower than this (a stall, a debugger) is not made up for: the game slows down.
constexpr int kMaxStepsPerFrame = 3;
// The page's frame figures are brought up to date this often (animation frames).
constexpr int kFiguresEvery = 120;

void onAnimationFrame(void* user) {
    static_cast<PageSession*>(user)->animationFrame();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<PageSession*>(user)->visibility(event->hidden);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<PageSession*>(user)->resized();
    return EM_FALSE;
}

}  // namespace

PageSession::PageSession(engine::Application& app)
    : app_(app), input_([](const engine::InputEvent& event) {
          engine::Director::instance().queueInput(event);
      }) {}

bool PageSession::start() {
    if (!canvas_.open()) return false;
    engine::Director& director = engine::Director::instance();
    director.setRenderer(canvas_.renderer());
    // Nothing on the page reads the parts of a frame; timing them is six calls out a frame.
    director.setPhaseTiming(false);
    director.setFrameSize({float(canvas_.width()), float(canvas_.height())});
    if (!app_.applicationDidFinishLaunching()) {
        director.setRenderer(nullptr);
        return false;
    }
    input_.attach();
    emscripten_set_visibilitychange_callback(this, true, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onResize);
    lastNow_ = emscripten_get_now();
    emscripten_set_main_loop_arg(onAnimationFrame, this, 0, false);
    return true;
}

void PageSession::resized() {
    // The page has refitted the canvas by now (its own resize handler was added first). Only
    // here, not every frame: asking the canvas its size makes garbage on the page's side.
    if (canvas_.syncSize())
        engine::Director::instance().setFrameSize(
            {float(canvas_.width()), float(canvas_.height())});
}

void PageSession::visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        input_.cancelTouches();
        app_.applicationDidEnterBackground();
    } else {
        app_.applicationWillEnterForeground();
        lastNow_ = emscripten_get_now();
        owed_ = 0;
    }
}

void PageSession::animationFrame() {
    engine::Director& director = engine::Director::instance();
    if (director.hasEnded()) {
        emscripten_cancel_main_loop();
        return;
    }
    const double now = emscripten_get_now();
    owed_ += (now - lastNow_) / 1000.0;
    figures_.intervalMs += now - lastNow_;
    lastNow_ = now;
    if (hidden_) return;
    // Within a millisecond of a whole frame counts as one: displays are not exactly 60 Hz.
    int steps = 0;
    while (owed_ >= kFrameSeconds - 0.001 && steps < kMaxStepsPerFrame) {
        const double stepStart = emscripten_get_now();
        input_.frame();
        canvas_.renderer()->setDesignSize(director.winSize());
        director.mainLoop(kFrameSeconds);
        owed_ -= kFrameSeconds;
        ++steps;
        const double stepMs = emscripten_get_now() - stepStart;
        figures_.stepMs += stepMs;
        if (stepMs > figures_.worstStepMs) figures_.worstStepMs = stepMs;
        ++figures_.steps;
    }
    if (++figures_.frames == kFiguresEvery) {
        pelvaro_frame_figures(figures_.steps ? figures_.stepMs / figures_.steps : 0,
                              figures_.worstStepMs, figures_.intervalMs / figures_.frames,
                              double(emscripten_get_heap_size() / 1024));
        figures_ = {};
    }
    if (steps == kMaxStepsPerFrame) owed_ = 0;
    if (steps > 0 && !drawn_) {
        drawn_ = true;
        pelvaro_first_frame();
    }
}

}  // namespace web
