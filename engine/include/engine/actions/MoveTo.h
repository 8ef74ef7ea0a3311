#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace engine {

/// Moves the node in a straight line from where it is at the start to a position.
class MoveTo : public ActionInterval {
public:
    /// Moves to `position` (in the parent's space) in `duration` seconds.
    static MoveTo* create(float duration, Vec2 position);
    /// A new, unstarted copy.
    MoveTo* clone() const;
    /// Records the start position.
    void startWithTarget(Node* target) override;
    /// Places the node between start and end; t = 1 puts it exactly on the end.
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 position);

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
