#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Scales the node from its scale at the start to a target scale.
class ScaleTo : public ActionInterval {
public:
    /// Both axes to `scale`.
    static ScaleTo* create(float duration, float scale);
    /// Each axis to its own scale.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    /// A new, unstarted copy.
    ScaleTo* clone() const;
    /// Records the start scales.
    void startWithTarget(Node* target) override;
    /// Interpolates the scales; t = 1 sets exactly the target.
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY);

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

}  // namespace engine
