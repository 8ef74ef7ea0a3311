/*
 * Plays the sorting game through queued touches and stepped frames, then reads back positions,
 * tags, score, sounds and the end board. Every random choice is made predictable: a seed is
 * searched that draws the wanted case, and the draws after it are recorded, so the kind of each
 * new object can be worked out beforehand. The gesture helpers start from the place of the lowest
 * object in the column, and a scoring wait follows them, because a drop takes several frames to
 * count. Tests that loop over rows reset the director at the end of each round, so the next round
 * begins with a new game.
 */
#include "minigames/SortTheTool.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"

namespace {

using minigametest::MiniGameTest;

// Boxes that have not come yet and the cross before its first use stand here, so comparing with
// this point tells whether something has been brought on.
const engine::Vec2 kParked{1000000, 1000000};
// The lowest of the six column places, slot 5. An object can be sorted only while it stands here.
const engine::Vec2 kActivePlace{381, 250};
// Indexed by kind minus one, since kinds run from 1 to 4: kind 3 shows kPictures[2].
const char* const kPictures[] = {"AppleGreen-sheet-ipad.png", "Banana-sheet-ipad.png",
                                 "BarChocolate-sheet-ipad.png", "Bread-sheet-ipad.png"};

// One row of expected values for a drawn case. `boxes` and `order` are kept apart because they can
// differ: the last row places boxes 2, 3 but draws from 3, 2, so with two boxes a draw of 0 gives
// kind 3, not 2.
struct CaseRow {
    // Kinds from the top slot down to the active one. Each row uses just the kinds of its first
    // two boxes, as no other box stands at the start.
    int start[6];
    int boxes[4];  // kinds in L1, R1, L2, R2
    // Indexed by a draw modulo the number of boxes shown. Its first two and first three entries
    // are the same kinds as those of `boxes`, so a draw cannot pick a kind whose box is still
    // parked.
    int order[4];
};
// Cases count from 1, so case c is row c - 1.
const CaseRow kCases[] = {
    {{1, 2, 2, 1, 2, 1}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    {{3, 2, 2, 3, 2, 3}, {2, 3, 1, 4}, {2, 3, 1, 4}},
    {{1, 4, 4, 1, 4, 1}, {1, 4, 2, 3}, {1, 4, 2, 3}},
    {{2, 4, 4, 2, 4, 2}, {2, 4, 1, 3}, {2, 4, 1, 3}},
    {{1, 4, 4, 1, 4, 1}, {4, 1, 3, 2}, {4, 1, 3, 2}},
    {{3, 2, 2, 3, 2, 3}, {2, 3, 4, 1}, {3, 2, 4, 1}},
};
// In the order of CaseRow::boxes: the two lower places at y 260 are filled from the start, the two
// upper ones at y 500 later.
const engine::Vec2 kBoxSlots[] = {{164, 260}, {604, 260}, {164, 500}, {604, 500}};

// The first seed whose first draw picks that case.
uint64_t seedFor(int pairCase) {
    // There is no upper limit, so `pairCase` must lie in 1 to 6 or the search does not end. A
    // first draw of 8 gives 8 % 6 + 1 = case 3.
    for (uint64_t seed = 1;; ++seed) {
        engine::seedRandom(seed);
        if (int(engine::arc4random() % 6) + 1 == pairCase) return seed;
    }
}

class SortTheToolTest : public MiniGameTest {
protected:
    /// Past the help screen (as on a replay), the case drawn. `draws` gets the draws that
    /// follow the case's, in order.
    SortTheTool* ready(int pairCase, std::vector<uint32_t>* draws = nullptr) {
        // The search leaves the generator one draw past the seed, which is why it is seeded again
        // before each use below.
        const uint64_t seed = seedFor(pairCase);
        if (draws) {
            // A rehearsal of the game's own stream: the first draw, which picks the case, is
            // thrown away, so draws[0] is the one used for the first new object.
            engine::seedRandom(seed);
            engine::arc4random();
            // Tests index this list by the number of sorts, so a test must stay below 200 sorts.
            for (int i = 0; i < 200; ++i) draws->push_back(engine::arc4random());
        }
        // Seeding again undoes the rehearsal; without it the game would draw from further along
        // the stream and get another case.
        engine::seedRandom(seed);
        // A global flag that pressing Play also sets. It has to be set before the game starts, or
        // the help screen would wait for a tap.
        SortTheTool_HelpOnce = 1;
        SortTheTool* game = start<SortTheTool>(ScreenId::SortTheTool);
        // Case 0 means that nothing has been drawn yet. The extra frame is stepped only then, so
        // the later timings start close to the draw.
        if (game && game->pairCase() == 0) frames(1);
        return game;
    }

    /// Down at `from`, one move to `to`, up there, a frame after each.
    static void stroke(engine::Vec2 from, engine::Vec2 to) {
        // The frame after each phase lets the game handle it before the next is queued, as in a
        // real drag.
        queue(engine::TouchPhase::Began, from.x, from.y);
        frames(1);
        queue(engine::TouchPhase::Moved, to.x, to.y);
        frames(1);
        queue(engine::TouchPhase::Ended, to.x, to.y);
        frames(1);
    }
    /// One drag on the active place: down, one move by (dx, dy), up.
    static void swipe(float dx, float dy = 0) {
        queue(engine::TouchPhase::Began, kActivePlace.x, kActivePlace.y);
        frames(1);
        queue(engine::TouchPhase::Moved, kActivePlace.x + dx, kActivePlace.y + dy);
        frames(1);
        queue(engine::TouchPhase::Ended, kActivePlace.x + dx, kActivePlace.y + dy);
        frames(1);
    }
    /// Towards the box of the active object's kind (or away from it).
    static void swipeActive(SortTheTool* game, bool correct = true) {
        // The tag is the kind, and 384 lies between the box columns at x 164 and 604. The kind's
        // box must already stand, since a parked one would count as being on the right.
        const int kind = game->object(game->activeIndex())->getTag();
        const bool left = game->box(kind)->getPositionX() < 384;
        // Equal flags mean left: a left box sorted correctly and a right box missed on purpose
        // both give -50, the other two pairings give +50.
        swipe(left == correct ? -50.0f : 50.0f);
    }
    /// Runs frames until the score changes (at most `limit` frames); whether it did.
    static bool untilScored(SortTheTool* game, int limit = 60) {
        // Call this before the score can have changed, because the value read here is what it
        // compares with. It returns on the very frame of the change, so checks after it see the
        // state at scoring.
        const int before = game->score();
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (game->score() != before) return true;
        }
        return false;
    }
};

TEST_F(SortTheToolTest, PlayBuildsBoxesColumnCrossAndPulsingPanel) {
    SortTheTool* game = start<SortTheTool>(ScreenId::SortTheTool);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->frame().tutorialMenu()->isVisible());
    EXPECT_EQ(game->object(0), nullptr) << "nothing of the game before Play";
    EXPECT_EQ(game->pairCase(), 0);

