#include "host/FramePacer.h"

#include <chrono>
#include <thread>

namespace host {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void timedSleep(double seconds) {
    // A plain timed wait, never a spin: the schedule is absolute, so a wake-up that comes a
    // little late only shortens the next wait.
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::now() +
                                  duration_cast<steady_clock::duration>(duration<double>(seconds)));
}

}  // namespace

FramePacer::FramePacer(double interval, Clock clock, Sleep sleep)
    : interval_(interval),
      clock_(clock ? std::move(clock) : Clock(steadySeconds)),
      sleep_(sleep ? std::move(sleep) : Sleep(timedSleep)) {}

void FramePacer::setVsync(bool active) {
    limiting_ = !active;
    restart();
}

void FramePacer::restart() {
    scheduled_ = false;
    lastFrame_ = -1;
    measured_ = 0;
    probed_ = 0;
}

void FramePacer::frameDone() {
    double now = clock_();
    if (!limiting_) {
        if (lastFrame_ >= 0) {
            // Even while vsync is trusted, a swap that does not wait must not let the game
            // race; the floor sits well below a 60 Hz vsync's gap so it never costs a vblank.
            const double floor = lastFrame_ + kVsyncFloor * interval_;
            if (now < floor) {
                sleep_(floor - now);
                now = clock_();
            }
            measured_ += now - lastFrame_;
            if (++probed_ == kProbeFrames) {
                // Vsync that lets frames through much faster than the interval does not pace.
                limiting_ = measured_ / kProbeFrames < 0.9 * interval_;
                measured_ = 0;
                probed_ = 0;
            }
        }
        lastFrame_ = now;
        if (!limiting_) return;
    }
    if (!scheduled_) {
        next_ = now;
        scheduled_ = true;
    }
    next_ += interval_;
    if (next_ < now - kMaxLag)
        next_ = now;
    else if (now < next_)
        sleep_(next_ - now);
}

}  // namespace host
