/*
 * Builds one of eleven numbered effects as an action and starts it on a node. Effects 0 to 3 bring
 * the node in from outside, 4 to 7 send it away, 8 pulses it, 9 shakes it and 10 squashes and
 * stretches it. Positions are taken relative to where the node stands at the call, so it should be
 * in its final place first. The shorter overloads fill in zero for the times they leave out.
 */
#include "kit/OVKActionEffects.h"

#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace {

// Where the shake goes, in grid steps from the start; the last move comes home.
constexpr engine::Vec2 kShake[OVKActionEffects::kShakeMoves] = {
    {3, 3},  {0, -4}, {-5, 0}, {3, 1}, {3, 3},  {0, -5}, {-5, 0}, {3, 3},
    {0, -4}, {-5, 0}, {3, 3},  {3, 3}, {0, -4}, {-5, 0}, {3, 3},  {0, 0},
};

// The screen-size offsets of effects 0-7: above, below, left, right.
constexpr engine::Vec2 kScreenDirections[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

}  // namespace

engine::Action* OVKActionEffects::OVKEntryAction(engine::Node* node, float duration, float delay,
                                                 int effect) {
    // A null node or an unknown effect gives null and changes nothing; otherwise the started
    // action is returned.
    if (!node || effect < 0 || effect > 10) return nullptr;
    const engine::Size win = engine::Director::instance().visibleSize();
    // Ratios to a 768 by 1024 screen, with `s` as their mean: at 1536 by 2048 all three are 2, so
    // shake distances and scales double.
    const float w = win.width / 768.0f, h = win.height / 1024.0f, s = (w + h) / 2;
    const engine::Vec2 home = node->getPosition();
    const auto screenOffset = [&](int direction) {
        const engine::Vec2 d = kScreenDirections[direction];
        return engine::Vec2(d.x * win.width, d.y * win.height);
    };

    engine::FiniteTimeAction* action = nullptr;
    if (effect <= 3) {
        // The node jumps a full screen away at once, before the delay, so it waits out of place
        // and then moves back to `home`. Effect 0 on a screen 1024 high starts 1024 above it.
        node->setPosition(home + screenOffset(effect));
        engine::MoveTo* back = engine::MoveTo::create(duration, home);
        // Effect 3, from the right, bounces at the end; the other three overshoot. The cast gives
        // both branches of the conditional a common type.
        engine::ActionInterval* eased =
            effect == 3 ? static_cast<engine::ActionInterval*>(engine::EaseBounceOut::create(back))
                        : engine::EaseBackOut::create(back);
        action = engine::Sequence::create({engine::DelayTime::create(delay), eased});
    } else if (effect <= 7) {
        // Subtracting 4 reuses the direction table, so effect 4 leaves upwards as effect 0 enters
        // from above. The node stays at the far position afterwards.
        engine::MoveTo* away = engine::MoveTo::create(duration, home + screenOffset(effect - 4));
        action = engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::EaseBackIn::create(away)});
    } else if (effect == 8) {
        // Ends at scale `s`, whatever scale the node had before.
        action = engine::Sequence::create({engine::DelayTime::create(delay),
                                           engine::ScaleTo::create(duration, 0.8f * s),
                                           engine::ScaleTo::create(duration, s)});
    } else if (effect == 9) {
        std::vector<engine::FiniteTimeAction*> moves;
        moves.reserve(kShakeMoves + 1);
        moves.push_back(engine::DelayTime::create(delay));
        // Each step is measured from `home`, not from the previous step, so {0, -4} means four
        // units below the start. Every move lasts kShakeStep, and `duration` plays no part.
        for (const engine::Vec2& step : kShake)
            moves.push_back(
                engine::MoveTo::create(kShakeStep, home + engine::Vec2(step.x * w, step.y * h)));
        action = engine::Sequence::create(moves);
    } else {
        // Narrow, then flat, then even at `s`; this sequence starts without the delay.
        action = engine::Sequence::create({engine::ScaleTo::create(duration, 0.9f * s, s),
                                           engine::ScaleTo::create(duration, s, 0.9f * s),
                                           engine::ScaleTo::create(duration, s, s)});
    }
    return node->runAction(action);
}

engine::Action* OVKActionEffects::OVKEntryAction(engine::Node* node, float duration, int effect) {
    return OVKEntryAction(node, duration, 0, effect);
}

// With zero duration the moves and scalings have no length, but the shake keeps its own step time.
engine::Action* OVKActionEffects::OVKEntryAction(engine::Node* node, int effect) {
    return OVKEntryAction(node, 0, 0, effect);
}
