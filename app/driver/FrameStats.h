#pragma once

#include <cstddef>
#include <cstdint>

namespace driver {

/// Figures of a run for `--stats`: frame count, time spent in update and in building the
/// draw list (total and worst frame), the most draw calls a frame needed and the peak
/// memory. Figures only: nothing here judges them.
class FrameStats {
public:
    /// Adds one frame's figures.
    void add(double updateMs, double drawMs, size_t drawCalls);
    /// Adds the frame the director has just run (its timings and its draw list).
    void sampleDirector();

    uint64_t frames() const { return frames_; }
    double updateMsTotal() const { return updateTotal_; }
    double updateMsWorst() const { return updateWorst_; }
    double drawMsTotal() const { return drawTotal_; }
    double drawMsWorst() const { return drawWorst_; }
    size_t maxDrawCalls() const { return maxDrawCalls_; }
    /// Peak resident memory of the process so far, in kilobytes.
    static long peakRssKb();

private:
    uint64_t frames_ = 0;
    double updateTotal_ = 0, updateWorst_ = 0;
    double drawTotal_ = 0, drawWorst_ = 0;
    size_t maxDrawCalls_ = 0;
};

}  // namespace driver
