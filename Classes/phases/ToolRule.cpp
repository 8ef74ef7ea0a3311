/*
 * Keeps one looping sound behind `playing_`, so repeated starts or stops do nothing and `id_`
 * stays stoppable.
 */
#include "phases/ToolRule.h"

#include "kit/OVKSound.h"

void LoopingEffect::start(const char* file) {
    if (playing_) return;
    id_ = OVKSound::playEffect(file, true);
    playing_ = true;
}

void LoopingEffect::stop() {
    if (!playing_) return;
    OVKSound::stopEffect(id_);
    playing_ = false;
}

void LoopingEffect::mute() {
    if (playing_) OVKSound::stopEffect(id_);
}
