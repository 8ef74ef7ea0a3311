/*
 * Actions that make one change to their target in an update and ignore the progress value. Without
 * a target the update does nothing; the flips also need the target to be a Sprite and leave other
 * nodes as they are.
 */
#include "engine/actions/InstantActions.h"

#include "ActionSupport.h"
#include "engine/core/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {

Show* Show::create() {
    return detail::autoreleased(new Show());
}
void Show::update(float /*t*/) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return detail::autoreleased(new Hide());
}
void Hide::update(float /*t*/) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return detail::autoreleased(new ToggleVisibility());
}
void ToggleVisibility::update(float /*t*/) {
    // Builds on the current state, so a second update would undo the first, unlike Show and Hide.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(Vec2 position) {
    return detail::autoreleased(new Place(position));
}
void Place::update(float /*t*/) {
    if (target_) target_->setPosition(position_);
}

FlipX* FlipX::create(bool flip) {
    return detail::autoreleased(new FlipX(flip));
}
void FlipX::update(float /*t*/) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipX(flip_);
}

FlipY* FlipY::create(bool flip) {
    return detail::autoreleased(new FlipY(flip));
}
void FlipY::update(float /*t*/) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipY(flip_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return detail::autoreleased(new RemoveSelf(cleanup));
}
void RemoveSelf::update(float /*t*/) {
    // Removal may release the node, so nothing here uses target_ after this call.
    if (target_) target_->removeFromParent(cleanup_);
}

}  // namespace engine
