/*
 * Builds a one-pass frame animation from an array of file names.
 */
#include "kit/OVKFrameAnimation.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "kit/OVKArray.h"
#include "kit/OVKString.h"

engine::Animate* OVKFrameAnimation::applyFrame(float delay, const OVKArray* files) {
    engine::Animation* animation = engine::Animation::create(delay);
    // Entries that are not OVKString add no frame and no time: three loadable names and one other
    // object at 0.1 s play for 0.3 s.
    for (size_t i = 0; files && i < files->fetchObjectCount(); ++i)
        if (auto* file = dynamic_cast<OVKString*>(files->fetchObject(i)))
            animation->addSpriteFrameWithFileName(file->text());
    return engine::Animate::create(animation);
}
