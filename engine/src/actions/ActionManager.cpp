/*
 * Keeps the list of nodes that have actions and steps those actions on each update. Every action
 * sits in its node's own vector and holds one reference taken on adding, while the node list holds
 * plain pointers without retaining. Removal during an update only nulls slots, so the indices in
 * use stay valid; compact() later squeezes out the nulls and renumbers the nodes.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    // The frame stamp makes update() skip the action for the rest of this frame, so its first step
    // comes in a later one.
    action->addedFrame_ = Director::instance().frameCount();
    target->actions_.push_back(action);
    if (!target->inActionList_) {
        target->inActionList_ = true;
        target->actionListIndex_ = targets_.size();
        targets_.push_back(target);
    }
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || !target->inActionList_) return;
    // Release after detaching, since releasing may destroy objects that stop more actions.
    std::vector<Action*> actions;
    actions.swap(target->actions_);
    // Unlisting comes before the stop and release calls, so code they trigger finds a node without
    // actions and returns early.
    dropTarget(target);
    for (Action* action : actions) {
        if (action) {
            action->stop();
            action->release();
        }
    }
}

void ActionManager::dropTarget(Node* target) {
    target->inActionList_ = false;
    const size_t index = target->actionListIndex_;
    if (index >= targets_.size() || targets_[index] != target) return;
    // Leave a hole: erasing here would make tearing down a big scene quadratic.
    targets_[index] = nullptr;
    ++holes_;
    // Compacting only once holes outnumber live entries spreads its cost over many removals: with
    // 5 slots, the third hole triggers it (6 > 5).
    if (!updating_ && holes_ * 2 > targets_.size())
        compact();
    else
        needsCompact_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    // The original target is used because stop() clears only the current one.
    if (!target || !target->inActionList_) return;
    auto& actions = target->actions_;
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it == actions.end()) return;
    *it = nullptr;  // compacted after stepping; keeps indices stable during update
    if (!updating_)
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    else
        needsCompact_ = true;
    action->stop();
    action->release();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (Action* action : target->actions_)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    if (!target) return 0;
    unsigned count = 0;
    for (Action* action : target->actions_)
        if (action) ++count;
    return count;
}

size_t ActionManager::totalActions() const {
    size_t count = 0;
    for (Node* target : targets_)
        if (target) count += numberOfRunningActionsInTarget(target);
    return count;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const uint64_t frame = Director::instance().frameCount();
    // New targets added while stepping wait for the next frame.
    const size_t targetCount = targets_.size();
    for (size_t t = 0; t < targetCount; ++t) {
        Node* target = targets_[t];
        if (!target || target->isPaused()) continue;
        // The node list owns nothing, so this reference keeps the node valid until its loop ends.
        target->retain();  // a callback may drop the last other reference
        const size_t actionCount = target->actions_.size();
        // The size is checked again each round because a step may empty the vector; actions
        // appended meanwhile lie past actionCount and wait.
        for (size_t i = 0; i < actionCount && i < target->actions_.size(); ++i) {
            Action* action = target->actions_[i];
            if (!action || action->addedFrame_ == frame) continue;
            action->retain();
            action->step(dt);
            // The step may have stopped it (removeAction sets the slot to null).
            if (i < target->actions_.size() && target->actions_[i] == action && action->isDone()) {
                target->actions_[i] = nullptr;
                needsCompact_ = true;
                action->stop();
                action->release();
            }
            // Drops the reference taken for the step; the release above, for a finished action,
            // drops the manager's own.
            action->release();
        }
        target->release();
    }
    updating_ = false;
    if (needsCompact_) compact();
}

void ActionManager::compact() {
    needsCompact_ = false;
    for (Node* target : targets_) {
        if (!target) continue;
        auto& actions = target->actions_;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        // A node left without actions is unlisted here, and the next pass drops it.
        if (actions.empty()) target->inActionList_ = false;
    }
    size_t kept = 0;
    for (Node* target : targets_) {
        if (!target || !target->inActionList_) continue;
        target->actionListIndex_ = kept;
        // Writing in place works because kept never passes the read position; order is preserved.
        targets_[kept++] = target;
    }
    targets_.resize(kept);
    holes_ = 0;
}

void ActionManager::removeAllActions() {
    // Removing a node's actions leaves a hole or compacts the list, so the end is read afresh each
    // round and trailing holes are popped.
    while (!targets_.empty()) {
        Node* target = targets_.back();
        if (target)
            removeAllActionsFromTarget(target);
        else
            targets_.pop_back();
    }
}

}  // namespace engine
