#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ChildAction.h"

namespace engine {

/// Runs an action a number of times in a row; each round starts it afresh on the node (a move
/// by an offset goes on from where the last round ended). Time left over at the end of a
/// round goes into the next. An instant action repeated fires once per round.
class Repeat : public ActionInterval {
public:
    /// `action` (retained) `times` times; null when `action` is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    /// The repeated action (owned by the repeat).
    FiniteTimeAction* getInnerAction() const { return inner_.action.get(); }
    /// Rounds finished so far.
    unsigned completedRounds() const { return round_; }

    /// Starts the first round.
    void startWithTarget(Node* target) override;
    /// Stops the running round, then the repeat.
    void stop() override;
    /// Runs rounds up to the accumulated time.
    void advance(double dt) override;
    /// Runs rounds to t × duration (when eased); rounds only ever move forwards.
    void update(float t) override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    void seek(double time, bool exact, bool final);

    ChildAction inner_;
    unsigned times_;
    unsigned round_ = 0;
    bool innerRunning_ = false;
    unsigned run_ = 0;  // changes when started or stopped (see Sequence)
};

}  // namespace engine
