#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

/// Changes the node's opacity from its value at the start to a target (0..255).
class FadeTo : public ActionInterval {
public:
    /// To `opacity` in `duration` seconds.
    static FadeTo* create(float duration, uint8_t opacity);
    /// A new, unstarted copy.
    FadeTo* clone() const;
    /// Records the start opacity.
    void startWithTarget(Node* target) override;
    /// Interpolates the opacity (rounded, kept within 0..255 under overshooting easings).
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity);

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

}  // namespace engine
