/*
 * Builds and copies an action that is described by its duration alone.
 */
#include "engine/actions/DelayTime.h"

#include "ActionSupport.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return detail::autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
