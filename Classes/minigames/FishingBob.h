#pragma once

#include "engine/actions/Action.h"

/// The boat's bobbing: hops of `height` points in `jumps` hops over the duration, on the
/// node's y only, by the change since the last step. The boat, its front and the rope move
/// sideways (arrows) and sink (game over) while they bob, so the bob must not pin the
/// position it started from.
class FishingBob : public engine::ActionInterval {
public:
    /// A bob of `jumps` hops, each rising `height` points, in `duration` seconds.
    static FishingBob* create(float duration, float height, unsigned jumps);
    /// Starts from no lift.
    void startWithTarget(engine::Node* target) override;
    /// Lifts the node to the hop's height at t; at t = 1 it is back where the bob found it.
    void update(float t) override;
    /// The lift above the straight path at progress t.
    float liftAt(float t) const;

protected:
    FishingBob(float duration, float height, unsigned jumps);

private:
    float height_;
    unsigned jumps_;
    float lift_ = 0;  // applied so far
};
