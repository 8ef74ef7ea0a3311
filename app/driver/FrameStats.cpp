/*
 * Gathers the timings of single frames into the figures of a run. sampleDirector() reads the frame
 * just finished, turns the renderer's running totals into that frame's share and passes the sample
 * to add(), which updates sums and maxima and feeds the scene watch. One scene change is watched
 * at a time: openChange() starts it, watchSceneChange() counts it down, and fold() merges it into
 * the record of its screen. sampleDirector() has to run once after each frame, or its differences
 * cover several frames.
 */
#include "driver/FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <cstdio>

#include <algorithm>

#include "driver/FrameStatsHeap.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace driver {
namespace {

// Fields are listed by hand, so a new timing shows up in the totals only once it is added here.
// The frame number and `held` are left out; held frames are counted in held_.
void accumulate(FrameSample& sum, const FrameSample& s) {
    sum.eventsMs += s.eventsMs;
    sum.phases.sceneMs += s.phases.sceneMs;
    sum.phases.inputMs += s.phases.inputMs;
    sum.phases.updateMs += s.phases.updateMs;
    sum.phases.drawListMs += s.phases.drawListMs;
    sum.phases.renderMs += s.phases.renderMs;
    sum.phases.releaseMs += s.phases.releaseMs;
    sum.phases.soundMs += s.phases.soundMs;
    sum.phases.decodeMs += s.phases.decodeMs;
    sum.phases.targetMs += s.phases.targetMs;
    sum.swapMs += s.swapMs;
    sum.aheadMs += s.aheadMs;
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
        // This scene is already running, so the watch takes in this frame and the next 59, without
        // the extra one for an asking frame.
        if (running) openChange(running->screenName(), sample.frame, kSettleFrames);
    }
    ++frames_;
    accumulate(totals_, sample);
    const double total = sample.totalMs();
    // The first sample is taken even if its total is 0, so worst_ holds a real frame from then on.
    // On a tie the earlier frame stays.
    if (frames_ == 1 || total > worst_.totalMs()) worst_ = sample;
    if (total > kBudgetMs) ++overBudget_;
    if (sample.held) ++held_;
    // These maxima are kept apart from worst_ and may come from different frames.
    updateWorst_ = std::max(updateWorst_, sample.phases.updateMs);
    drawListWorst_ = std::max(drawListWorst_, sample.phases.drawListMs);
    maxDrawCalls_ = std::max(maxDrawCalls_, sample.drawCalls);
    watchSceneChange(sample, askedScene);
}

// A change asked for in frame 100 is watched for 61 samples, frames 100 to 160: the asking frame
// and 60 of the new scene.
void FrameStats::watchSceneChange(const FrameSample& sample, std::string_view askedScene) {
    if (!askedScene.empty()) {
        // Carried out at the start of the next frame; watching starts with the asking one.
        openChange(askedScene, sample.frame, kSettleFrames + 1);
    }
    if (!watching_) return;
    SceneChange& change = watched_;
    // Frame 0 marks a fresh record without a sample, so the first one is taken whatever its total.
    if (sample.totalMs() > change.worst.totalMs() || change.worst.frame == 0) change.worst = sample;
    // The asking frame still draws the old scene.
    if (sample.frame > change.askedFrame || change.askedFrame == 0)
        change.maxDrawCalls = std::max(change.maxDrawCalls, sample.drawCalls);
    if (sample.held) ++change.heldFrames;
    // The count is unsigned and starts above 0 in openChange(); a watch opened with 0 would wrap
    // round and hardly ever end.
    if (--change.framesLeft == 0) {
        // Memory is read before folding, so that it gets into the screen's record.
        noteResident(change);
        fold(changes_, change);
        watching_ = false;
    }
}

// Merges one change into the record of its screen. The list is a parameter so that sceneChanges()
// can fold into a copy.
void FrameStats::fold(std::vector<SceneChange>& into, const SceneChange& change) {
    auto same = std::find_if(into.begin(), into.end(), [&change](const SceneChange& entry) {
        return entry.scene == change.scene;
    });
    if (same == into.end() && into.size() < kMaxScenes) {
        into.push_back(change);
        return;
    }
    // With 64 records in place, a new screen is added to the last one, which keeps its own name.
    SceneChange& entry = same == into.end() ? into.back() : *same;
    entry.changes += change.changes;
    // The asking frame moves together with the worst frame, so both describe the same change. The
    // maxima below are taken one by one and may stem from different changes.
    if (change.worst.totalMs() > entry.worst.totalMs()) {
        entry.worst = change.worst;
        entry.askedFrame = change.askedFrame;
    }
    entry.maxDrawCalls = std::max(entry.maxDrawCalls, change.maxDrawCalls);
    entry.heldFrames += change.heldFrames;
    entry.residentKb = std::max(entry.residentKb, change.residentKb);
    entry.anonymousKb = std::max(entry.anonymousKb, change.anonymousKb);
    entry.texturesKb = std::max(entry.texturesKb, change.texturesKb);
}

