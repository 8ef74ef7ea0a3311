#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Fades the node in: opacity runs from 0 to 255, whatever it was at the start.
class FadeIn : public ActionInterval {
public:
    /// Over `duration` seconds.
    static FadeIn* create(float duration);
    /// A new, unstarted copy.
    FadeIn* clone() const;
    /// Sets opacity 255 × t.
    void update(float t) override;

protected:
    explicit FadeIn(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
