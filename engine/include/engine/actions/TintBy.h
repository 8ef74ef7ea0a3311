#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace engine {

/// Shifts the node's colour channels by signed amounts from the colour at the start.
class TintBy : public ActionInterval {
public:
    /// By (dr, dg, db); each resulting channel is kept within 0..255.
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    /// A new, unstarted copy.
    TintBy* clone() const;
    /// The shift by the opposite amounts, as a new action.
    TintBy* reverse() const;
    /// Records the start colour.
    void startWithTarget(Node* target) override;
    /// Sets start + delta × t per channel.
    void update(float t) override;

protected:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db);

private:
    int16_t dr_, dg_, db_;
    Color3B from_;
};

}  // namespace engine
