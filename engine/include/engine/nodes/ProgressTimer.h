#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class Sprite;

/// A bar that shows part of a sprite: the percentage uncovers the picture from the midpoint
/// outwards along the axes whose change rate is 1 (midpoint x 0: from the left edge, 1: from
/// the right, 0.5: from the centre both ways); an axis with rate 0 is always shown whole.
/// The sprite is retained by the timer (not a child); its picture fills the timer's content.
class ProgressTimer : public Node {
public:
    /// Null when the sprite is null. The timer takes the sprite's content size.
    static ProgressTimer* create(Sprite* sprite);

    const char* typeName() const override { return "ProgressTimer"; }
    /// The sprite's file name, for dumps.
    std::string imageName() const override;

    /// Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Where the bar grows from, in the unit square of the content; clamped to 0..1.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    /// How much each axis follows the percentage (0: shown whole, 1: fully); clamped to 0..1.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    /// Replaces the picture (retained); null is ignored.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    /// The uncovered part of the content, in the timer's own space.
    Rect visibleRect() const;

    /// One quad: the uncovered part of the sprite, in the timer's colour and opacity.
    void draw(DrawList& list, const VisitState& state) override;

protected:
    explicit ProgressTimer(Sprite* sprite);

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

}  // namespace engine
