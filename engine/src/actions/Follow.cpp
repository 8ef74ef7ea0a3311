#include "engine/actions/Follow.h"

#include <algorithm>

#include "ActionSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

Follow::Follow(Node* followed, const Rect& boundary)
    : followed_(followed), boundary_(boundary), boundarySet_(!(boundary == Rect())) {}

Follow* Follow::create(Node* followed, const Rect& boundary) {
    if (!followed) return nullptr;
    return detail::autoreleased(new Follow(followed, boundary));
}

void Follow::step(float /*dt*/) {
    if (!target_) return;
    const Size screen = Director::instance().visibleSize();
    const Vec2 wanted = Vec2(screen.width / 2, screen.height / 2) - followed_->getPosition();
    if (!boundarySet_) {
        target_->setPosition(wanted);
        return;
    }
    // The layer may move between these limits and still cover the screen with the world;
    // a world smaller than the screen is centred.
    float left = screen.width - boundary_.maxX(), right = -boundary_.minX();
    float bottom = screen.height - boundary_.maxY(), top = -boundary_.minY();
    if (right < left) left = right = (left + right) / 2;
    if (top < bottom) bottom = top = (bottom + top) / 2;
    target_->setPosition(std::clamp(wanted.x, left, right), std::clamp(wanted.y, bottom, top));
}

bool Follow::isDone() const {
    return !followed_->isRunning();
}

}  // namespace engine
