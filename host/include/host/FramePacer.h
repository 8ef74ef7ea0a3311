#pragma once

#include <functional>

namespace host {

/// Keeps presented frames at a fixed rate (60 a second). Trusts vsync while the frames it
/// paces come about one interval apart; otherwise (no vsync, a faster display, a driver that
/// does not block) it sleeps out the rest of each interval itself. Far behind (a stall), it
/// starts the schedule over instead of rushing frames to catch up. It never spins: the wait
/// is the display's (vsync) or a timed sleep of the thread.
class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds, monotonic
    using Sleep = std::function<void(double)>;  // seconds
    /// Frames measured before deciding whether vsync paces well enough.
    static constexpr int kProbeFrames = 30;
    /// While vsync is trusted, frames still come no closer than this many intervals.
    static constexpr double kVsyncFloor = 0.75;
    /// Behind the schedule by more than this, the schedule restarts.
    static constexpr double kMaxLag = 0.1;

    /// Null clock or sleep: the steady clock and a timed sleep.
    explicit FramePacer(double interval = 1.0 / 60, Clock clock = {}, Sleep sleep = {});

    /// Whether swapping buffers waits for the display (swap interval 1 was accepted).
    void setVsync(bool active);
    /// After each presented frame: waits when the pacer, not vsync, keeps the rate.
    void frameDone();
    /// Forgets the schedule (after frames stopped, as while minimised).
    void restart();
    /// Whether the pacer sleeps to keep the rate.
    bool isLimiting() const { return limiting_; }

private:
    double interval_;
    Clock clock_;
    Sleep sleep_;
    bool limiting_ = true;
    bool scheduled_ = false;
    double next_ = 0;
    double lastFrame_ = -1;
    double measured_ = 0;
    int probed_ = 0;
};

}  // namespace host
