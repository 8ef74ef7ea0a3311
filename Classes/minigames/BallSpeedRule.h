#pragma once

/// How the brick breaker keeps its ball near cruising speed, checked every frame from the
/// ball's speed in metres per second: faster than 15 brakes it; slower than 15 lets it run
/// free, and below 12 it is sent off again with velocity (15, 15).
struct BallSpeedRule {
    static constexpr float kCruise = 15;
    static constexpr float kRelaunchBelow = 12;
    static constexpr float kBrakeLinear = 2.0f;
    static constexpr float kBrakeAngular = 1.2f;
    static constexpr float kRelaunchVelocity = 15;  // both components, up and to the right

    enum class Damping { Keep, Brake, Free };

    Damping damping = Damping::Keep;
    bool relaunch = false;

    /// The rule for a speed; exactly 15 changes nothing.
    static constexpr BallSpeedRule forSpeed(float speed) {
        if (speed > kCruise) return {Damping::Brake, false};
        if (speed < kCruise) return {Damping::Free, speed < kRelaunchBelow};
        return {};
    }
};
