#include "host/FramePacer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>

#include <vector>

namespace {

constexpr double kInterval = 1.0 / 60;

// A virtual clock: frames take `work` seconds, sleeps advance time exactly.
struct Simulation {
    double now = 0;
    double sleptTotal = 0;
    host::FramePacer pacer{kInterval, [this] { return now; },
                           [this](double s) {
                               now += s;
                               sleptTotal += s;
                           }};
    // Runs frames, each `work` seconds long; returns when each frame ended (after pacing).
    std::vector<double> run(int frames, double work) {
        std::vector<double> ends;
        for (int i = 0; i < frames; ++i) {
            now += work;
            pacer.frameDone();
            ends.push_back(now);
        }
        return ends;
    }
};

struct PaceCase {
    const char* what;
    bool vsync;
    double work;  // per frame, including any wait inside the buffer swap
    bool limiting;
    double spacing;  // between frame ends once settled
};
constexpr PaceCase kCases[] = {
    {"no vsync, quick frames", false, 0.002, true, kInterval},
    {"vsync at 60 Hz", true, kInterval, false, kInterval},
    {"vsync that does not wait", true, 0.001, true, kInterval},
    {"vsync at 120 Hz", true, 1.0 / 120, true, kInterval},
    {"slow frames are not sped up", false, 0.03, true, 0.03},
};

TEST(FramePacerTest, HoldsSixtyFramesASecondWhateverVsyncDoes) {
    for (const PaceCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Simulation sim;
        sim.pacer.setVsync(c.vsync);
        const std::vector<double> ends = sim.run(120, c.work);
        EXPECT_EQ(sim.pacer.isLimiting(), c.limiting);
        for (size_t i = 1; i < ends.size(); ++i)
            ASSERT_GE(ends[i] - ends[i - 1], host::FramePacer::kVsyncFloor * kInterval - 1e-9)
                << "even while vsync is probed, frame " << i;
        // Past the vsync probe, every frame keeps the rate.
        for (size_t i = 60; i < ends.size(); ++i)
            ASSERT_NEAR(ends[i] - ends[i - 1], c.spacing, 1e-9) << "frame " << i;
    }
}

TEST(FramePacerTest, AStallRestartsTheScheduleInsteadOfRushingFrames) {
    Simulation sim;
    sim.pacer.setVsync(false);
    sim.run(10, 0.002);
    sim.now += 1.0;  // the window was dragged, say
    const double stallEnd = sim.now;
    const std::vector<double> ends = sim.run(5, 0.002);
    EXPECT_NEAR(ends[0], stallEnd + 0.002, 1e-9);  // late frame: no sleep
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_NEAR(ends[i] - ends[i - 1], kInterval, 1e-9);
}

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TEST(FramePacerTest, WaitsBySleepingNotBySpinning) {
    host::FramePacer pacer(kInterval);  // the real clock and sleep
    pacer.setVsync(false);
    const double cpuBefore = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) pacer.frameDone();  // frames that do nothing
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    EXPECT_GE(wall.count(), 29 * kInterval) << "the rate is kept";
    EXPECT_LT(threadCpuSeconds() - cpuBefore, 0.03 * wall.count()) << "the wait burns no CPU";
}

}  // namespace
