#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Turns the node by an angle from its angle at the start.
class RotateBy : public ActionInterval {
public:
    /// By `degrees` (clockwise) in `duration` seconds.
    static RotateBy* create(float duration, float degrees);
    /// A new, unstarted copy.
    RotateBy* clone() const;
    /// The turn by the opposite angle, as a new action.
    RotateBy* reverse() const;
    /// Records the start angle.
    void startWithTarget(Node* target) override;
    /// Sets start + degrees × t.
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees);

private:
    float delta_;
    float start_ = 0;
};

}  // namespace engine
