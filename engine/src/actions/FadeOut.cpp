/*
 * Drives the opacity from 255 down to 0 without reading the node's own value first; t = 0.25 gives
 * 191.25, set as 191.
 */
#include "engine/actions/FadeOut.h"

#include "ActionSupport.h"
#include "ColorMath.h"
#include "engine/core/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return detail::autoreleased(new FadeOut(duration));
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

void FadeOut::update(float t) {
    if (target_) target_->setOpacity(detail::toChannel(255 * (1 - t)));
}

}  // namespace engine
