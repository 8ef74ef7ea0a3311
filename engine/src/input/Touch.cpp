/*
 * Flips y against the visible height: at height 320, y 100 becomes 220.
 */
#include "engine/input/Touch.h"

#include "engine/core/Director.h"

namespace engine {

Vec2 Touch::getLocationInView() const {
    return {location_.x, Director::instance().visibleSize().height - location_.y};
}

}  // namespace engine