    tapAt(384, 160);
    frames(1);  // `randomBox` runs the frame after Play
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
    EXPECT_FALSE(game->frame().tutorialMenu()->isVisible());
    EXPECT_FALSE(game->frame().helpLabel(0)->isVisible());
    EXPECT_FALSE(game->frame().helpLabel(1)->isVisible());
    EXPECT_TRUE(game->frame().homeMenu()->isVisible());
    EXPECT_EQ(SortTheTool_HelpOnce, 1);
    EXPECT_GE(game->pairCase(), 1);
    EXPECT_LE(game->pairCase(), 6);

    // Six places 200 apart from the top down; the last is where objects are sorted.
    const float kSlotY[] = {1250, 1050, 850, 650, 450, 250};
    for (int i = 0; i < SortTheTool::kObjectCount; ++i) {
        SCOPED_TRACE(i);
        OVKImage* object = game->object(i);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getPosition(), engine::Vec2(381, kSlotY[i]));
        EXPECT_EQ(object->getZOrder(), 3);
        EXPECT_EQ(object->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // Objects and slots share their numbers only at the start. Each sort shifts the mapping by
        // one.
        EXPECT_EQ(game->objectInSlot(i), i);
    }
    EXPECT_EQ(game->activeIndex(), 5);
    // Kind 2 lies one layer below the other boxes, and all four lie below the objects at 3.
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(game->box(kind)->getZOrder(), kind == 2 ? 1 : 2) << kind;
    ASSERT_NE(game->cross(), nullptr);
    EXPECT_EQ(game->cross()->getPosition(), kParked);
    EXPECT_EQ(game->cross()->getZOrder(), 7);

