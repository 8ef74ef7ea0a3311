#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. Run it with `Node::runAction`; the node keeps it
/// (retained) until it is done or stopped. An action runs on one node at a time.
///
/// Timing: an action started during frame N is first stepped in frame N+1 with that frame's
/// dt; a duration d completes on the first frame at which the accumulated time reaches d.
class Action : public Ref {
public:
    /// Called when the action starts on a node.
    virtual void startWithTarget(Node* target);
    /// Called when it is stopped or done; the target is forgotten.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies progress t in 0..1 (1 = the end state).
    virtual void update(float /*t*/) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    /// The node the action was started on (kept after stop, for callbacks).
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// Time left over past the end in the step that finished the action (for carry-over).
    virtual double overshoot() const { return 0; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;

private:
    friend class ActionManager;
    uint64_t addedFrame_ = 0;  // frame it was run in: first stepped in the next one
};

/// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

/// Tolerance when comparing accumulated frame time with a duration, so that 60 steps of
/// 1/60 s complete a one-second action.
inline constexpr double kTimeEpsilon = 1e-6;

/// A finite action over `duration` seconds: `update(t)` is called with t = elapsed/duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ + kTimeEpsilon >= duration_ && started_; }
    double getElapsed() const { return elapsed_; }
    double overshoot() const override;

    /// Advances by an exact amount of time (used by composites to hand on carry-over).
    /// Composites override it to drive their children from their own time.
    virtual void advance(double dt);

protected:
    explicit ActionInterval(float duration);
    double elapsed_ = 0;
    bool started_ = false;
};

/// An action that does its work once, at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double overshoot() const override { return overshoot_; }
    /// Does the work (t is always 1).
    void update(float t) override = 0;

protected:
    bool done_ = false;
    double overshoot_ = 0;
};

}  // namespace engine
