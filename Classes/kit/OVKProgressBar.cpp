/*
 * Wraps a file's picture in a multi-state progress timer, then places and attaches it.
 */
#include "kit/OVKProgressBar.h"

#include "engine/nodes/Sprite.h"
#include "kit/OVKProgressTimerMulti.h"

OVKProgressTimerMulti* OVKProgressBar::addProgressBar(engine::Node* parent, std::string_view file,
                                                      float x, float y) {
    OVKProgressTimerMulti* bar = OVKProgressTimerMulti::create(engine::Sprite::create(file));
    // Also covers a failed picture load, because create turns a null sprite into null.
    if (!bar) return nullptr;
    bar->setPosition(x, y);
    if (parent) parent->addChild(bar);
    return bar;
}
