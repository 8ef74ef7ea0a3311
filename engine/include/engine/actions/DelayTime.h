#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Does nothing for a while (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
    /// Waits `duration` seconds.
    static DelayTime* create(float duration);
    /// A new, unstarted copy.
    DelayTime* clone() const;
    /// The same delay, as a new action.
    DelayTime* reverse() const { return clone(); }

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
