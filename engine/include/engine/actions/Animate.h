#pragma once

#include <cstddef>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

class Animation;
class Sprite;

/// Plays a frame animation on a sprite once: frame k shows from time k × delay on, and the
/// sprite keeps the last frame at the end. On a node that is not a sprite it does nothing.
class Animate : public ActionInterval {
public:
    /// Plays `animation` (retained); its duration is frames × delay at the time of creation.
    /// Null when `animation` is null.
    static Animate* create(Animation* animation);

    /// The animation played (owned by this action).
    Animation* getAnimation() const { return animation_.get(); }

    /// Takes the sprite to play on.
    void startWithTarget(Node* target) override;
    /// Shows the frame due at the accumulated time.
    void advance(double dt) override;
    /// Shows the frame due at t × duration (when eased).
    void update(float t) override;

protected:
    explicit Animate(Animation* animation);
    ~Animate() override;

private:
    void showAt(double time, bool done);

    RefPtr<Animation> animation_;
    float delay_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    size_t shown_ = 0;          // index of the frame shown + 1; 0 before the first
};

}  // namespace engine
