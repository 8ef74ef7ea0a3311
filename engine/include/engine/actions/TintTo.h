#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace engine {

/// Changes the node's colour from its colour at the start to a target colour.
class TintTo : public ActionInterval {
public:
    /// To (r, g, b), each 0..255.
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    /// A new, unstarted copy.
    TintTo* clone() const;
    /// Records the start colour.
    void startWithTarget(Node* target) override;
    /// Interpolates each channel (kept within 0..255).
    void update(float t) override;

protected:
    TintTo(float duration, Color3B to);

private:
    Color3B to_;
    Color3B from_;
};

}  // namespace engine
