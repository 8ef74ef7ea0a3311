/*
 * Implements the scene tree: ownership of children, geometry, lifecycle and drawing order. A
 * parent holds one reference on each child from insertion until detachment or its own destruction.
 * Entering and leaving the running state spread down the tree, while actions and timers are handed
 * to managers owned by the Director, which are told when a node is cleaned up or destroyed. A
 * visit sorts the children if needed, passes transform, colour and opacity downwards and lets each
 * visible node draw between its negative and its other children.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {
// Shared by all nodes and raised on every insertion or reorder, so siblings with equal z order
// have a definite sequence.
uint64_t gNextArrival = 1;
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A node dies only when nobody holds it; its children go with it.
    Director& director = Director::instance();
    // The managers know this node by its address, so its entries must go before the memory does.
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child held elsewhere survives the release, and must not be left pointing to a dead
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- Hierarchy ---------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on and turned away by the overload below.
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    // A child that has a parent is refused, not moved; it must be removed from the old parent
    // first.
    if (!child || child->parent_ || child == this) return;
    insertChild(child, zOrder);
    // A running parent has already had its own enter calls, so the newcomer is given both here.
    // Otherwise the child gets them when the parent enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // Set before the child is added, so its onEnter() already sees the tag.
    child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = gNextArrival++;
    children_.push_back(child);
    // Children are appended unsorted; sorting waits for the next visit, so many additions cost one
    // sort.
    reorderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit calls and cleanup run while the child is still linked to its parent, so its
    // callbacks can still reach the tree.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The position is looked up after the callbacks, since they may have changed children_.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    // Cleared before the release, which may destroy the child.
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Taking the last child each time means erase() shifts nothing, and the list is read afresh after
// every round of callbacks.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child behind its siblings in the new z order, so it draws
    // after them even if the z order did not change.
    child->orderOfArrival_ = gNextArrival++;
    reorderDirty_ = true;
}

void Node::setZOrder(int zOrder) {
    // Goes through the parent so that its list is marked for sorting; without a parent the value
    // is just kept for a later addChild().
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::sortChildrenIfNeeded() {
    if (!reorderDirty_) return;
    // Insertion sort: children are nearly always sorted already, and it is stable.
    for (size_t i = 1; i < children_.size(); ++i) {
        // The item is held while larger neighbours move one place up. With z orders 0, 0, -1 the
        // last item shifts both others and lands in front.
        Node* item = children_[i];
        size_t j = i;
        while (j > 0 && (children_[j - 1]->zOrder_ > item->zOrder_ ||
                         (children_[j - 1]->zOrder_ == item->zOrder_ &&
                          children_[j - 1]->orderOfArrival_ > item->orderOfArrival_))) {
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = item;
    }
    reorderDirty_ = false;
}

// --- Properties --------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}
// The anchor is a fraction of the content size: (0.5, 0.5) on a 100 by 50 node gives (50, 25).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}
void Node::setContentSize(Size size) {
    contentSize_ = size;
}
void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
// Gives the horizontal scale only, which speaks for both axes just when they are equal.
float Node::getScale() const {
    return scaleX_;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// --- Geometry ----------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchorPts = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // The position then names the corner at (0, 0) of the unscaled node. A 100 by 50 node at (10,
    // 20) with a centre anchor gets x = 60; the anchor term below takes 50 off again, so tx is 10.
    // At scale 2 it takes 100 off and tx is -40, so the node grows about its centre.
    if (ignoreAnchor_) {
        x += anchorPts.x;
        y += anchorPts.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // The sign is turned so that positive degrees rotate clockwise with y pointing up: at 90
        // degrees the x axis maps to (0, -1).
        const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // Translate so the anchor lands on (x, y).
    t.tx = x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest transform first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

// The box is in the parent's coordinates; for a rotated node it is the upright rectangle around
// the turned corners.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    const AffineTransform toWorld = nodeToWorldTransform();
    // A node squashed to nothing (scale 0 somewhere up the tree) has no inside: give a point
    // that no rectangle contains, rather than pretend the transform were the identity.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    return toWorld.inverse().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}
// The result is measured from the anchor point instead of the node's origin.
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// --- Lifecycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so code run from their onEnter() finds this node running and
    // an addChild() there enters the new child at once.
    running_ = true;
    // Children may be added or removed by an onEnter: walk a snapshot by index.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
    // Timers stay paused until the children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    // Indexing survives a callback that grows children_, where iterators would become invalid.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    // Pausing comes first, and the node already counts as not running while its children exit.
    pauseSchedulerAndActions();
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

// Drops actions, timers and the per-frame update for the whole subtree. A node detached without
// cleanup keeps them, and they go on when it enters again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- Actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().addAction(action, this);
    return action;
}
void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::instance().actionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, this);
}
unsigned Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActionsInTarget(this);
}

// --- Scheduling --------------------------------------------------------------------------

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kRepeatForever, 0);
}
void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, selector, interval, repeat, delay);
}
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // Repeat counts the calls after the first, so 0 means a single call.
    schedule(selector, 0, 0, delay);
}
void Node::unschedule(SEL_SCHEDULE selector) {
    Director::instance().scheduler().unschedule(this, selector);
}
bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return Director::instance().scheduler().isScheduled(this, selector);
}
void Node::schedule(std::function<void(float)> callback, std::string_view key, float interval,
                    unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(callback), interval, repeat,
                                              delay);
}
void Node::scheduleOnce(std::function<void(float)> callback, std::string_view key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}
void Node::unschedule(std::string_view key) {
    Director::instance().scheduler().unschedule(this, key);
}
void Node::unscheduleAllSelectors() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
}
void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}
void Node::scheduleUpdateWithPriority(int priority) {
    Director::instance().scheduler().scheduleUpdate(this, priority);
}
void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}
void Node::pauseSchedulerAndActions() {
    // Only a flag changes here. The scheduler asks for it on each frame and leaves the timers'
    // elapsed time as it stands, so a paused timer goes on where it stopped.
    paused_ = true;
}
void Node::resumeSchedulerAndActions() {
    paused_ = false;
}

// --- Drawing -----------------------------------------------------------------------------

VisitState Node::childState(const VisitState& parent) const {
    // Opacity and colour are those handed down by the parent; this node's own values are not
    // multiplied in here. Only the transform already includes the node.
    VisitState state;
    state.transform = parent.transform.concat(nodeToParentTransform());
    state.opacity = parent.opacity;
    state.color = parent.color;
    return state;
}

void Node::visit(DrawList& list, const VisitState& parent) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!visible_) return;
    VisitState state = childState(parent);
    // A leaf needs neither sorting nor the values prepared for children.
    if (children_.empty()) {
        draw(list, state);
        return;
    }
    sortChildrenIfNeeded();
    // What this node passes on to its children.
    VisitState inherited = state;
    // With cascading, both factors count: 128 under a parent value of 128 gives 128 * 128 / 255 =
    // 64. Without it the children start from full opacity, which also drops what came from further
    // up.
    if (cascadeOpacity_)
        inherited.opacity = uint8_t(unsigned(parent.opacity) * opacity_ / 255);
    else
        inherited.opacity = 255;
    if (cascadeColor_) {
        inherited.color = {uint8_t(unsigned(parent.color.r) * color_.r / 255),
                           uint8_t(unsigned(parent.color.g) * color_.g / 255),
                           uint8_t(unsigned(parent.color.b) * color_.b / 255)};
    } else {
        inherited.color = Color3B::white();
    }
    // The index is kept between the two loops. Sorting has put negative z orders first, so these
    // children draw before the node and lie behind it.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(list, inherited);
    draw(list, state);
    for (; i < children_.size(); ++i) children_[i]->visit(list, inherited);
}

}  // namespace engine
