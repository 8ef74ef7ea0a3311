/*
 * Plays a list of script commands in slices of wall time, so the browser gets control back between
 * them, then closes the run once. The caller repeats slice() until it returns false; next_ carries
 * the position from one call to the next. When the commands run out or the runner stops early,
 * finish() writes the statistics, runs the requested benchmarks and settles the failure text. The
 * page's title is set last, so bench figures are already on pelvaroPage when it changes.
 */
#include "PageDriver.h"

#include <emscripten.h>

#include <string>

#include "driver/EventLog.h"
#include "driver/SceneDrawing.h"
#include "driver/StepBench.h"
#include "host/OffscreenContext.h"

// clang-format off
EM_JS(void, pelvaro_offer_file, (const char* path), {
    pelvaroPage.offerFile(UTF8ToString(path));
});
EM_JS(void, pelvaro_draw_bench, (double ms, int frames, int drawCalls, const char* gl), {
    pelvaroPage.drawBench = {ms : ms, frames : frames, drawCalls : drawCalls, gl : UTF8ToString(gl)};
});
EM_JS(void, pelvaro_step_bench, (double us, int steps), {
    pelvaroPage.stepBench = {us : us, steps : steps};
});
EM_JS(void, pelvaro_set_title, (const char* title), {
    document.title = UTF8ToString(title);
});
// clang-format on

namespace web {

PageDriver::PageDriver(driver::ScriptRunner::Hooks hooks,
                       std::vector<driver::ScriptCommand> commands, driver::EventLog* log)
    : runner_(std::move(hooks)), commands_(std::move(commands)), log_(log) {}

bool PageDriver::slice(double budgetMs) {
    if (ended_) return false;
    const double start = emscripten_get_now();
    // The budget is checked only between commands, so one long command can overrun it, and a
    // budget of 0 runs none.
    while (next_ < commands_.size() && emscripten_get_now() - start < budgetMs) {
        const driver::ScriptCommand& command = commands_[next_++];
        if (!runner_.execute(command)) {
            // Skipping to the end makes the check after the loop call finish() in this same slice.
            next_ = commands_.size();  // the director ended: as the headless program, done
            break;
        }
        if (command.kind == driver::ScriptCommand::Kind::Screenshot)
            pelvaro_offer_file(command.text.c_str());
    }
    if (next_ >= commands_.size()) finish();
    return !ended_;
}

void PageDriver::benchmarkDrawing() {
    // The scripted run draws nothing itself; this context is the only one on the canvas as
    // long as the script took no screenshot.
    host::OffscreenContext context(768, 1024);
    host::GLRenderer* renderer = context.renderer();
    if (!renderer) return;
    driver::SceneDrawing::prepare(*renderer);
    const double start = emscripten_get_now();
    for (int i = 0; i < benchFrames_; ++i) driver::SceneDrawing::drawFrame(*renderer);
    const double ms = (emscripten_get_now() - start) / benchFrames_;
    pelvaro_draw_bench(ms, benchFrames_, int(renderer->lastDrawCalls()),
                       renderer->versionString().c_str());
}

void PageDriver::benchmarkSteps() {
    driver::StepBench::warmUp();
    const double start = emscripten_get_now();
    for (int i = 0; i < driver::StepBench::kTimedSteps; ++i) driver::StepBench::step();
    // Milliseconds times 1000 over the step count: 50 ms for 1000 steps would give 50 microseconds
    // a step.
    const double us = (emscripten_get_now() - start) * 1000 / driver::StepBench::kTimedSteps;
    pelvaro_step_bench(us, driver::StepBench::kTimedSteps);
}

void PageDriver::finish() {
    ended_ = true;
    if (stats_ && log_) log_->writeStats(*stats_);
    // Drawing goes before the step bench, which moves the scene on from where the script left it.
    // Requiring benchFrames_ above 0 also keeps the mean from dividing by zero.
    if (benchFrames_ > 0 && runner_.failedScreenshots() == 0) benchmarkDrawing();
    if (benchSteps_) benchmarkSteps();
    // Failed screenshots take precedence over a log failure; one reason is reported.
    if (runner_.failedScreenshots() > 0)
        failure_ = std::to_string(runner_.failedScreenshots()) + " screenshot(s) not taken";
    else if (log_ && log_->hasFailed())
        failure_ = "the log could not be written";
    reportEnd(failure_.empty() ? nullptr : failure_.c_str());
}

void PageDriver::reportEnd(const char* failure) {
    const std::string title =
        failure ? std::string("pelvaro: error: ") + failure : std::string("pelvaro: done");
    pelvaro_set_title(title.c_str());
}

}  // namespace web
