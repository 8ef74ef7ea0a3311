#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/TouchDelegates.h"

namespace engine {

/// Hands touches to handlers: targeted ones first (lower priority value first; among equal
/// priorities the one registered last is asked first), which may claim and swallow; then the
/// all-at-once handlers (lower priority first, equal: registered first) get what is left.
/// Registrations made or removed while a touch is delivered take effect after it.
class TouchDispatcher {
public:
    static constexpr int kMenuPriority = -128;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    /// Removes either kind; touches it had claimed are forgotten.
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    bool isRegistered(const void* delegate) const;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Delivers one phase of one touch (location in design points).
    void dispatch(TouchPhase phase, int touchId, float x, float y);
    /// Cancels every touch in progress (scene changes, the application going away).
    void cancelAll();
    size_t activeTouchCount() const { return touches_.size(); }

private:
    struct TargetedHandler {
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        uint64_t order;
        std::vector<Touch*> claimed;  // not retained; cleared when the touch ends
    };
    struct StandardHandler {
        StandardTouchDelegate* delegate;
        int priority;
        uint64_t order;
    };
    struct PendingChange {
        bool add;
        bool targeted;
        void* delegate;
        int priority;
        bool swallows;
    };
    void applyPending();
    void insertTargeted(TargetedTouchDelegate* d, int priority, bool swallows);
    void insertStandard(StandardTouchDelegate* d, int priority);
    void erase(const void* delegate);
    Touch* findTouch(int id) const;

    std::vector<TargetedHandler> targeted_;
    std::vector<StandardHandler> standard_;
    std::vector<PendingChange> pending_;
    std::vector<Touch*> touches_;  // retained while in progress
    TouchSet standardSet_;         // the set handed to all-at-once handlers
    bool dispatching_ = false;
    bool enabled_ = true;
    uint64_t nextOrder_ = 1;
};

}  // namespace engine