    OVKImage* panel = game->entryPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(380.055725f, 252.433945f));
    EXPECT_EQ(panel->getZOrder(), 2);
    // Play was pressed one frame before the panel's first step.
    seconds(0.5);
    // One pulse lasts a second: up by five percent in the first half, back in the second. The
    // tolerance absorbs the frame by which the panel started late.
    EXPECT_NEAR(panel->getScaleX(), 1.05f, 0.01f);
    EXPECT_NEAR(panel->getScaleY(), 1.05f, 0.01f);
    seconds(0.5);
    EXPECT_NEAR(panel->getScaleX(), 1.0f, 0.01f);
}

TEST_F(SortTheToolTest, EachCaseStartsItsColumnAndItsFirstTwoBoxes) {
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(testing::Message() << "case " << c);
        const CaseRow& row = kCases[c - 1];
        SortTheTool* game = ready(c);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->pairCase(), c);
        EXPECT_EQ(game->boxesShown(), 2);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(game->object(i)->getTag(), row.start[i]) << i;
            EXPECT_EQ(game->object(i)->imageName(), kPictures[row.start[i] - 1]) << i;
        }
        // Compared by place, not by kind: the first two entries of the row stand at lower left and
        // lower right, the other two wait off screen.
        EXPECT_EQ(game->box(row.boxes[0])->getPosition(), kBoxSlots[0]);
        EXPECT_EQ(game->box(row.boxes[1])->getPosition(), kBoxSlots[1]);
        EXPECT_EQ(game->box(row.boxes[2])->getPosition(), kParked);
        EXPECT_EQ(game->box(row.boxes[3])->getPosition(), kParked);
        engine::Director::instance().reset();
    }
}

TEST_F(SortTheToolTest, ThirdBoxComesAfterTenSecondsAndTheFourthFiveLater) {
    // Case 3 lists its boxes as 1, 4, 2, 3, so kind 2 is the third box to come and kind 3 the
    // fourth.
    SortTheTool* game = ready(3);
    ASSERT_NE(game, nullptr);
    seconds(9.9);
    EXPECT_EQ(game->box(2)->getPosition(), kParked);
    EXPECT_EQ(game->boxesShown(), 2);
    seconds(0.2);
    EXPECT_EQ(game->box(2)->getPosition(), kBoxSlots[2]);
    EXPECT_EQ(game->boxesShown(), 3);
    // The waits add up to 14.8 s here and 15.0 s after the next one, on either side of the fourth
    // box.
    seconds(4.7);
    EXPECT_EQ(game->box(3)->getPosition(), kParked);
    seconds(0.2);
    EXPECT_EQ(game->box(3)->getPosition(), kBoxSlots[3]);
    EXPECT_EQ(game->boxesShown(), 4);
}

TEST_F(SortTheToolTest, CorrectSwipeDropsIntoTheBoxScoresAndMovesTheColumnDown) {
    std::vector<uint32_t> draws;
    SortTheTool* game = ready(1, &draws);
    ASSERT_NE(game, nullptr);
    // Kept as a pointer because the same node is used again: after the drop it returns to the top
    // of the column as a new object.
    OVKImage* sorted = game->object(5);
    ASSERT_EQ(sorted->getTag(), 1);  // box1 stands in the lower left
    events.effects.clear();
    swipe(-50);
    EXPECT_FALSE(game->isTouching());
    EXPECT_EQ(events.effectsOf("swipe object.ogg"), 1u);
    seconds(0.3);
    // The drop point is not the box's own place (164, 260) but 10 to the left and 40 below it. The
    // object has shrunk away there before the point is counted.
    EXPECT_EQ(sorted->getPosition(), engine::Vec2(154, 220));
    EXPECT_FLOAT_EQ(sorted->getScale(), 0);
    EXPECT_EQ(game->score(), 0);

    ASSERT_TRUE(untilScored(game));
    EXPECT_EQ(events.effectsOf("perfect box.ogg"), 1u);
    EXPECT_EQ(game->frame().scoreLabel()->getString(), "1");
    EXPECT_EQ(sorted->getPosition(), engine::Vec2(381, 1250));
    EXPECT_FLOAT_EQ(sorted->getScale(), 1);
    EXPECT_EQ(game->activeIndex(), 4);
    // Two boxes stand, so the draw is taken modulo 2: in case 1 an even draw gives kind 1 and an
    // odd one kind 2.
    const int newKind = kCases[0].order[draws[0] % 2];
    EXPECT_EQ(sorted->getTag(), newKind);
    EXPECT_EQ(sorted->imageName(), kPictures[newKind - 1]);
    // Time for the remaining five objects to slide one place down.
    seconds(0.1);
    const float kSlotY[] = {1050, 850, 650, 450, 250};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(game->object(i)->getPosition(), engine::Vec2(381, kSlotY[i])) << i;
    // After one sort, slot 5 holds object 4 and object 5 has gone round to slot 0.
    EXPECT_EQ(game->objectInSlot(5), 4);
    EXPECT_EQ(game->objectInSlot(0), 5);
}

