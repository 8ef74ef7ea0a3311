#pragma once

#include <vector>

namespace engine {

class Touch;
using TouchSet = std::vector<Touch*>;

/// Receives single touches. A handler that returns true from `touchBegan` claims the touch
/// and gets its later phases; a swallowing handler hides claimed touches from the rest.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* /*touch*/) {}
    virtual void touchEnded(Touch* /*touch*/) {}
    virtual void touchCancelled(Touch* /*touch*/) {}
};

/// Receives every touch not swallowed, as sets (all-at-once).
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet& /*touches*/) {}
    virtual void touchesMoved(const TouchSet& /*touches*/) {}
    virtual void touchesEnded(const TouchSet& /*touches*/) {}
    virtual void touchesCancelled(const TouchSet& /*touches*/) {}
};

}  // namespace engine