// Folds the open watch into a copy, so asking for the summary does not end it. Memory is noted
// only when a watch closes, so a screen on its first watch shows 0 there.
std::vector<FrameStats::SceneChange> FrameStats::sceneChanges() const {
    std::vector<SceneChange> summary = changes_;
    if (watching_) fold(summary, watched_);
    return summary;
}

void FrameStats::noteResident(SceneChange& change) const {
    const Resident resident = residentKb();
    change.residentKb = resident.totalKb;
    change.anonymousKb = resident.anonymousKb;
    change.texturesKb = long(lastWork_.residentBytes / 1024);
}

// A new request closes the running watch early and keeps what it has. With changes asked for in
// frames 100 and 110, the first covers frames 100 to 109.
void FrameStats::openChange(std::string_view scene, uint64_t frame, uint64_t framesLeft) {
    if (watching_) {
        noteResident(watched_);
        fold(changes_, watched_);
    }
    watched_ = SceneChange{};
    watched_.scene = scene;
    watched_.changes = 1;
    watched_.askedFrame = frame;
    watched_.framesLeft = framesLeft;
    watching_ = true;
}

// Keeps the window's own times and `held` from the argument and overwrites the rest with what the
// director and renderer report.
void FrameStats::sampleDirector(const FrameSample& window) {
    const engine::Director& director = engine::Director::instance();
    FrameSample sample = window;
    sample.frame = director.frameCount();
    sample.phases = director.lastPhases();
    sample.drawCalls = 0;
    const engine::TextureWork work = director.renderer().textureWork();
    // The renderer's figures run on from frame to frame, so the frame's share is the difference:
    // 5000 bytes before and 8000 now give 3000.
    sample.pixelsMs = work.pixelsMs - lastWork_.pixelsMs;
    sample.uploadMs = work.uploadMs - lastWork_.uploadMs;
    sample.uploadBytes = work.bytes - lastWork_.bytes;
    // Must come after the differences and before add(), since a watch that ends there takes its
    // texture memory from lastWork_.
    lastWork_ = work;
    peakTextureBytes_ = std::max(peakTextureBytes_, work.residentBytes);
    const long long heap = heapInUseBytes();
    // The negative mark is passed on before dividing, because -1 / 1024 is 0 and would look like a
    // measured empty heap.
    noteOwnMemory({heap < 0 ? -1 : long(heap / 1024),
                   long(engine::AudioEngine::instance().backend().decodedBytes() / 1024),
                   long(work.residentBytes / 1024)});
    for (const engine::DrawCommand& command : director.drawList().commands())
        if (command.kind == engine::DrawCommand::Kind::Quads) ++sample.drawCalls;
    const engine::Scene* asked = director.nextScene();
    add(sample, asked ? asked->screenName() : std::string());
}

// Replaces the record as a whole, so its parts belong to one moment. A first measured heap wins
// even with a smaller total: heap 200, sound 100 and textures 100 replace an unmeasured heap with
// sound 300 and textures 500.
void FrameStats::noteOwnMemory(const OwnMemory& memory) {
    if (memory.totalKb() > ownPeak_.totalKb() || (ownPeak_.heapKb < 0 && memory.heapKb >= 0))
        ownPeak_ = memory;
}

FrameStats::Resident FrameStats::residentKb() {
    // Read once per scene change, not per frame.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return {};
    long pages = 0, resident = 0, shared = 0;
    const bool read = std::fscanf(statm, "%ld %ld %ld", &pages, &resident, &shared) == 3;
    std::fclose(statm);
    if (!read) return {};
    // The file counts in pages. With 4096-byte pages, 5000 resident and 1000 shared give 20000 KB
    // in all and 16000 KB of its own.
    const long pageKb = sysconf(_SC_PAGESIZE) / 1024;
    return {resident * pageKb, (resident - shared) * pageKb};
}

// User and system time together. A failed call gives 0, which still counts as measured; only the
// browser's -1 means there is no figure.
double FrameStats::threadCpuMs() {
#ifdef __EMSCRIPTEN__
    return -1;
#else
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#endif
}

long FrameStats::wasmMemoryKb() {
#ifdef __EMSCRIPTEN__
    return long(emscripten_get_heap_size() / 1024);
#else
    return -1;
#endif
}

long FrameStats::peakRssKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace driver