// The drop point belongs to a kind and a side together, not to a fixed offset: box 1 takes (-10,
// -40) on the left but (0, -40) on the right, so each pairing needs its own row.
struct DropCase {
    int pairCase, kind;
    engine::Vec2 drop;
};
// Every kind from either half, once all four boxes stand.
const DropCase kDropCases[] = {
    {1, 1, {154, 220}},  // box1 lower left
    {5, 1, {604, 220}},  // box1 lower right
    {2, 2, {164, 240}},  // box2 lower left
    {1, 2, {624, 240}},  // box2 lower right
    {1, 3, {164, 480}},  // box3 upper left
    {2, 3, {604, 220}},  // box3 lower right
    {5, 4, {164, 240}},  // box4 lower left
    {1, 4, {614, 480}},  // box4 upper right
};

TEST_F(SortTheToolTest, EachKindDropsAtItsBoxsPointForItsHalf) {
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(testing::Message() << "case " << c.pairCase << " kind " << c.kind);
        SortTheTool* game = ready(c.pairCase);
        ASSERT_NE(game, nullptr);
        // Past the 15 s at which the fourth box comes, since the rows also use boxes in the upper
        // places.
        seconds(15.1);
        ASSERT_EQ(game->boxesShown(), 4);
        OVKImage* object = game->object(game->activeIndex());
        // Changing the tag gives the object the wanted kind without waiting for a draw. It must
        // come before the swipe, whose direction is read from the tag.
        object->setTag(c.kind);
        swipeActive(game);
        seconds(0.3);
        EXPECT_EQ(object->getPosition(), c.drop);
        EXPECT_TRUE(untilScored(game));
        engine::Director::instance().reset();
    }
}

TEST_F(SortTheToolTest, WrongSwipeShowsTheCrossEachTimeAndTheObjectCanStillBeSorted) {
    SortTheTool* game = ready(1);
    ASSERT_NE(game, nullptr);
    OVKImage* cross = game->cross();
    events.effects.clear();
    // One drag: first the wrong way (box1 is on the left), then back past the start.
    queue(engine::TouchPhase::Began, 381, 250);
    frames(1);
    queue(engine::TouchPhase::Moved, 431, 250);
    frames(1);
    // The cross appears in the same frame as the wrong move, while its sound follows within 0.2 s,
    // so the two are checked at different times.
    EXPECT_EQ(cross->getPosition(), kActivePlace);
    EXPECT_EQ(cross->getOpacity(), 255);
    EXPECT_TRUE(game->isTouching());
    EXPECT_EQ(events.effectsOf("swipe wrong.ogg"), 0u);
    seconds(0.2);
    EXPECT_EQ(events.effectsOf("swipe wrong.ogg"), 1u);
    seconds(0.2);
    EXPECT_EQ(cross->getOpacity(), 0);
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(game->object(5)->getPosition(), kActivePlace) << "the object stays";

    // 340 is left of the start at 381, so the same touch now counts as a swipe towards box 1.
    queue(engine::TouchPhase::Moved, 340, 250);
    frames(1);
    queue(engine::TouchPhase::Ended, 340, 250);
    frames(1);
    EXPECT_TRUE(untilScored(game));
    // Two sounds for one drag: the wrong move made the first, the correct one the second.
    EXPECT_EQ(events.effectsOf("swipe object.ogg"), 2u);

    // The next object the wrong way: the faded cross shows again at once.
    seconds(0.2);
    swipeActive(game, false);
    EXPECT_EQ(cross->getPosition(), kActivePlace);
    EXPECT_EQ(cross->getOpacity(), 255);
    seconds(0.2);
    // The list was not cleared in between, so this counts both wrong swipes.
    EXPECT_EQ(events.effectsOf("swipe wrong.ogg"), 2u);
}

struct StillMove {
    const char* what;
    float dx, dy;
};
// The sideways part decides alone: 60 points up or down have no sideways part and count as little
// as 0.09.
const StillMove kStillMoves[] = {
    {"a hair to the right", 0.09f, 0},
    {"a hair to the left", -0.09f, 0},
    {"straight up", 0, 60},
    {"straight down", 0, -60},
};

