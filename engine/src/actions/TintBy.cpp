/*
 * Shifts a node's colour by a signed amount per channel, measured from the colour it had when the
 * action started.
 */
#include "engine/actions/TintBy.h"

#include "ActionSupport.h"
#include "ColorMath.h"
#include "engine/core/Node.h"

namespace engine {

TintBy::TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
    : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return detail::autoreleased(new TintBy(duration, dr, dg, db));
}

TintBy* TintBy::clone() const {
    return create(duration_, dr_, dg_, db_);
}

TintBy* TintBy::reverse() const {
    return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // From 100 with a delta of -40, t = 0.5 gives 80. Working from the start colour, not the
    // current one, keeps repeated updates from adding up.
    auto shift = [t](uint8_t a, int16_t d) { return detail::toChannel(a + d * t); };
    target_->setColor({shift(from_.r, dr_), shift(from_.g, dg_), shift(from_.b, db_)});
}

}  // namespace engine
