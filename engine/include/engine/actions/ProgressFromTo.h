#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs a ProgressTimer's percentage from one value to another over the duration (on any
/// other kind of node it does nothing).
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    /// The same run backwards, as a new autoreleased action.
    ProgressFromTo* reverse() const;
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float fromPercentage, float toPercentage);

private:
    float from_, to_;
};

}  // namespace engine
