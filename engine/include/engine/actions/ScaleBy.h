#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Multiplies the node's scale at the start by a factor over the duration.
class ScaleBy : public ActionInterval {
public:
    /// Both axes by `factor`.
    static ScaleBy* create(float duration, float factor);
    /// Each axis by its own factor.
    static ScaleBy* create(float duration, float factorX, float factorY);
    /// A new, unstarted copy.
    ScaleBy* clone() const;
    /// The scale by the inverse factors, as a new action (a zero factor is kept).
    ScaleBy* reverse() const;
    /// Records the start scales.
    void startWithTarget(Node* target) override;
    /// Interpolates from start to start × factor.
    void update(float t) override;

protected:
    ScaleBy(float duration, float factorX, float factorY);

private:
    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1;
};

}  // namespace engine
