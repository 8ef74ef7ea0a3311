#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Switches the node's visibility on and off a number of times; the visibility it had at the
/// start comes back when the blink ends or is stopped.
class Blink : public ActionInterval {
public:
    /// `times` blinks spread evenly over `duration` seconds.
    static Blink* create(float duration, unsigned times);
    /// A new, unstarted copy.
    Blink* clone() const;
    /// Records the visibility to restore.
    void startWithTarget(Node* target) override;
    /// Restores the visibility of the start.
    void stop() override;
    /// Visible during the second half of each blink.
    void update(float t) override;

protected:
    Blink(float duration, unsigned times);

private:
    unsigned times_;
    bool originalVisible_ = true;
};

}  // namespace engine
