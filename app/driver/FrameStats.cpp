#include "driver/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace driver {
namespace {

void accumulate(FrameSample& sum, const FrameSample& s) {
    sum.eventsMs += s.eventsMs;
    sum.phases.sceneMs += s.phases.sceneMs;
    sum.phases.inputMs += s.phases.inputMs;
    sum.phases.updateMs += s.phases.updateMs;
    sum.phases.drawListMs += s.phases.drawListMs;
    sum.phases.renderMs += s.phases.renderMs;
    sum.phases.releaseMs += s.phases.releaseMs;
    sum.swapMs += s.swapMs;
    sum.pixelsMs += s.pixelsMs;
    sum.uploadMs += s.uploadMs;
    sum.uploadBytes += s.uploadBytes;
    sum.drawCalls += s.drawCalls;
}

}  // namespace

void FrameStats::add(const FrameSample& sample, std::string_view askedScene) {
    // The first frame stands for the launch, which ran its first scene without asking.
    if (frames_ == 0 && askedScene.empty()) {
        const engine::Scene* running = engine::Director::instance().runningScene();
        if (running)
            changes_.push_back({running->screenName(), sample.frame, {}, 0, kSettleFrames});
        watching_ = running != nullptr;
    }
    ++frames_;
    accumulate(totals_, sample);
    const double total = sample.totalMs();
    if (frames_ == 1 || total > worst_.totalMs()) worst_ = sample;
    if (total > kBudgetMs) ++overBudget_;
    updateWorst_ = std::max(updateWorst_, sample.phases.updateMs);
    drawListWorst_ = std::max(drawListWorst_, sample.phases.drawListMs);
    maxDrawCalls_ = std::max(maxDrawCalls_, sample.drawCalls);
    watchSceneChange(sample, askedScene);
}

void FrameStats::watchSceneChange(const FrameSample& sample, std::string_view askedScene) {
    if (!askedScene.empty()) {
        // Carried out at the start of the next frame; watching starts with the asking one.
        changes_.push_back({std::string(askedScene), sample.frame, {}, 0, kSettleFrames + 1});
        watching_ = true;
    }
    if (!watching_) return;
    SceneChange& change = changes_.back();
    if (sample.totalMs() > change.worst.totalMs() || change.worst.frame == 0) change.worst = sample;
    change.maxDrawCalls = std::max(change.maxDrawCalls, sample.drawCalls);
    if (--change.framesLeft == 0) watching_ = false;
}

void FrameStats::sampleDirector(double eventsMs, double swapMs) {
    const engine::Director& director = engine::Director::instance();
    FrameSample sample;
    sample.frame = director.frameCount();
    sample.eventsMs = eventsMs;
    sample.phases = director.lastPhases();
    sample.swapMs = swapMs;
    const engine::TextureWork work = director.renderer().textureWork();
    sample.pixelsMs = work.pixelsMs - lastWork_.pixelsMs;
    sample.uploadMs = work.uploadMs - lastWork_.uploadMs;
    sample.uploadBytes = work.bytes - lastWork_.bytes;
    lastWork_ = work;
    for (const engine::DrawCommand& command : director.drawList().commands())
        if (command.kind == engine::DrawCommand::Kind::Quads) ++sample.drawCalls;
    const engine::Scene* asked = director.nextScene();
    add(sample, asked ? asked->screenName() : std::string());
}

long FrameStats::peakRssKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace driver
