#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Turns the node to an angle the short way round (at most 180° either way).
class RotateTo : public ActionInterval {
public:
    /// To `degrees` (clockwise) in `duration` seconds.
    static RotateTo* create(float duration, float degrees);
    /// A new, unstarted copy.
    RotateTo* clone() const;
    /// Records the start angle and picks the shorter direction.
    void startWithTarget(Node* target) override;
    /// Interpolates the angle; t = 1 sets exactly the target angle.
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees);

private:
    float end_;
    float start_ = 0;
    float diff_ = 0;
};

}  // namespace engine
