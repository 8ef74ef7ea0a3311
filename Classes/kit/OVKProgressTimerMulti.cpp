/*
 * Swaps a progress bar's picture as the percentage crosses registered ranges, keeping the chosen
 * range's index and tag between calls.
 */
#include "kit/OVKProgressTimerMulti.h"

#include "engine/nodes/Sprite.h"

OVKProgressTimerMulti* OVKProgressTimerMulti::create(engine::Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new OVKProgressTimerMulti(sprite);
    timer->autorelease();
    return timer;
}

void OVKProgressTimerMulti::addState(float from, float to, std::string_view file, int tag) {
    if (engine::Sprite* sprite = engine::Sprite::create(file))
        states_.push_back({from, to, sprite, tag});
}

void OVKProgressTimerMulti::setPercentage(float percentage) {
    const auto holds = [percentage](const State& s) {
        return s.from <= percentage && percentage <= s.to;
    };
    // The current range is tested first, so a shared end does not switch: with [0, 50] and [50,
    // 100], rising to 50 keeps the first. If no range fits, picture and tag stay.
    if (current_ < 0 || !holds(states_[size_t(current_)])) {
        for (size_t i = 0; i < states_.size(); ++i) {
            if (!holds(states_[i])) continue;
            setSprite(states_[i].sprite.get());
            current_ = int(i);
            currentTag_ = states_[i].tag;
            break;
        }
    }
    ProgressTimer::setPercentage(percentage);
}
