#pragma once

#include <chrono>

namespace engine {

/// Adds the milliseconds of the scope it lives in to a running total (the engine's figures of
/// where a frame's time goes: sounds, decoding, drawing into targets).
class TimeSpent {
public:
    explicit TimeSpent(double& totalMs) : total_(totalMs), start_(Clock::now()) {}
    ~TimeSpent() {
        total_ += std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    }
    TimeSpent(const TimeSpent&) = delete;
    TimeSpent& operator=(const TimeSpent&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    double& total_;
    Clock::time_point start_;
};

}  // namespace engine
