/*
 * Drives the opacity in a straight line from 0 to 255, whatever it was before; t = 0.5 gives
 * 127.5, set as 128.
 */
#include "engine/actions/FadeIn.h"

#include "ActionSupport.h"
#include "ColorMath.h"
#include "engine/core/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return detail::autoreleased(new FadeIn(duration));
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

void FadeIn::update(float t) {
    if (target_) target_->setOpacity(detail::toChannel(255 * t));
}

}  // namespace engine
