/*
 * Plays an animation on a sprite by turning time into a frame index. Both advance(), fed with
 * frame time, and update(), fed with a 0 to 1 fraction, end in showAt(), which touches the sprite
 * only when the index changes.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "ActionSupport.h"
#include "engine/actions/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration()),
      animation_(animation),
      delay_(animation->getDelayPerUnit()) {}

Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return detail::autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On a node that is not a sprite this is null, and showAt() then does nothing.
    sprite_ = dynamic_cast<Sprite*>(target);
    // Holds the shown index plus one, so 0 means no frame yet.
    shown_ = 0;
}

void Animate::advance(double dt) {
    elapsed_ += dt;
    showAt(elapsed_, elapsed_ + kTimeEpsilon >= duration_);
}

void Animate::update(float t) {
    showAt(double(t) * duration_, t >= 1);
}

void Animate::showAt(double time, bool done) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || !target_ || frames.empty()) return;
    size_t index = frames.size() - 1;
    if (!done && delay_ > 0) {
        // Frame k is due once the time reaches k × delay (same tolerance as completion).
        const double due = std::floor((time + kTimeEpsilon) / delay_);
        // With 4 frames and a delay of 0.1, time 0.25 gives index 2; later times stay on the last
        // frame.
        if (due < double(index)) index = due > 0 ? size_t(due) : 0;
    }
    if (index + 1 == shown_) return;
    shown_ = index + 1;
    const AnimationFrame& frame = frames[index];
    sprite_->setDisplayFrame(frame.frame.get());
    if (!frame.name.empty()) sprite_->setImageName(frame.name);
    // The next frame's picture, readied ahead where the renderer may have let it go.
    const AnimationFrame& next = frames[(index + 1) % frames.size()];
    if (Texture2D* texture = next.frame ? next.frame->texture() : nullptr)
        Director::instance().renderer().expectSoon(*texture);
}

}  // namespace engine
