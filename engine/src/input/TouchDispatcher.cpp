/*
 * Routes finger touches to the registered delegates. An event goes to the targeted delegates
 * first, in priority order; one that accepts the begin claims the touch and gets its later phases,
 * and a swallowing claim ends the walk before the remaining handlers and the standard delegates.
 * While dispatching_ is set the handler lists keep their length: removals blank a slot, additions
 * wait in pending_, and applyPending settles both afterwards. touches_ holds a reference to each
 * finger until it ends or is cancelled.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallows) {
    if (!delegate) return;
    if (dispatching_) {
        // Inserting now would shift the slots that dispatch walks by index and could invalidate
        // its reference to the current handler.
        pending_.push_back({true, true, delegate, priority, swallows});
        return;
    }
    insertTargeted(delegate, priority, swallows);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate) return;
    if (dispatching_) {
        pending_.push_back({true, false, delegate, priority, false});
        return;
    }
    insertStandard(delegate, priority);
}

void TouchDispatcher::insertTargeted(TargetedTouchDelegate* d, int priority, bool swallows) {
    if (isRegistered(d)) return;
    // Lower priority first; among equals the newest first.
    auto it = std::find_if(targeted_.begin(), targeted_.end(),
                           [&](const TargetedHandler& h) { return h.priority >= priority; });
    // With priorities -1, 0, 0 a new 0 goes to index 1, ahead of the older ones. The claim list
    // starts empty, so a finger already down is not delivered to the newcomer.
    targeted_.insert(it, TargetedHandler{d, priority, swallows, nextOrder_++, {}});
}

void TouchDispatcher::insertStandard(StandardTouchDelegate* d, int priority) {
    if (isRegistered(d)) return;
    // Lower priority first; among equals the oldest first.
    auto it = std::find_if(standard_.begin(), standard_.end(),
                           [&](const StandardHandler& h) { return h.priority > priority; });
    // With priorities -1, 0, 0 a new 0 goes to index 3, behind the older ones.
    standard_.insert(it, StandardHandler{d, priority, nextOrder_++});
}

void TouchDispatcher::removeDelegate(const void* delegate) {
    if (!delegate) return;
    if (dispatching_) {
        // Stop it receiving anything more from this touch, then drop it afterwards.
        for (auto& h : targeted_)
            if (h.delegate == delegate) h.delegate = nullptr;
        for (auto& h : standard_)
            if (h.delegate == delegate) h.delegate = nullptr;
        // A waiting addition is dropped as well, or applyPending would register the delegate after
        // its removal.
        pending_.erase(
            std::remove_if(pending_.begin(), pending_.end(),
                           [&](const PendingChange& c) { return c.delegate == delegate; }),
            pending_.end());
        return;
    }
    erase(delegate);
}

void TouchDispatcher::erase(const void* delegate) {
    targeted_.erase(
        std::remove_if(targeted_.begin(), targeted_.end(),
                       [&](const TargetedHandler& h) { return h.delegate == delegate; }),
        targeted_.end());
    standard_.erase(
        std::remove_if(standard_.begin(), standard_.end(),
                       [&](const StandardHandler& h) { return h.delegate == delegate; }),
        standard_.end());
}

void TouchDispatcher::removeAllDelegates() {
    if (dispatching_) {
        // Blanked rather than cleared, since dispatch is still indexing into both lists.
        for (auto& h : targeted_) h.delegate = nullptr;
        for (auto& h : standard_) h.delegate = nullptr;
        pending_.clear();
        return;
    }
    targeted_.clear();
    standard_.clear();
}

bool TouchDispatcher::isRegistered(const void* delegate) const {
    if (!delegate) return false;
    for (const auto& h : targeted_)
        if (h.delegate == delegate) return true;
    for (const auto& h : standard_)
        if (h.delegate == delegate) return true;
    // A waiting addition counts as registered, so a callback that has just added a delegate gets
    // true.
    for (const auto& c : pending_)
        if (c.add && c.delegate == delegate) return true;
    return false;
}

void TouchDispatcher::applyPending() {
    // Null finds the slots blanked during the dispatch; adding refuses null, so no live handler is
    // hit.
    erase(nullptr);
    std::vector<PendingChange> changes;
    // pending_ has to be empty before inserting: isRegistered looks there too, and each addition
    // would find itself and be skipped. A delegate added twice is still inserted once, because the
    // second insert finds the first.
    changes.swap(pending_);
    for (const PendingChange& c : changes) {
        if (c.targeted)
            insertTargeted(static_cast<TargetedTouchDelegate*>(c.delegate), c.priority, c.swallows);
        else
            insertStandard(static_cast<StandardTouchDelegate*>(c.delegate), c.priority);
    }
}

Touch* TouchDispatcher::findTouch(int id) const {
    for (Touch* t : touches_)
        if (t->getId() == id) return t;
    return nullptr;
}

// Takes one event for one finger through the targeted, then the standard delegates. Events
// arriving from inside a callback are ignored, so one walk at a time uses the lists.
void TouchDispatcher::dispatch(TouchPhase phase, int touchId, float x, float y) {
    if (!enabled_ || dispatching_) return;
    Touch* touch = findTouch(touchId);
    if (phase == TouchPhase::Began) {
        if (touch) return;  // a second begin for a finger already down
        touch = new Touch(touchId, Vec2(x, y));
        touches_.push_back(touch);
    } else {
        // A move or end for a finger that never began here, or was already cancelled, is ignored.
        if (!touch) return;
        touch->moveTo(Vec2(x, y));
    }
    // This second reference keeps the touch alive to the end of the function, past the point where
    // the list gives up its own.
    touch->retain();
    dispatching_ = true;

    bool swallowed = false;
    for (size_t i = 0; i < targeted_.size() && !swallowed; ++i) {
        TargetedHandler& h = targeted_[i];
        if (!h.delegate) continue;
        auto claimedIt = std::find(h.claimed.begin(), h.claimed.end(), touch);
        bool claimed = claimedIt != h.claimed.end();
        if (phase == TouchPhase::Began) {
            if (h.delegate->touchBegan(touch)) {
                // The delegate may have removed itself inside touchBegan. Its blank slot then gets
                // no claim, but the accepted touch still counts for swallowing below.
                if (targeted_[i].delegate) targeted_[i].claimed.push_back(touch);
                claimed = true;
            }
        } else if (claimed) {
            // The handler may unregister itself in its callback; the slot stays until after.
            TargetedTouchDelegate* d = h.delegate;
            // The claim ends before the callback, so during touchEnded or touchCancelled the
            // handler no longer holds the touch.
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                h.claimed.erase(claimedIt);
            if (phase == TouchPhase::Moved)
                d->touchMoved(touch);
            else if (phase == TouchPhase::Ended)
                d->touchEnded(touch);
            else
                d->touchCancelled(touch);
        }
        // Swallowing needs a claim: a handler that turned the begin down lets the touch pass to
        // the others in all its phases.
        if (claimed && targeted_[i].swallows) swallowed = true;
    }

    if (!swallowed) {
        TouchSet& set = standardSet_;  // reused: a drag must not allocate every frame
        set.assign(1, touch);
        for (size_t i = 0; i < standard_.size(); ++i) {
            // Read anew for each slot, since an earlier callback may have blanked it.
            StandardTouchDelegate* d = standard_[i].delegate;
            if (!d) continue;
            switch (phase) {
                case TouchPhase::Began:
                    d->touchesBegan(set);
                    break;
                case TouchPhase::Moved:
                    d->touchesMoved(set);
                    break;
                case TouchPhase::Ended:
                    d->touchesEnded(set);
                    break;
                case TouchPhase::Cancelled:
                    d->touchesCancelled(set);
                    break;
            }
        }
    }

    dispatching_ = false;
    applyPending();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // The search finds the touch, because nothing else takes entries out of touches_ and
        // nested dispatches are ignored.
        touches_.erase(std::find(touches_.begin(), touches_.end(), touch));
        // Claims are plain pointers and must not outlive the touch: a later Touch could get the
        // same address and look claimed.
        for (auto& h : targeted_)
            h.claimed.erase(std::remove(h.claimed.begin(), h.claimed.end(), touch),
                            h.claimed.end());
        touch->release();  // the list's reference
    }
    touch->release();
}

void TouchDispatcher::cancelAll() {
    // A copy, because dispatch takes each cancelled touch out of touches_ during the loop.
    std::vector<Touch*> active = touches_;
    for (Touch* t : active) {
        // dispatch moves the touch to the position it is given, so passing its own location leaves
        // it where it was.
        const Vec2 p = t->getLocation();
        dispatch(TouchPhase::Cancelled, t->getId(), p.x, p.y);
    }
}

}  // namespace engine
