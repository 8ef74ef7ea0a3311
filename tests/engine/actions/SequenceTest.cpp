#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace {

using namespace engine;
using enginetest::ActionTest;

// Composite actions written as text: "d0.5" a delay, "m" a frame marker, "( ... )" a nested
// sequence, "r3( ... )" a repeat.
class Script {
public:
    Script(std::string_view text, std::function<FiniteTimeAction*()> marker)
        : text_(text), marker_(std::move(marker)) {}
    FiniteTimeAction* parse() { return Sequence::create(list()); }

private:
    std::vector<FiniteTimeAction*> list() {
        std::vector<FiniteTimeAction*> items;
        for (;;) {
            while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
            if (pos_ >= text_.size() || text_[pos_] == ')') {
                ++pos_;
                return items;
            }
            const char c = text_[pos_++];
            if (c == 'm') {
                items.push_back(marker_());
            } else if (c == '(') {
                items.push_back(Sequence::create(list()));
            } else {
                const size_t end = text_.find_first_of(" ()", pos_);
                const float value = std::stof(std::string(text_.substr(pos_, end - pos_)));
                pos_ = end;
                if (c == 'd') {
                    items.push_back(DelayTime::create(value));
                } else {  // 'r': repeat the group that follows
                    ++pos_;
                    items.push_back(Repeat::create(Sequence::create(list()), unsigned(value)));
                }
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    std::function<FiniteTimeAction*()> marker_;
};

struct TimingCase {
    const char* script;
    std::vector<uint64_t> markers;  // frame each marker fires in
    uint64_t doneFrame;             // frame the whole action completes in
};

// Frames of 1/60 s; an action run before frame 1 is first stepped in frame 1. Where a child's
// end falls between frames, the left-over goes on, so a chain ends on the frame its total
// duration reaches, not later.
const TimingCase kTimings[] = {
    {"d1", {}, 60},
    {"d0.5 d0.5", {}, 60},
    {"d0.11 d0.11 d0.11", {}, 20},  // 19.8 frames; dropping the carry-over would take 21
    {"d0.01 d0.01 d0.01 d0.01 d0.01 d0.01 d0.01 d0.01 d0.01 d0.01", {}, 6},
    {"(d0.25 d0.25) d0.5", {}, 60},
    {"m m d0.05", {1, 1}, 3},  // instants at the start: first step
    {"d0.5 m d0.5 m", {30, 60}, 60},
    {"d0.1 m d0.001 m m", {6, 7, 7}, 7},  // several in one step
    {"d0.005 m d0.005 m d0.005 m d0.005 m", {1, 1, 1, 2}, 2},
    {"d0.25 (m d0.25 m)", {15, 30}, 30},  // nested
    {"r4(d0.05 m)", {3, 6, 9, 12}, 12},   // an instant fires once per round
    {"r3(m)", {1, 1, 1}, 1},
    {"r3(d0.11)", {}, 20},
    {"r100(d0.007)", {}, 42},  // many rounds shorter than a frame
    {"r2(d0.3 m) d0.1 m", {18, 36, 42}, 42},
};

TEST_F(ActionTest, CompositesCarryLeftOverTimeAndFireInstantsInTheirFrame) {
    for (const TimingCase& c : kTimings) {
        SCOPED_TRACE(c.script);
        Director::instance().reset();
        SetUp();
        Script script(c.script, [this] { return marker(); });
        node->runAction(script.parse());
        EXPECT_EQ(runUntilIdle(node, 1000), c.doneFrame);
        EXPECT_EQ(fired, c.markers);
    }
}

TEST_F(ActionTest, OneSecondMoveCompletesOnItsSixtiethFrameExactlyOnTarget) {
    node->setPosition(10, 20);
    node->runAction(MoveTo::create(1, {110, -80}));
    frames(59);
    ASSERT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_LT(node->getPositionX(), 110);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(110, -80));
}

TEST_F(ActionTest, ActionRunDuringAFrameIsFirstSteppedInTheNext) {
    // Run from inside frame 1 (by a callback); a 1 s move then ends in frame 61.
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(1, {60, 0})); }));
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    EXPECT_EQ(runUntilIdle(node), 61u);
}

struct RoundCase {
    float childDuration;
    int childrenPerRound;
    int framesNum, framesDen;  // frames per round as a fraction
};

TEST_F(ActionTest, RepeatForeverRoundsStayOnTheirGridForAThousandRounds) {
    const RoundCase cases[] = {{1.0f / 3, 3, 60, 1}, {0.11f, 3, 99, 5}, {0.07f, 2, 42, 5}};
    constexpr int kRounds = 1000;
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.childDuration);
        Director::instance().reset();
        SetUp();
        std::vector<FiniteTimeAction*> round;
        for (int i = 0; i < c.childrenPerRound; ++i)
            round.push_back(MoveBy::create(c.childDuration, {1, 0}));
        round.push_back(marker());
        node->runAction(RepeatForever::create(Sequence::create(round)));
        frames(kRounds * c.framesNum / c.framesDen);
        ASSERT_EQ(fired.size(), size_t(kRounds));
        for (int k = 1; k <= kRounds; ++k) {
            // Round k ends on the first frame at or past k rounds of time.
            const uint64_t expected = uint64_t((k * c.framesNum + c.framesDen - 1) / c.framesDen);
            ASSERT_EQ(fired[k - 1], expected) << "round " << k;
        }
        EXPECT_NEAR(node->getPositionX(), kRounds * c.childrenPerRound, 0.05);
    }
}

TEST_F(ActionTest, SpawnEndsEachChildAtItsOwnEndAndFinishesWithTheLongest) {
    node->runAction(Spawn::create({MoveTo::create(1, {300, 0}), FadeTo::create(0.5f, 0),
                                   Sequence::create({DelayTime::create(0.25f), marker()})}));
    frames(29);
    EXPECT_GT(node->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(fired, std::vector<uint64_t>{15});
    EXPECT_EQ(runUntilIdle(node), 60u);
    EXPECT_EQ(node->getPosition(), Vec2(300, 0));
}

TEST_F(ActionTest, RepeatStartsEachRoundFromWhereTheLastEnded) {
    node->runAction(Repeat::create(MoveBy::create(0.25f, {10, 5}), 4));
    EXPECT_EQ(runUntilIdle(node), 60u);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-4);
}

TEST_F(ActionTest, EasedSequenceReachesItsEndExactly) {
    node->runAction(EaseInOut::create(
        Sequence::create({MoveTo::create(0.5f, {50, 0}), MoveTo::create(0.5f, {50, 70})}), 2));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(runUntilIdle(node), 60u);
    EXPECT_EQ(node->getPosition(), Vec2(50, 70));
}

}  // namespace
