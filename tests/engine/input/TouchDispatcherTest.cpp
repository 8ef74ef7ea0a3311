/*
 * Feeds touches by hand into a TouchDispatcher and checks who hears of them, and in which order.
 * The delegates add lines to a Log shared within the test, so the order of lines is the order of
 * calls. A targeted delegate that returns true from touchBegan claims the touch and gets its later
 * phases; if it was registered as swallowing, the claim also hides the touch from those after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace {

using engine::TouchPhase;

struct Log {
    std::vector<std::string> lines;
};

class Targeted : public engine::TargetedTouchDelegate {
public:
    Targeted(Log& log, std::string name, bool claims)
        : log_(log), name_(std::move(name)), claims_(claims) {}
    bool touchBegan(engine::Touch*) override {
        log_.lines.push_back(name_ + " began");
        return claims_;
    }
    void touchMoved(engine::Touch*) override { log_.lines.push_back(name_ + " moved"); }
    void touchEnded(engine::Touch*) override { log_.lines.push_back(name_ + " ended"); }
    void touchCancelled(engine::Touch*) override { log_.lines.push_back(name_ + " cancelled"); }

private:
    Log& log_;
    std::string name_;
    // What touchBegan returns. After false, the delegate hears nothing more of that touch.
    bool claims_;
};

class Standard : public engine::StandardTouchDelegate {
public:
    explicit Standard(Log& log) : log_(log) {}
    void touchesBegan(const engine::TouchSet&) override { log_.lines.push_back("layer began"); }
    void touchesEnded(const engine::TouchSet&) override { log_.lines.push_back("layer ended"); }

private:
    Log& log_;
};

void tap(engine::TouchDispatcher& d) {
    // Both phases carry the id 1, which ties the end to the touch that began.
    d.dispatch(TouchPhase::Began, 1, 10, 10);
    d.dispatch(TouchPhase::Ended, 1, 10, 10);
}

TEST(TouchDispatcherTest, LowerPriorityFirstAndSwallowedTouchesSkipTheRest) {
    Log log;
    engine::TouchDispatcher d;
    Targeted menu(log, "menu", true), scroller(log, "scroller", false);
    Standard layer(log);
    d.addStandardDelegate(&layer, 0);
    d.addTargetedDelegate(&menu, -128, true);
    // Registered last but asked first, as -150 comes before -128. It doesn't claim, so the menu is
    // asked next and swallows the touch; the layer at 0 hears nothing, and the scroller gets no
    // end.
    d.addTargetedDelegate(&scroller, -150, false);
    tap(d);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"scroller began", "menu began", "menu ended"}));
}

TEST(TouchDispatcherTest, NonSwallowingClaimLetsLayersSeeTheTouch) {
    Log log;
    engine::TouchDispatcher d;
    Targeted watcher(log, "watcher", true);
    Standard layer(log);
    d.addStandardDelegate(&layer, 0);
    // The false lets the claimed touch travel on, so the watcher and the layer both hear the
    // beginning and the end.
    d.addTargetedDelegate(&watcher, 0, false);
    tap(d);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"watcher began", "layer began", "watcher ended",
                                                   "layer ended"}));
}

TEST(TouchDispatcherTest, AmongEqualPrioritiesTheLastRegisteredIsAskedFirst) {
    Log log;
    engine::TouchDispatcher d;
    Targeted help(log, "help", true), play(log, "play", true);
    d.addTargetedDelegate(&help, -128, true);
    // play claims and swallows the touch, so help isn't even asked.
    d.addTargetedDelegate(&play, -128, true);
    tap(d);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"play began", "play ended"}));
}

class SelfRemoving : public engine::TargetedTouchDelegate {
public:
    SelfRemoving(engine::TouchDispatcher& d, Log& log) : d_(d), log_(log) {}
    bool touchBegan(engine::Touch*) override { return true; }
    void touchEnded(engine::Touch*) override {
        log_.lines.push_back("removing");
        // The dispatcher is still delivering this touch when its delegate leaves, so it has to
        // bear a change to its list in the middle of a dispatch.
        d_.removeDelegate(this);
    }

private:
    engine::TouchDispatcher& d_;
    Log& log_;
};

TEST(TouchDispatcherTest, HandlerMayUnregisterDuringItsOwnCallback) {
    Log log;
    engine::TouchDispatcher d;
    SelfRemoving self(d, log);
    d.addTargetedDelegate(&self, 0, true);
    tap(d);
    // The second tap finds no delegate, so "removing" is logged only once.
    tap(d);
    EXPECT_EQ(log.lines, std::vector<std::string>{"removing"});
    EXPECT_FALSE(d.isRegistered(&self));
}

TEST(TouchDispatcherTest, CancelAllEndsTouchesInProgress) {
    Log log;
    engine::TouchDispatcher d;
    Targeted menu(log, "menu", true);
    d.addTargetedDelegate(&menu, 0, true);
    d.dispatch(TouchPhase::Began, 3, 1, 1);
    // The delegate is told of the cancel and touch 3 is forgotten, so the end that follows matches
    // no active touch.
    d.cancelAll();
    d.dispatch(TouchPhase::Ended, 3, 1, 1);  // already gone: ignored
    EXPECT_EQ(log.lines, (std::vector<std::string>{"menu began", "menu cancelled"}));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

}  // namespace
