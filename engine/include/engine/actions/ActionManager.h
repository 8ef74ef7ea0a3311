#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

/// Steps every running action once a frame, node by node in the order they first got one.
/// Each node keeps its own actions; this keeps the list of nodes that have any.
/// @warning Actions may run or stop actions (also on other nodes) while being stepped.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts the action on the node (retained until done or stopped).
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    /// Steps all actions of unpaused nodes by dt.
    void update(float dt);
    /// Total actions of all nodes.
    size_t totalActions() const;
    /// Stops everything (Director reset).
    void removeAllActions();

private:
    void dropTarget(Node* target);
    void compact();

    std::vector<Node*> targets_;  // not retained: a node leaves this list when destroyed
    size_t holes_ = 0;            // null slots left by dropped targets
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
