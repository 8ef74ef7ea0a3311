#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

/// Wraps an interval action (retained) and reshapes its progress: same duration, the inner
/// action gets update(f(t)). Every curve has f(0) = 0 and f(1) = 1 exactly, so an eased action
/// ends exactly where the plain one does. The creators return null for a null action.
class ActionEase : public ActionInterval {
public:
    /// Passes the inner action's timing through unchanged.
    static ActionEase* create(ActionInterval* action);

    /// The wrapped action (owned by the easing).
    ActionInterval* getInnerAction() const { return inner_.get(); }
    /// Starts the inner action.
    void startWithTarget(Node* target) override;
    /// Stops the inner action, then the easing.
    void stop() override;
    /// Hands f(t) to the inner action.
    void update(float t) final;
    /// The curve: f(t), exactly 0 and 1 at the ends.
    float ease(float t) const { return t == 0 || t == 1 ? t : curve(t); }

protected:
    explicit ActionEase(ActionInterval* action);
    /// The curve between the ends (the identity here).
    virtual float curve(float t) const { return t; }

private:
    RefPtr<ActionInterval> inner_;
};

/// A curve with a rate (power).
class EaseRateAction : public ActionEase {
public:
    /// The power of the curve.
    float getRate() const { return rate_; }
    /// Changes the power.
    void setRate(float rate) { rate_ = rate; }

protected:
    EaseRateAction(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

/// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    /// Wraps `action` with power `rate`.
    static EaseIn* create(ActionInterval* action, float rate);
    /// t^rate.
    float curve(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

/// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    /// Wraps `action` with power `rate`.
    static EaseOut* create(ActionInterval* action, float rate);
    /// t^(1/rate).
    float curve(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

/// Starts and ends slowly: each half a power curve.
class EaseInOut : public EaseRateAction {
public:
    /// Wraps `action` with power `rate`.
    static EaseInOut* create(ActionInterval* action, float rate);
    /// (2t)^rate / 2, then mirrored.
    float curve(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

/// Exponential start: 2^(10(t − 1)).
class EaseExponentialIn : public ActionEase {
public:
    /// Wraps `action`.
    static EaseExponentialIn* create(ActionInterval* action);
    /// 2^(10(t − 1)), 0 at t = 0.
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Exponential end: 1 − 2^(−10t).
class EaseExponentialOut : public ActionEase {
public:
    /// Wraps `action`.
    static EaseExponentialOut* create(ActionInterval* action);
    /// 1 − 2^(−10t), 1 at t = 1.
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Exponential start and end.
class EaseExponentialInOut : public ActionEase {
public:
    /// Wraps `action`.
    static EaseExponentialInOut* create(ActionInterval* action);
    /// The exponential in-curve for the first half, out-curve for the second.
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Sine start: 1 − cos(t·π/2).
class EaseSineIn : public ActionEase {
public:
    /// Wraps `action`.
    static EaseSineIn* create(ActionInterval* action);
    /// 1 − cos(t·π/2).
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Sine end: sin(t·π/2).
class EaseSineOut : public ActionEase {
public:
    /// Wraps `action`.
    static EaseSineOut* create(ActionInterval* action);
    /// sin(t·π/2).
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Sine start and end: (1 − cos(t·π)) / 2.
class EaseSineInOut : public ActionEase {
public:
    /// Wraps `action`.
    static EaseSineInOut* create(ActionInterval* action);
    /// (1 − cos(t·π)) / 2.
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Overshoot used by the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

/// Pulls back below the start first: t²((s + 1)t − s), s = 1.70158.
class EaseBackIn : public ActionEase {
public:
    /// Wraps `action`.
    static EaseBackIn* create(ActionInterval* action);
    /// t²((s + 1)t − s).
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Overshoots the end, then settles: u²((s + 1)u + s) + 1 with u = t − 1.
class EaseBackOut : public ActionEase {
public:
    /// Wraps `action`.
    static EaseBackOut* create(ActionInterval* action);
    /// u²((s + 1)u + s) + 1, u = t − 1.
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// Back at both ends, with overshoot 1.70158 × 1.525.
class EaseBackInOut : public ActionEase {
public:
    /// Wraps `action`.
    static EaseBackInOut* create(ActionInterval* action);
    /// The back in-curve over the first half, the out-curve over the second.
    float curve(float t) const override;

protected:
    using ActionEase::ActionEase;
};

/// The bounce family's base form: it has no curve of its own and leaves the inner action's
/// timing unchanged.
class EaseBounce : public ActionEase {
public:
    /// Wraps `action` without changing its timing.
    static EaseBounce* create(ActionInterval* action);
    /// The standard bounce-out curve (bounces settling on 1), for the derived forms.
    static float bounceTime(float t);

protected:
    using ActionEase::ActionEase;
};

/// Bounces away from the start: 1 − bounce(1 − t).
class EaseBounceIn : public EaseBounce {
public:
    /// Wraps `action`.
    static EaseBounceIn* create(ActionInterval* action);
    /// 1 − bounce(1 − t).
    float curve(float t) const override;

protected:
    using EaseBounce::EaseBounce;
};

/// Bounces onto the end: bounce(t).
class EaseBounceOut : public EaseBounce {
public:
    /// Wraps `action`.
    static EaseBounceOut* create(ActionInterval* action);
    /// bounce(t).
    float curve(float t) const override;

protected:
    using EaseBounce::EaseBounce;
};

/// Bounce at both ends.
class EaseBounceInOut : public EaseBounce {
public:
    /// Wraps `action`.
    static EaseBounceInOut* create(ActionInterval* action);
    /// The bounce in-curve over the first half, the out-curve over the second.
    float curve(float t) const override;

protected:
    using EaseBounce::EaseBounce;
};

/// Default period of the elastic curves.
inline constexpr float kElasticPeriod = 0.3f;

/// The elastic family's base form: holds the period and, like the bounce base, leaves the
/// inner action's timing unchanged. A period of 0 or less means the default.
class EaseElastic : public ActionEase {
public:
    /// Wraps `action` without changing its timing.
    static EaseElastic* create(ActionInterval* action, float period = kElasticPeriod);
    /// Seconds of progress per oscillation.
    float getPeriod() const { return period_; }
    /// Changes the period (0 or less: the default of the form).
    void setPeriod(float period);

protected:
    EaseElastic(ActionInterval* action, float period, float defaultPeriod = kElasticPeriod);
    float period_;
    float defaultPeriod_;
};

/// Oscillates with growing swings before shooting to the end.
class EaseElasticIn : public EaseElastic {
public:
    /// Wraps `action` with `period`.
    static EaseElasticIn* create(ActionInterval* action, float period = kElasticPeriod);
    /// −2^(10(t − 1))·sin((t − 1 − p/4)·2π/p), exact at 0 and 1.
    float curve(float t) const override;

protected:
    using EaseElastic::EaseElastic;
};

/// Shoots past the end and oscillates onto it.
class EaseElasticOut : public EaseElastic {
public:
    /// Wraps `action` with `period`.
    static EaseElasticOut* create(ActionInterval* action, float period = kElasticPeriod);
    /// 2^(−10t)·sin((t − p/4)·2π/p) + 1, exact at 0 and 1.
    float curve(float t) const override;

protected:
    using EaseElastic::EaseElastic;
};

/// Elastic at both ends; the default period is 0.3 × 1.5.
class EaseElasticInOut : public EaseElastic {
public:
    /// Wraps `action` with `period`.
    static EaseElasticInOut* create(ActionInterval* action, float period = kElasticPeriod * 1.5f);
    /// The elastic in-curve over the first half, the out-curve over the second.
    float curve(float t) const override;

protected:
    using EaseElastic::EaseElastic;
};

}  // namespace engine
