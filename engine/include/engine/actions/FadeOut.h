#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Fades the node out: opacity runs from 255 to 0, whatever it was at the start.
class FadeOut : public ActionInterval {
public:
    /// Over `duration` seconds.
    static FadeOut* create(float duration);
    /// A new, unstarted copy.
    FadeOut* clone() const;
    /// Sets opacity 255 × (1 − t).
    void update(float t) override;

protected:
    explicit FadeOut(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
