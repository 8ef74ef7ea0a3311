#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace driver {

/// One frame's figures: the director's parts, the window's around them (zero headless) and
/// the texture work inside the renderer's part.
struct FrameSample {
    uint64_t frame = 0;
    double eventsMs = 0;  ///< window events mapped to input
    engine::Director::FramePhases phases;
    double swapMs = 0;    ///< presenting
    double aheadMs = 0;   ///< uploading pictures decoded ahead, after presenting
    bool held = false;    ///< the window kept the last picture (new ones still going up)
    double pixelsMs = 0;  ///< of renderMs: producing pixels (decode, or waiting for a worker)
    double uploadMs = 0;  ///< of renderMs: uploading them
    uint64_t uploadBytes = 0;
    size_t drawCalls = 0;
    double totalMs() const { return eventsMs + phases.totalMs() + swapMs + aheadMs; }
};

/// Figures of a run for `--stats`: per-part totals, the worst frame and where its time went,
/// the worst frame around every scene change, the most draw calls a frame needed and the
/// peak memory. Figures only: nothing here judges them.
class FrameStats {
public:
    /// A frame counts as over budget above this: one interval of a 60 Hz display.
    static constexpr double kBudgetMs = 1000.0 / 60;
    /// A scene change is watched from the frame that asks for it until this many frames
    /// after the new scene began (pictures met later in the scene still show up).
    static constexpr uint64_t kSettleFrames = 60;

    /// The changes to one screen, summed up: the worst frame of any of them, and what its
    /// scene draws. One record a screen, however long the run: a summary, not a history.
    struct SceneChange {
        std::string scene;    ///< the screen that began running
        uint64_t changes;     ///< how often it did
        uint64_t askedFrame;  ///< the frame whose handlers asked for the change with the worst
        FrameSample worst;    ///< the slowest frame watched
        size_t maxDrawCalls;  ///< the most draw calls a watched frame of it needed
        uint64_t heldFrames;  ///< watched frames that kept the last picture
        uint64_t framesLeft;  ///< watched frames to go (of the change being watched)
        long residentKb;      ///< the most resident memory when a watch ended
        long anonymousKb;     ///< of it, memory of the process's own (not files or shared)
        long texturesKb;      ///< the most pictures and render targets on the GPU then
    };
    /// Screens summed up apart; changes to screens beyond these count with the last record.
    static constexpr size_t kMaxScenes = 64;

    /// Adds one frame. `askedScene`: the screen a handler asked for during it (empty: none).
    void add(const FrameSample& sample, std::string_view askedScene = {});
    /// Adds the frame the director has just run, with the window's parts around it (the
    /// director's part and the texture work of `window` are ignored: they are read here).
    void sampleDirector(const FrameSample& window = {});
    /// Milliseconds from the start of the program to the first frame presented.
    void setFirstFrameMs(double ms) { firstFrameMs_ = ms; }

    uint64_t frames() const { return frames_; }
    const FrameSample& totals() const { return totals_; }
    const FrameSample& worst() const { return worst_; }
    /// The worst update and draw-list parts of any frame (not necessarily the worst frame).
    double updateMsWorst() const { return updateWorst_; }
    double drawListMsWorst() const { return drawListWorst_; }
    uint64_t framesOverBudget() const { return overBudget_; }
    uint64_t heldFrames() const { return held_; }
    size_t maxDrawCalls() const { return maxDrawCalls_; }
    /// The most pixel memory the renderer held on the GPU at the end of a frame.
    long peakTexturesKb() const { return long(peakTextureBytes_ / 1024); }
    /// The game's own memory at the end of a frame: heap in use (C++ new), decoded sound and
    /// pixel memory on the GPU; heapKb is -1 where the heap is not measured.
    struct OwnMemory {
        long heapKb = -1, soundKb = 0, texturesKb = 0;
        long totalKb() const { return std::max(heapKb, 0L) + soundKb + texturesKb; }
    };
    /// Adds one frame's own memory (sampleDirector does, from the process).
    void noteOwnMemory(const OwnMemory& memory);
    /// The frame end with the most own memory, and its parts.
    const OwnMemory& ownPeak() const { return ownPeak_; }
    /// The summary by screen, in the order they first ran, with the change being watched.
    std::vector<SceneChange> sceneChanges() const;
    double firstFrameMs() const { return firstFrameMs_; }
    /// Peak resident memory of the process so far, in kilobytes.
    static long peakRssKb();
    /// CPU time the calling thread (the game's) has used so far, in milliseconds; negative
    /// where it cannot be measured (the browser, whose figure is a constant).
    static double threadCpuMs();
    /// The WebAssembly memory the browser build holds (it only grows, so it is its peak), in
    /// kilobytes; negative elsewhere.
    static long wasmMemoryKb();
    /// Resident memory of the process now, in kilobytes: all of it, and the part that is its
    /// own (heap, stacks, pictures; not mapped files such as libraries, nor shared memory).
    struct Resident {
        long totalKb = 0, anonymousKb = 0;
    };
    static Resident residentKb();

private:
    void watchSceneChange(const FrameSample& sample, std::string_view askedScene);
    void openChange(std::string_view scene, uint64_t frame, uint64_t framesLeft);
    void noteResident(SceneChange& change) const;
    static void fold(std::vector<SceneChange>& into, const SceneChange& change);

    uint64_t frames_ = 0;
    FrameSample totals_, worst_;
    double updateWorst_ = 0, drawListWorst_ = 0;
    uint64_t overBudget_ = 0;
    uint64_t held_ = 0;
    size_t maxDrawCalls_ = 0;
    std::vector<SceneChange> changes_;  // by screen, watches that ended
    SceneChange watched_{};             // the change being watched
    bool watching_ = false;
    double firstFrameMs_ = -1;
    engine::TextureWork lastWork_;
    uint64_t peakTextureBytes_ = 0;
    OwnMemory ownPeak_;
};

}  // namespace driver
