/*
 * Multiplies a node's scale by a factor for each axis, starting from the scale read in
 * startWithTarget, which must run before update.
 */
#include "engine/actions/ScaleBy.h"

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ActionInterval(duration), factorX_(factorX), factorY_(factorY) {}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return detail::autoreleased(new ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 4 becomes 0.25, which leads back to the old scale when run afterwards. Zero has
    // no reciprocal and stays 0.
    return create(duration_, factorX_ != 0 ? 1 / factorX_ : 0, factorY_ != 0 ? 1 / factorY_ : 0);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The end depends on the start: scale 2 with factor 3 ends at 6 and passes 2 + 4 * 0.5 = 4
    // halfway.
    const float endX = startX_ * factorX_, endY = startY_ * factorY_;
    if (t == 1) {
        target_->setScale(endX, endY);
        return;
    }
    target_->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

}  // namespace engine
