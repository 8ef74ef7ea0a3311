/*
 * Wraps an interval action and plays it at a warped pace: ActionEase forwards start and stop to
 * the inner action and passes each update on with t mapped through an easing, while the subclasses
 * supply the curves. The wrapper takes over the inner action's duration, so the pace changes and
 * the length does not. Each create returns null for a null action, since the constructor reads the
 * duration through that pointer. Back and elastic curves leave the range 0 to 1 on the way, so
 * inner actions must cope with such values.
 */
#include "engine/actions/Ease.h"

#include <cmath>
#include <numbers>

#include "ActionSupport.h"

namespace engine {

namespace {
constexpr double kPi = std::numbers::pi;

// Dips below zero before it rises: with s = 1.7, t = 0.5 gives 0.25 * (1.35 - 1.7) = -0.0875. At t
// = 1 the result is 1 for any s.
double backIn(double t, double s) {
    return t * t * ((s + 1) * t - s);
}
// Equal to 1 - backIn(1 - t, s), so it passes 1 first and then settles back on it.
double backOut(double t, double s) {
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
// A sine of period p under an envelope that doubles with every tenth of t. The shift by p / 4 puts
// the sine at -1 when t = 1, so the curve ends at 1.
double elasticIn(double t, double p) {
    return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
}
// Starts at sin(-pi / 2) + 1 = 0 and then rings around 1, the swing halving with every tenth of t.
// At t = 1 up to 2^-10 of it can remain.
double elasticOut(double t, double p) {
    return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}
}  // namespace

// --- ActionEase ------------------------------------------------------------------------------

ActionEase::ActionEase(ActionInterval* action)
    : ActionInterval(action->getDuration()), inner_(action) {}

ActionEase* ActionEase::create(ActionInterval* action) {
    return action ? detail::autoreleased(new ActionEase(action)) : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Stops in the reverse of the start order, the inner action before the wrapper.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends are pinned so that floating-point curves cannot leave the action a hair off.
    inner_->update(ease(t));
}

// --- Rate ----------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return action ? detail::autoreleased(new EaseIn(action, rate)) : nullptr;
}
float EaseIn::curve(float t) const {
    // A rate of 1 is linear and a higher one starts slower: rate 2 at t = 0.5 gives 0.25.
    return float(std::pow(double(t), double(rate_)));
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return action ? detail::autoreleased(new EaseOut(action, rate)) : nullptr;
}
float EaseOut::curve(float t) const {
    // The reciprocal exponent makes this the inverse of EaseIn at the same rate: rate 2 at t = 0.5
    // gives about 0.707.
    return float(std::pow(double(t), 1.0 / rate_));
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return action ? detail::autoreleased(new EaseInOut(action, rate)) : nullptr;
}
float EaseInOut::curve(float t) const {
    // u runs from 0 to 2, so each half of the time gets a full power curve at half height. Rate 2
    // gives 0.125 at t = 0.25 and 0.875 at t = 0.75, and both halves meet at 0.5.
    const double u = 2.0 * t;
    if (u < 1) return float(0.5 * std::pow(u, double(rate_)));
    return float(1.0 - 0.5 * std::pow(2 - u, double(rate_)));
}

// --- Exponential ---------------------------------------------------------------------------

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseExponentialIn(action)) : nullptr;
}
float EaseExponentialIn::curve(float t) const {
    // At t = 0 this is 2^-10 and not 0, one of the ends that needs pinning.
    return float(std::pow(2.0, 10.0 * (t - 1.0)));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseExponentialOut(action)) : nullptr;
}
float EaseExponentialOut::curve(float t) const {
    // Exact at t = 0, but at t = 1 it only gets to 1 - 2^-10, about 0.999.
    return float(1 - std::pow(2.0, -10.0 * t));
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseExponentialInOut(action)) : nullptr;
}
float EaseExponentialInOut::curve(float t) const {
    const double u = 2.0 * t;
    if (u < 1) return float(0.5 * std::pow(2.0, 10 * (u - 1)));
    // Both branches give 0.5 at u = 1, so there is no jump at the middle.
    return float(0.5 * (2 - std::pow(2.0, -10 * (u - 1))));
}