TEST_F(SortTheToolTest, MovesUnderATenthOfAPointSidewaysOnlySound) {
    for (const StillMove& m : kStillMoves) {
        SCOPED_TRACE(m.what);
        SortTheTool* game = ready(1);
        ASSERT_NE(game, nullptr);
        events.effects.clear();
        swipe(m.dx, m.dy);
        seconds(0.5);
        EXPECT_EQ(events.effectsOf("swipe object.ogg"), 1u);
        EXPECT_EQ(events.effectsOf("swipe wrong.ogg"), 0u);
        // Still parked means the cross was not shown at all, which a check of its opacity could
        // not tell from one that had faded.
        EXPECT_EQ(game->cross()->getPosition(), kParked);
        EXPECT_EQ(game->score(), 0);
        EXPECT_FALSE(game->isTouching()) << "the swipe ends with its touch";
        engine::Director::instance().reset();
    }
}

// A swipe that went nowhere ends with its touch, lifted or cancelled: a later touch begun
// beside the object and moved onto it does not sort it.
TEST_F(SortTheToolTest, ASwipeEndsWithItsTouchLiftedOrCancelled) {
    // Both endings must clear the swipe. If one left it active, the stroke below would move onto
    // the object to the left, towards box 1, and score.
    for (const engine::TouchPhase ending :
         {engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
        SortTheTool* game = ready(1);
        ASSERT_NE(game, nullptr);
        queue(engine::TouchPhase::Began, kActivePlace.x, kActivePlace.y);
        frames(1);
        queue(ending, kActivePlace.x, kActivePlace.y);
        frames(1);
        EXPECT_FALSE(game->isTouching());
        stroke({600, 600}, {340, 250});
        seconds(0.5);
        EXPECT_EQ(game->score(), 0);
        engine::Director::instance().reset();
    }
}

TEST_F(SortTheToolTest, OnlyADragBegunOnTheActiveObjectAndStillOnItCounts) {
    SortTheTool* game = ready(1);
    ASSERT_NE(game, nullptr);
    events.effects.clear();
    stroke({600, 600}, {340, 250});  // begun beside it, moved onto it
    // y 450 is the place of slot 4, one above the active object.
    stroke({381, 450}, {340, 250});  // begun on the object above the active one
    EXPECT_FALSE(game->isTouching());
    // The direction is right for box 1, but the point lies 231 away from the object's centre, and
    // being off the object cancels even the swipe sound.
    stroke({381, 250}, {150, 250});  // begun on it, moved off it at once
    seconds(0.5);
    EXPECT_EQ(events.effects.size(), 0u);
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(game->activeIndex(), 5);
}

// Each new object's kind is the case's order entry (draw mod boxes shown); the column only
// ever holds kinds whose box stands.
TEST_F(SortTheToolTest, NewKindsComeFromTheBoxesShown) {
    // Case 1 has the same list for boxes and order, case 6 does not, so mixing up the two lists
    // would fail here.
    for (int c : {1, 6}) {
        SCOPED_TRACE(testing::Message() << "case " << c);
        const CaseRow& row = kCases[c - 1];
        std::vector<uint32_t> draws;
        SortTheTool* game = ready(c, &draws);
        ASSERT_NE(game, nullptr);
        int sorts = 0;
        // Both conditions must be met, so new kinds are drawn with two, three and four boxes
        // standing.
        while (game->boxesShown() < 4 || sorts < 40) {
            // Read before the swipe, because scoring moves the active index on while this object
            // receives the new kind.
            const int sorted = game->activeIndex();
            swipeActive(game);
            ASSERT_TRUE(untilScored(game)) << "sort " << sorts;
            const int shown = game->boxesShown();
            // In case 6 with three boxes, a draw of 7 gives 7 % 3 = 1, and order[1] is kind 2.
            // Each sort uses one draw, so the sort count is also the index into `draws`.
            EXPECT_EQ(game->object(sorted)->getTag(), row.order[draws[sorts] % shown])
                << "sort " << sorts;
            ++sorts;
            // The column has to settle first, so that the next swipe begins on an object at the
            // active place.
            seconds(0.15);
            for (int i = 0; i < 6; ++i) {
                const int kind = game->object(i)->getTag();
                EXPECT_NE(game->box(kind)->getPosition(), kParked) << "kind " << kind;
            }
        }
        EXPECT_EQ(game->score(), sorts);
        engine::Director::instance().reset();
    }
}

// `best` is the value expected in the settings afterwards, and `bestWrites` how often the key is
// written at the end. A score equal to the stored best is written, a lower one is not.
struct EndCase {
    int storedBest, sorts, best;
    size_t bestWrites;
};
const EndCase kEnds[] = {
    {0, 2, 2, 1},
    {2, 2, 2, 1},  // equal: written again
    {5, 2, 5, 0},
};

TEST_F(SortTheToolTest, SixtySecondsEndWithTheBoardAndTheBestScore) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(testing::Message() << "stored " << c.storedBest);
        // Stored before the game starts, so that it plays against this best score.
        engine::Settings::instance().setInteger("Best_SortTheTool", c.storedBest);
        SortTheTool* game = ready(2);
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < c.sorts; ++i) {
            swipeActive(game);
            ASSERT_TRUE(untilScored(game));
            seconds(0.15);
        }
        // Clears what the setting and the sorts have recorded, so only the writes and sounds of
        // the end are counted.
        events.effects.clear();
        events.stores.clear();
        // Waits for the label, since the sorts took a varying part of the minute. The 3700 frames,
        // somewhat over 61 s, just keep a stopped countdown from hanging the test.
        for (int i = 0; i < 3700 && game->frame().secondsLabel()->getString() != "0"; ++i)
            frames(1);
        EXPECT_EQ(game->frame().secondsLabel()->getString(), "0");
        // Zero is shown for one more second; the game ends with the next tick, so a touch can
        // still begin here.
        EXPECT_FALSE(game->frame().isGameOver());
        // A finger put down on the object before the end, moved both ways after it.
        queue(engine::TouchPhase::Began, 381, 250);
        frames(1);
        EXPECT_TRUE(game->isTouching());
        seconds(1.0);
        EXPECT_TRUE(game->frame().isGameOver());
        EXPECT_EQ(events.effectsOf("level complete.ogg"), 1u);
        EXPECT_EQ(events.storesOf("Best_SortTheTool"), c.bestWrites);
        EXPECT_EQ(engine::Settings::instance().getInteger("Best_SortTheTool"), c.best);
        events.effects.clear();
        // 50 to the left and then 50 to the right of the start: whichever side the box is on, one
        // move is correct and the other wrong, and neither may have an effect.
        for (float x : {331.0f, 431.0f}) {
            queue(engine::TouchPhase::Moved, x, 250);
            frames(1);
        }
        queue(engine::TouchPhase::Ended, 431, 250);
        seconds(0.5);
        EXPECT_EQ(game->cross()->getPosition(), kParked);
        EXPECT_EQ(game->score(), c.sorts) << "nothing scores after the end";
        EXPECT_EQ(events.effectsOf("swipe object.ogg"), 0u);
        EXPECT_FLOAT_EQ(game->frame().boardNode(MiniGameFrame::kBoardReplay)->getScale(), 1);
        // boardNode gives a plain node, so this cast is valid only for the board's text entries.
        auto label = [&](MiniGameFrame::BoardNode n) {
            return static_cast<engine::Label*>(game->frame().boardNode(n))->getString();
        };
        EXPECT_EQ(label(MiniGameFrame::kBoardScoreValue), std::to_string(c.sorts));
        EXPECT_EQ(label(MiniGameFrame::kBoardBestValue), std::to_string(c.best));
        engine::Director::instance().reset();
    }
}

TEST_F(SortTheToolTest, ReplayFromTheBoardStartsAtOnceWithoutHelp) {
    SortTheTool* game = ready(4);
    ASSERT_NE(game, nullptr);
    // The end comes one tick after zero, at about 61 s.
    seconds(61.1);
    ASSERT_TRUE(game->frame().isGameOver());
    events.effects.clear();
    tapAt(384, 620);  // on the board, not on its images
    EXPECT_EQ(running<SortTheTool>(), game);
    tapAt(500, 400);
    frames(2);
    SortTheTool* again = running<SortTheTool>();
    ASSERT_NE(again, nullptr);
    // The old pointer is merely compared; its scene has been replaced and must not be used any
    // more.
    EXPECT_NE(again, game);
    // One sound for two taps: the tap beside the images made none.
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
    EXPECT_FALSE(again->frame().tutorialMenu()->isVisible());
    EXPECT_NE(again->object(5), nullptr);
    EXPECT_GE(again->pairCase(), 1);
}

}  // namespace
