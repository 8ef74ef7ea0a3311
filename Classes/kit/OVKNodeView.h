#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

/// The apply and fetch operations every kit view has, over an engine node class. Each
/// forwards to one engine operation; the views add no state.
template <class Base>
class OVKNodeView : public Base {
public:
    void applyPosition(float x, float y) { this->setPosition(x, y); }
    /// Copies another node's position.
    void applyPosition(const engine::Node* other) {
        if (other) this->setPosition(other->getPosition());
    }
    void applyPositionX(float x) { this->setPositionX(x); }
    void applyPositionY(float y) { this->setPositionY(y); }
    void applyRotation(float degrees) { this->setRotation(degrees); }
    void applyScale(float scale) { this->setScale(scale); }
    void applyScale(float sx, float sy) { this->setScale(sx, sy); }
    void applyScaleX(float sx) { this->setScaleX(sx); }
    void applyScaleY(float sy) { this->setScaleY(sy); }
    void applyTag(int tag) { this->setTag(tag); }
    void applyAnchorPoint(float x, float y) { this->setAnchorPoint({x, y}); }
    void applyIgnoreAnchorePoint(bool ignore = true) { this->ignoreAnchorPointForPosition(ignore); }
    void applyReorder(engine::Node* child, int z) { this->reorderChild(child, z); }
    /// Adds a child with the child's own z order and tag.
    void addObject(engine::Node* child) {
        if (child) this->addChild(child, child->getZOrder(), child->getTag());
    }
    /// Runs the action; returns it.
    engine::Action* applyAction(engine::Action* action) {
        return action ? this->runAction(action) : nullptr;
    }
    /// Opacity from 0 to 255 (out-of-range values are clamped).
    void applyAlpha(float alpha) { this->setOpacity(toByte(alpha)); }
    /// Colour, each channel from 0 to 255.
    void applyColor(float r, float g, float b) {
        this->setColor({toByte(r), toByte(g), toByte(b)});
    }
    void applyHidden(bool hidden) { this->setVisible(!hidden); }

    bool fetchHidden() const { return !this->isVisible(); }
    engine::Vec2 fetchPosition() const { return this->getPosition(); }
    float fetchPositionX() const { return this->getPositionX(); }
    float fetchPositionY() const { return this->getPositionY(); }
    float fetchScale() const { return this->getScale(); }
    float fetchScaleX() const { return this->getScaleX(); }
    float fetchScaleY() const { return this->getScaleY(); }
    float fetchRotation() const { return this->getRotation(); }
    float fetchAlpha() const { return this->getOpacity(); }
    int fetchTag() const { return this->getTag(); }
    /// Content size.
    float fetchWidth() const { return this->getContentSize().width; }
    float fetchHeight() const { return this->getContentSize().height; }
    bool fetchIgnoreAnchorePoint() const { return this->isIgnoreAnchorPointForPosition(); }
    /// Number of running actions.
    unsigned fetchRunAction() const { return this->numberOfRunningActions(); }

protected:
    using Base::Base;

    static uint8_t toByte(float value) { return uint8_t(std::clamp(value, 0.0f, 255.0f)); }
};