// --- Sine ----------------------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseSineIn(action)) : nullptr;
}
float EaseSineIn::curve(float t) const {
    // A quarter of a cosine wave: t = 0.5 gives 1 - 0.707 = 0.293.
    return float(1 - std::cos(t * kPi / 2));
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseSineOut(action)) : nullptr;
}
float EaseSineOut::curve(float t) const {
    return float(std::sin(t * kPi / 2));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseSineInOut(action)) : nullptr;
}
float EaseSineInOut::curve(float t) const {
    // Half a cosine wave, level at both ends and 0.5 in the middle.
    return float((1 - std::cos(t * kPi)) / 2);
}

// --- Back ----------------------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseBackIn(action)) : nullptr;
}
float EaseBackIn::curve(float t) const {
    return float(backIn(t, kBackOvershoot));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseBackOut(action)) : nullptr;
}
float EaseBackOut::curve(float t) const {
    return float(backOut(t, kBackOvershoot));
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseBackInOut(action)) : nullptr;
}
float EaseBackInOut::curve(float t) const {
    const double s = double(kBackOvershoot) * 1.525;
    const double u = 2.0 * t;
    if (u < 1) return float(backIn(u, s) / 2);
    // Halves the distance from 1, which squeezes the curve into the upper half: at u = 1, backOut
    // gives 0 and the result is (0 - 1) / 2 + 1 = 0.5.
    return float((backOut(u - 1, s) - 1) / 2 + 1);
}

// --- Bounce --------------------------------------------------------------------------------

EaseBounce* EaseBounce::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseBounce(action)) : nullptr;
}

// Four parabolas that meet at 1, the breaks lying at 1, 2 and 2.5 parts of 2.75. The later three
// are shifted to bottom out in the middle of their stretch, at 0.75, 0.9375 and 0.984375. For
// example, t = 0.5 falls in the second: 0.5 - 0.5455 = -0.0455, which gives 0.0156 + 0.75 = 0.766.
float EaseBounce::bounceTime(float t) {
    double u = t;
    if (u < 1 / 2.75) return float(7.5625 * u * u);
    if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        return float(7.5625 * u * u + 0.75);
    }
    if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        return float(7.5625 * u * u + 0.9375);
    }
    u -= 2.625 / 2.75;
    return float(7.5625 * u * u + 0.984375);
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseBounceIn(action)) : nullptr;
}
float EaseBounceIn::curve(float t) const {
    // The bounce turned round in both time and value, so the smallest bounces come first.
    return 1 - bounceTime(1 - t);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseBounceOut(action)) : nullptr;
}
float EaseBounceOut::curve(float t) const {
    return bounceTime(t);
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    return action ? detail::autoreleased(new EaseBounceInOut(action)) : nullptr;
}
float EaseBounceInOut::curve(float t) const {
    // A bounce-in at half height, then a bounce-out on top of it; at t = 0.5 the second branch
    // takes over with bounceTime(0) * 0.5 + 0.5 = 0.5.
    if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

// --- Elastic -------------------------------------------------------------------------------

EaseElastic::EaseElastic(ActionInterval* action, float period, float defaultPeriod)
    : ActionEase(action),
      period_(period > 0 ? period : defaultPeriod),
      defaultPeriod_(defaultPeriod) {}

EaseElastic* EaseElastic::create(ActionInterval* action, float period) {
    return action ? detail::autoreleased(new EaseElastic(action, period)) : nullptr;
}

// Zero or a negative value selects the default, as in the constructor. The curves divide by the
// period, so it has to stay above zero.
void EaseElastic::setPeriod(float period) {
    period_ = period > 0 ? period : defaultPeriod_;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return action ? detail::autoreleased(new EaseElasticIn(action, period)) : nullptr;
}
float EaseElasticIn::curve(float t) const {
    return float(elasticIn(t, period_));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return action ? detail::autoreleased(new EaseElasticOut(action, period)) : nullptr;
}
float EaseElasticOut::curve(float t) const {
    return float(elasticOut(t, period_));
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    // Hands over its own fallback period, 1.5 times kElasticPeriod, for a period that is not
    // positive.
    return action
               ? detail::autoreleased(new EaseElasticInOut(action, period, kElasticPeriod * 1.5f))
               : nullptr;
}
float EaseElasticInOut::curve(float t) const {
    const double p = period_;
    // u runs from -1 to 1 and one shifted sine serves both halves. At u = 0 that sine is -1, so
    // either formula gives 0.5.
    const double u = 2.0 * t - 1;
    const double w = (u - p / 4) * 2 * kPi / p;
    if (u < 0) return float(-0.5 * std::pow(2.0, 10 * u) * std::sin(w));
    return float(0.5 * std::pow(2.0, -10 * u) * std::sin(w) + 1);
}

}  // namespace engine
