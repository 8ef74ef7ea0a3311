#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

/// Runs an interval action faster or slower: each step hands it dt × speed.
class Speed : public Action {
public:
    /// Wraps `action` (retained); null when `action` is null.
    static Speed* create(ActionInterval* action, float speed);

    /// The factor applied to time.
    float getSpeed() const { return speed_; }
    /// Changes the factor (takes effect at the next step).
    void setSpeed(float speed) { speed_ = speed; }
    /// The wrapped action (owned by this one).
    ActionInterval* getInnerAction() const { return inner_.get(); }

    /// Starts the wrapped action.
    void startWithTarget(Node* target) override;
    /// Stops the wrapped action, then this one.
    void stop() override;
    /// Steps the wrapped action by dt × speed.
    void step(float dt) override;
    /// When the wrapped action is done.
    bool isDone() const override { return inner_->isDone(); }
    /// The wrapped action's left-over, in its own (scaled) time.
    double overshoot() const override { return inner_->overshoot(); }

protected:
    Speed(ActionInterval* action, float speed);

private:
    RefPtr<ActionInterval> inner_;
    float speed_;
};

}  // namespace engine
