/*
 * Runs the scheduler through whole frames of the test fixture and checks on which frames the
 * callbacks arrive. A Counter in the scene notes the director's frame number at each tick, and the
 * tests subtract the number read just before scheduling. The expected values rest on 60 frames to
 * the second, so 0.5 s is 30 frames.
 */
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace {

using enginetest::EngineTest;

class Counter : public engine::Node {
public:
    static Counter* create() {
        auto* c = new Counter();
        c->autorelease();
        return c;
    }
    void tick(float dt) {
        fireFrames.push_back(engine::Director::instance().frameCount());
        lastDt = dt;
    }
    void selfStop(float) {
        ++selfStops;
        // Takes the timer away while the scheduler is still inside its callback.
        unschedule(schedule_selector(Counter::selfStop));
    }
    void update(float) override { ++updates; }
    std::vector<uint64_t> fireFrames;
    float lastDt = 0;
    int selfStops = 0;
    int updates = 0;
};

class SchedulerTest : public EngineTest {
protected:
    Counter* counter() {
        Counter* c = Counter::create();
        scene->addChild(c);
        return c;
    }
};

struct TimerCase {
    float interval;
    unsigned repeat;
    float delay;
    std::vector<uint64_t> expectedFrames;  // counted from the frame after scheduling
};

TEST_F(SchedulerTest, FiresAtDelayThenEveryIntervalWithCarryOver) {
    const TimerCase cases[] = {
        {0.5f, engine::Scheduler::kRepeatForever, 0, {30, 60, 90}},      // no delay: first at I
        {0.5f, engine::Scheduler::kRepeatForever, 1.0f, {60, 90, 120}},  // at D, then every I
        {0.25f, 1, 0, {15, 30}},                                         // repeat 1 = two fires
        {0, 0, 0.1f, {6}},                                               // once after a delay
        {0, engine::Scheduler::kRepeatForever, 0, {1, 2, 3}},            // every frame
    };
    for (const TimerCase& c : cases) {
        Counter* node = counter();
        const uint64_t start = frame();
        node->schedule(schedule_selector(Counter::tick), c.interval, c.repeat, c.delay);
        // The latest fire listed is at frame 120; the rest of the run lets a timer with a finite
        // repeat show a fire too many.
        frames(130);
        // Timers that repeat forever fire more often than their case lists, so only the first
        // fires are compared.
        std::vector<uint64_t> relative;
        for (uint64_t f : node->fireFrames)
            if (relative.size() < c.expectedFrames.size()) relative.push_back(f - start);
        EXPECT_EQ(relative, c.expectedFrames) << "interval " << c.interval << " delay " << c.delay;
        if (c.repeat != engine::Scheduler::kRepeatForever) {
            EXPECT_EQ(node->fireFrames.size(), c.expectedFrames.size());
        }
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, LongRunningTimerDoesNotDrift) {
    Counter* node = counter();
    const uint64_t start = frame();
    node->schedule(schedule_selector(Counter::tick), 0.1f);
    // At 6 frames per fire this gives 1000 fires, the last on frame 6000 exactly. Neither 0.1 nor
    // 1/60 is exact in binary, so rounding errors that added up would shift the last fire.
    frames(6000);  // 100 s
    ASSERT_EQ(node->fireFrames.size(), 1000u);
    EXPECT_EQ(node->fireFrames.back() - start, 6000u);
}

TEST_F(SchedulerTest, SchedulingAgainOnlyReplacesTheInterval) {
    Counter* node = counter();
    const uint64_t start = frame();
    node->schedule(schedule_selector(Counter::tick), 1.0f);
    frames(30);
    // Had the 5 s delay counted, nothing would fire in the next 30 frames; had the repeat of 0
    // counted, there would be one fire and not two.
    node->schedule(schedule_selector(Counter::tick), 0.25f, 0, 5.0f);  // delay and repeat ignored
    frames(30);
    // The accumulated 0.5 s already passes the new interval: it fires at once, then keeps going.
    ASSERT_GE(node->fireFrames.size(), 2u);
    EXPECT_EQ(node->fireFrames[0] - start, 31u);
    EXPECT_EQ(engine::Director::instance().scheduler().timerCount(), 1u);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItself) {
    Counter* node = counter();
    // Interval 0 fires every frame, so a timer that survived its own unschedule would count 5.
    node->schedule(schedule_selector(Counter::selfStop), 0);
    frames(5);
    EXPECT_EQ(node->selfStops, 1);
    EXPECT_FALSE(node->isScheduled(schedule_selector(Counter::selfStop)));
}

TEST_F(SchedulerTest, RemovedNodeStopsItsTimersAndUpdates) {
    Counter* node = counter();
    // Removal drops the scene's hold on the node; this reference keeps its counters readable until
    // the release below.
    node->retain();
    node->schedule(schedule_selector(Counter::tick), 0);
    node->scheduleUpdate();
    frames(2);
    node->removeFromParent();
    const size_t fires = node->fireFrames.size();
    const int updates = node->updates;
    frames(5);
    EXPECT_EQ(node->fireFrames.size(), fires);
    EXPECT_EQ(node->updates, updates);
    node->release();
}

TEST_F(SchedulerTest, PausedNodeKeepsItsTimeUntilResumed) {
    Counter* node = counter();
    const uint64_t start = frame();
    node->schedule(schedule_selector(Counter::tick), 0.5f);
    frames(10);
    node->pauseSchedulerAndActions();
    frames(100);
    EXPECT_TRUE(node->fireFrames.empty());
    node->resumeSchedulerAndActions();
    frames(20);
    ASSERT_EQ(node->fireFrames.size(), 1u);
    // 10 frames before the pause and 20 after it make up the 0.5 s; the 100 paused ones only shift
    // the fire: 10 + 100 + 20 = 130.
    EXPECT_EQ(node->fireFrames[0] - start, 130u);
}

TEST_F(SchedulerTest, FunctionTimersByKey) {
    Counter* node = counter();
    int fires = 0;
    node->schedule([&](float) { ++fires; }, "spawn", 0.5f);
    frames(60);
    node->unschedule("spawn");
    frames(60);
    // Fires at frames 30 and 60; the 60 frames after the unschedule add none.
    EXPECT_EQ(fires, 2);
}

}  // namespace
