#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ChildAction.h"

namespace engine {

/// Runs actions together; its duration is the longest of theirs, and each shorter one ends at
/// its own end. The children are retained; null entries are skipped.
class Spawn : public ActionInterval {
public:
    /// From a list of actions.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    /// From a vector of actions.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// The two actions together.
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    /// Number of children.
    std::size_t getActionCount() const { return children_.size(); }
    /// The child at `index` (owned by the spawn).
    FiniteTimeAction* getActionAt(std::size_t index) const { return children_[index].action.get(); }

    /// Starts every child.
    void startWithTarget(Node* target) override;
    /// Stops the children still running, then the spawn.
    void stop() override;
    /// Runs every child to the spawn's accumulated time.
    void advance(double dt) override;
    /// Runs every child to t × duration (when eased).
    void update(float t) override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

private:
    void seek(double time, bool exact, bool final);

    std::vector<ChildAction> children_;
    std::vector<char> running_;  // per child
    unsigned run_ = 0;           // changes when started or stopped (see Sequence)
};

}  // namespace engine
