#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

/// Runs an interval action over and over until stopped; it never finishes. Time left over at
/// the end of a round goes into the next, so the rounds do not drift. An action of no
/// duration runs one round a step.
class RepeatForever : public Action {
public:
    /// Repeats `action` (retained); null when `action` is null.
    static RepeatForever* create(ActionInterval* action);

    /// The repeated action (owned by this one).
    ActionInterval* getInnerAction() const { return inner_.get(); }

    /// Starts the first round.
    void startWithTarget(Node* target) override;
    /// Stops the running round, then this action.
    void stop() override;
    /// Runs rounds up to the accumulated time.
    void step(float dt) override;
    /// Never.
    bool isDone() const override { return false; }

protected:
    explicit RepeatForever(ActionInterval* action);

private:
    RefPtr<ActionInterval> inner_;
    double roundTime_ = 0;  // time into the current round
    unsigned run_ = 0;      // changes when started or stopped (see Sequence)
};

}  // namespace engine
