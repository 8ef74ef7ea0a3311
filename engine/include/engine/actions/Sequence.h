#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ChildAction.h"

namespace engine {

/// Runs actions one after another; its duration is the sum of theirs. Time left over when one
/// ends goes on into the next in the same step, so instant actions fire at the step in which
/// the sequence's time reaches their place (several may fire in one step) and long chains do
/// not drift. The children are retained; null entries are skipped.
class Sequence : public ActionInterval {
public:
    /// From a list of actions, in order.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    /// From a vector of actions, in order.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// `first`, then `second`.
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    /// Number of children.
    std::size_t getActionCount() const { return children_.size(); }
    /// The child at `index` (owned by the sequence).
    FiniteTimeAction* getActionAt(std::size_t index) const { return children_[index].action.get(); }

    /// Starts the first child.
    void startWithTarget(Node* target) override;
    /// Stops the running child, then the sequence.
    void stop() override;
    /// Runs the children up to the sequence's accumulated time.
    void advance(double dt) override;
    /// Runs the children to t × duration (when eased); children only ever move forwards.
    void update(float t) override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

private:
    void seek(double time, bool exact, bool final);

    std::vector<ChildAction> children_;
    std::vector<double> ends_;  // end of each child on the sequence's clock
    std::size_t current_ = 0;
    bool currentRunning_ = false;
    unsigned run_ =
        0;  // changes when started or stopped, so a callback that does either ends the step
};

}  // namespace engine
