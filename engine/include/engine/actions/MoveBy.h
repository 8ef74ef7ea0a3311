#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace engine {

/// Moves the node by an offset from where it is at the start.
class MoveBy : public ActionInterval {
public:
    /// Moves by `delta` in `duration` seconds.
    static MoveBy* create(float duration, Vec2 delta);
    /// A new, unstarted copy.
    MoveBy* clone() const;
    /// The move by the opposite offset, as a new action.
    MoveBy* reverse() const;
    /// Records the start position.
    void startWithTarget(Node* target) override;
    /// Places the node at start + delta × t.
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta);

private:
    Vec2 delta_;
    Vec2 start_;
};

}  // namespace engine
