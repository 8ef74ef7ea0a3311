/*
 * Blends a node's colour from the one it had at the start to a fixed colour.
 */
#include "engine/actions/TintTo.h"

#include "ActionSupport.h"
#include "ColorMath.h"
#include "engine/core/Node.h"

namespace engine {

TintTo::TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return detail::autoreleased(new TintTo(duration, Color3B{r, g, b}));
}

// The start colour is not copied: the clone reads its own when it starts.
TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // From 200 to 100, t = 0.25 gives 175.
    auto mix = [t](uint8_t a, uint8_t b) { return detail::toChannel(a + (float(b) - a) * t); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

}  // namespace engine
