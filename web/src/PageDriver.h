#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "driver/ScriptCommand.h"
#include "driver/ScriptRunner.h"

namespace driver {
class EventLog;
class FrameStats;
}  // namespace driver

namespace web {

/// The play driver in the page: runs a parsed script on the virtual clock exactly as the
/// headless program does, a slice of commands at a time so the page stays alive between
/// them, and sets the page's title to "pelvaro: done" (or "pelvaro: error: …") at the end.
/// Screenshots are offered on the page as PNG links.
/// @warning Engine thread; the application must have launched.
class PageDriver {
public:
    PageDriver(driver::ScriptRunner::Hooks hooks, std::vector<driver::ScriptCommand> commands,
               driver::EventLog* log);

    /// Runs commands for about `budgetMs` of wall time; false once the script has ended.
    bool slice(double budgetMs);
    /// Whether the script ran to its end without a failure.
    bool succeeded() const { return failure_.empty(); }

    /// At the end, writes a `stats` event with these figures (not owned), as --stats does.
    void writeStatsAtTheEnd(const driver::FrameStats* stats) { stats_ = stats; }
    /// After the script, draws the scene it left `frames` times with the GPU's work waited
    /// for, and gives the page the mean time of one (`pelvaroPage.drawBench`).
    void benchmarkDrawingAfterwards(int frames) { benchFrames_ = frames; }
    /// After the script (and the drawing's bench), runs the scene on for the steps the
    /// desktop's step benchmark times and gives the page the mean time of one
    /// (`pelvaroPage.stepBench`, microseconds).
    void benchmarkStepsAfterwards() { benchSteps_ = true; }

    /// Sets the page's title to say how a run ended.
    static void reportEnd(const char* failure);

private:
    void finish();
    void benchmarkDrawing();
    void benchmarkSteps();

    driver::ScriptRunner runner_;
    std::vector<driver::ScriptCommand> commands_;
    driver::EventLog* log_;
    const driver::FrameStats* stats_ = nullptr;
    size_t next_ = 0;
    int benchFrames_ = 0;
    bool benchSteps_ = false;
    bool ended_ = false;
    std::string failure_;
};

}  // namespace web
