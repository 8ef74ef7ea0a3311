/*
 * Checks the chimney mini game: its score bands, scene, clock, taps, bubbles, level changes and
 * ways out. What a chimney throws is random, so the fixture looks for a seed whose replayed draws
 * give the wanted type and bubble, seeds the generator with it and lets the game make the throw.
 * This works as long as `nextThrow` takes the same draws in the same order as the game. The band
 * tests need no scene, while the fixture starts a new game for each test and reads sounds and
 * stored values from `events`.
 */
#include "minigames/Teddy_Attack.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"
#include "minigames/TeddyAttackBand.h"

namespace {

using minigametest::MiniGameTest;

// The draws of one throw, in the game's order: type (and the 2-or-5 bit where the type draw
// asks for it), stay, bubble.
struct Throw {
    int type;
    bool bubble;
};
// Replays one throw without a scene and advances the shared generator just as the game's throw
// does. A draw added, dropped or moved in the game has to be repeated here, or the seeds found
// will give other objects.
Throw nextThrow(int score) {
    const TeddyAttackBand& band = TeddyAttackBand::of(score);
    // The type draw runs from 1 to 50, while the bubble draw below runs from 0 to 49.
    const int v = int(engine::arc4random() % 50) + 1;
    const bool twoOrFive = v > band.t1 && v <= band.t25;
    // The extra bit is drawn only inside the 2-or-5 range, because `&&` skips the call elsewhere.
    // Drawing it regardless would shift the stay and bubble draws. At 31 points, a draw of 31 with
    // the bit set gives type 2, and 45 with the bit clear gives type 5.
    const int type = band.typeFor(v, twoOrFive && (engine::arc4random() & 1) != 0);
    // The stay value isn't needed, but its draw must be used up so that the next one is the
    // bubble's.
    engine::arc4random();
    const bool covered = band.covers(int(engine::arc4random() % 50));
    // The bubble draw is taken for all types, yet only types 1 and 3 keep the bubble.
    return {type, covered && (type == 1 || type == 3)};
}

// The first seed whose next throw at that score is of that type, with or without a bubble.
uint64_t seedFor(int score, int type, bool bubble) {
    // The search has no upper limit, so the request must be possible: a bubble on type 2, for
    // instance, would never be found.
    for (uint64_t seed = 1;; ++seed) {
        engine::seedRandom(seed);
        const Throw t = nextThrow(score);
        if (t.type == type && t.bubble == bubble) return seed;
    }
}

std::string textOf(const engine::Node* node) {
    return node ? node->text() : std::string("<none>");
}

class Teddy_AttackTest : public MiniGameTest {
protected:
    Teddy_Attack* game = nullptr;

    void SetUp() override {
        MiniGameTest::SetUp();
        game = start<Teddy_Attack>(ScreenId::Teddy_Attack);
        // A fatal failure during set-up makes the framework skip the test body, so the tests use
        // `game` without checking it again.
        ASSERT_NE(game, nullptr);
    }
    /// Chimney `index` throws an object of `type` (at the game's score) and it rises.
    OVKImage* throwUp(int index, int type, bool bubble = false) {
        // The search leaves the generator behind the throw's draws, so it is seeded again to stand
        // right before them. Nothing may draw between this line and the throw. The band comes from
        // the current score, so a test sets its score first.
        engine::seedRandom(seedFor(game->score(), type, bubble));
        game->Throw_Objetc_Chimney_Out(index, 1, 2);
        frames(8);  // the 0.1 s rise
        return game->object(index);
    }
    void tapOn(const engine::Node* node) {
        const engine::Vec2 at = node->getPosition();
        tapAt(at.x, at.y);
    }
    /// No chimney throws by itself any more, so only the test's throws come up.
    void quiet() {
        game->GameOverAction();
        // Ending the game plays sounds of its own. Dropping them lets a test count from zero.
        events.effects.clear();
    }
    int scheduledThrows() const {
        int n = 0;
        for (int i = 0; i < Teddy_Attack::kChimneys; ++i) n += game->isThrowScheduled(i);
        return n;
    }
};

TEST(TeddyAttackBandTest, LevelsAndBandsFollowTheScore) {
    struct Case {
        int score, level, target;
        float base;
    };
    // The rows sit on both sides of the band edges: 30 points is still level 1 and 31 is level 2.
    // Level 10 starts at 271 and still holds at 5000. The target isn't steadily rising: it falls
    // from 9 at 270 points to 6 at 271.
    constexpr Case kCases[] = {
        {0, 1, 2, 3.0f},     {30, 1, 2, 3.0f},  {31, 2, 4, 2.5f},  {60, 2, 4, 2.5f},
        {61, 3, 4, 2.0f},    {91, 4, 6, 1.5f},  {150, 5, 6, 1.5f}, {151, 6, 7, 1.5f},
        {181, 7, 8, 1.5f},   {211, 8, 9, 1.5f}, {270, 9, 9, 1.5f}, {271, 10, 6, 1.5f},
        {5000, 10, 6, 1.5f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(TeddyAttackBand::levelOf(c.score), c.level);
        EXPECT_EQ(TeddyAttackBand::of(c.score).target, c.target);
        EXPECT_FLOAT_EQ(TeddyAttackBand::of(c.score).base, c.base);
    }
}

TEST(TeddyAttackBandTest, DrawsGiveTypesAndBubblesByBand) {
    struct Case {
        int score, v;
        bool bit;
        int type;
    };
    // Each row gives the score, the type draw and the 2-or-5 bit. At 300 points a draw of 25 is
    // still in the 2-or-5 range, 26 gives type 3 and 31 gives type 4.
    constexpr Case kTypes[] = {
        {0, 45, true, 1},   {0, 46, true, 3},   {31, 30, true, 1},  {31, 31, true, 2},
        {31, 45, false, 5}, {31, 46, true, 3},  {100, 40, true, 2}, {100, 41, true, 3},
        {100, 46, true, 4}, {121, 41, true, 4}, {211, 36, true, 4}, {300, 25, false, 5},
        {300, 26, true, 3}, {300, 31, true, 4}, {300, 50, true, 4},
    };
    for (const Case& c : kTypes)
        EXPECT_EQ(TeddyAttackBand::of(c.score).typeFor(c.v, c.bit), c.type)
            << "score " << c.score << " v " << c.v;

    struct Cover {
        int score, a;
        bool bubble;
    };
    // The covered draws aren't always those below a limit. At 61 points 19 is covered and 20
    // isn't, but the rows for 91 and 120 also test a lower edge: 29 is bare, 30 and 39 are
    // covered, and 40 is bare again.
    constexpr Cover kCovers[] = {
        {60, 0, false},   {61, 19, true},   {61, 20, false}, {91, 29, false},  {120, 30, true},
        {120, 39, true},  {120, 40, false}, {121, 34, true}, {121, 35, false}, {151, 39, true},
        {210, 40, false}, {211, 34, true},  {271, 29, true}, {271, 30, false},
    };
    for (const Cover& c : kCovers)
        EXPECT_EQ(TeddyAttackBand::of(c.score).covers(c.a), c.bubble)
            << "score " << c.score << " a " << c.a;
}

TEST_F(Teddy_AttackTest, BuildShowsTheInterfaceAndStartsTwoChimneys) {
    EXPECT_EQ(Teddy_Attack_Lvl_Count, 0);
    const gametest::Recorder::Platform* screen = events.call("sendScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->args.find("Pelvaro_Teddy_Attack"), std::string::npos);

    struct LabelCase {
        const engine::Label* label;
        const char* text;
        engine::Vec2 at;
        int z;
        engine::Color3B colour;
    };
    // Index 0 is the black copy and index 1 the white one, set 2 points apart on both axes to make
    // a shadow. On the level-up pair the black copy lies to the right of the white one, on the
    // others to the left.
    const LabelCase kLabels[] = {
        {game->clockLabel(0), "40", {153, 939}, 15, {0, 0, 0}},
        {game->clockLabel(1), "40", {155, 941}, 15, {255, 255, 255}},
        {game->levelLabel(0), "Level 1", {382, 943}, 15, {0, 0, 0}},
        {game->levelLabel(1), "Level 1", {384, 945}, 15, {255, 255, 255}},
        {game->scoreLabel(0), "00", {665, 945}, 15, {0, 0, 0}},
        {game->scoreLabel(1), "00", {667, 947}, 15, {255, 255, 255}},
        // Level 1 was entered at the build, which wrote it on the level-up pair too.
        {game->levelUpLabel(0), "Level 1", {514, 382}, 55, {0, 0, 0}},
        {game->levelUpLabel(1), "Level 1", {512, 384}, 55, {255, 255, 255}},
    };
    for (const LabelCase& c : kLabels) {
        ASSERT_NE(c.label, nullptr) << c.text;
        EXPECT_EQ(c.label->text(), c.text);
        EXPECT_EQ(c.label->getPosition(), c.at) << c.text;
        EXPECT_EQ(c.label->getZOrder(), c.z) << c.text;
        EXPECT_EQ(c.label->getColor(), c.colour) << c.text;
    }
    EXPECT_EQ(game->levelUpLabel(0)->getScale(), 0);
    EXPECT_EQ(game->levelUpLabel(1)->getOpacity(), 0);

    // Nine chimneys of three pieces each, in front of and behind their row's objects.
    int inner = 0, outer = 0, grass = 0;
    for (const engine::Node* child : game->getChildren()) {
        const std::string image = child->imageName();
        inner += image == "Hit_It_Box_Inner_Side.png";
        outer += image == "Hit_It_Box_Outer_Side.png";
        // `rfind` with position 0 tests for a prefix, so all pictures whose names start with
        // GrassCut count.
        grass += image.rfind("GrassCut", 0) == 0;
        if (image == "Hit_It_Box_Outer_Side.png" &&
            child->getPosition() == engine::Vec2(381, 335)) {
            EXPECT_EQ(child->getZOrder(), 9);
        }
    }
    EXPECT_EQ(inner, 9);
    EXPECT_EQ(outer, 9);
    EXPECT_EQ(grass, 9);

    EXPECT_EQ(game->level(), 1);
    // Two chimneys match the target of 2 in the band for level 1.
    EXPECT_EQ(game->selectionCount(), 2);
    EXPECT_EQ(scheduledThrows(), 2);
    ASSERT_NE(game->frame().homeMenu(), nullptr);
    EXPECT_EQ(game->frame().homeMenu()->getPosition(), engine::Vec2(120, 845));
}

TEST_F(Teddy_AttackTest, ClockStartsAfterThreeSecondsAndWarnsAtTen) {
    seconds(2.9);
    EXPECT_EQ(game->clock(), 40);
    seconds(0.2);
    // The first tick falls between 2.9 and 3.1 seconds, and later ones follow a second apart.
    EXPECT_EQ(game->clock(), 39);
    EXPECT_EQ(textOf(game->clockLabel(0)), "39");
    EXPECT_EQ(textOf(game->clockLabel(1)), "39");

    // The warning belongs to the tick that reaches 10: 12 to 11 is silent, 11 to 10 plays it, and
    // 10 to 9 must not repeat it.
    game->setClock(12);
    seconds(1);
    EXPECT_EQ(events.effectsOf("TA_Quick_Quick_Be_Careful.ogg"), 0u) << "12 to 11";
    seconds(1);
    EXPECT_EQ(game->clock(), 10);
    EXPECT_EQ(events.effectsOf("TA_Quick_Quick_Be_Careful.ogg"), 1u);
    seconds(1);
    EXPECT_EQ(events.effectsOf("TA_Quick_Quick_Be_Careful.ogg"), 1u) << "10 to 9";
}

TEST_F(Teddy_AttackTest, ClockAtZeroEndsTheGameAndStopsThrowingThreeSecondsLater) {
    engine::Settings::instance().setInteger("Best_Teddy", 3);
    game->setScore(7);
    game->setClock(1);
    // Reaching 0 doesn't end the game yet. The tick at 3 s takes the clock to 0, and the one at 4
    // s finds it there and ends the game.
    seconds(3.1);  // the tick to 0
    EXPECT_FALSE(game->frame().isGameOver());
    seconds(1);
    EXPECT_TRUE(game->frame().isGameOver());
    EXPECT_EQ(events.effectsOf("Game_Over.ogg"), 1u);
    EXPECT_EQ(Teddy_Attack_Lvl_Count, 7);
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_Teddy"), 7);
    EXPECT_EQ(textOf(game->frame().boardNode(MiniGameFrame::kBoardScoreValue)), "7");
    EXPECT_EQ(textOf(game->frame().boardNode(MiniGameFrame::kBoardBestValue)), "7");
    EXPECT_EQ(textOf(game->clockLabel(1)), "0");
    EXPECT_EQ(scheduledThrows(), 0);
    EXPECT_FALSE(game->isStopped());

    // The time is now 6.9 s, just short of three seconds after the end at 4 s. The next step goes
    // to 7.1 s and passes it.
    seconds(2.8);
    EXPECT_EQ(events.effectsOf("TA_Wow_Great_Job.ogg"), 0u);
    seconds(0.2);
    EXPECT_EQ(events.effectsOf("TA_Wow_Great_Job.ogg"), 1u);
    EXPECT_TRUE(game->isStopped());
    // Stopped: nothing throws again.
    game->Start_Throwing_Object(0, 1.5f);
    EXPECT_FALSE(game->isThrowScheduled(0));
    EXPECT_TRUE(events.playedInOrder({"Game_Over.ogg", "TA_Wow_Great_Job.ogg"}));
}

TEST_F(Teddy_AttackTest, LowerScoreKeepsTheStoredBest) {
    engine::Settings::instance().setInteger("Best_Teddy", 50);
    // Counted after the test's own write, so any increase would come from the game.
    const size_t stores = events.storesOf("Best_Teddy");
    game->setScore(10);
    game->setClock(0);
    // Calling the tick by hand with the clock already at 0 ends the game without the opening three
    // seconds.
    game->TimerClock();
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_Teddy"), 50);
    EXPECT_EQ(events.storesOf("Best_Teddy"), stores);
    EXPECT_EQ(textOf(game->frame().boardNode(MiniGameFrame::kBoardBestValue)), "50");
    EXPECT_EQ(textOf(game->frame().boardNode(MiniGameFrame::kBoardScoreValue)), "10");
}

TEST_F(Teddy_AttackTest, EachTypeHasItsTapEffect) {
    struct Case {
        int type;
        int score, clock;  // after the tap, from 100 points and 40 s
        const char* sound;
        const char* sign;  // the time sign's picture, when it rises
        engine::Color3B tint;
    };
    const Case kCases[] = {
        {1, 101, 40, "hit on object.ogg", nullptr, {224, 163, 250}},
        {2, 102, 40, "hit on object.ogg", nullptr, {255, 255, 0}},
        {5, 102, 40, "hit on object.ogg", nullptr, {255, 255, 0}},
        {4, 100, 35, "blast .ogg", "Time_Minus.png", {}},
        // After the bomb's sign, so the clock must switch the picture back.
        {3, 100, 45, "hit on object.ogg", "Time_Plus.png", {}},
    };
    quiet();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        game->setScore(100);
        game->setClock(40);
        const int index = 4;
        // The reference keeps the object alive after the scene drops it, since its parent is still
        // read once it has sunk.
        engine::RefPtr<OVKImage> object = throwUp(index, c.type);
        ASSERT_NE(object.get(), nullptr);
        EXPECT_EQ(object->getTag(), c.type);
        EXPECT_EQ(object->getPosition(), game->basePoint(index) + engine::Vec2(0, 100));
        EXPECT_TRUE(game->isOut(index));
        // Four of the rows share one sound, so the check is on the increase and not on the total.
        const size_t before = events.effectsOf(c.sound);
        const engine::Vec2 at = object->getPosition();
        tapOn(object.get());
        EXPECT_FALSE(game->isOut(index));
        EXPECT_FALSE(object->isVisible());
        EXPECT_EQ(game->score(), c.score);
        EXPECT_EQ(textOf(game->scoreLabel(0)), std::to_string(c.score));
        EXPECT_EQ(game->clock(), c.clock);
        EXPECT_EQ(textOf(game->clockLabel(1)), std::to_string(c.clock));
        EXPECT_EQ(events.effectsOf(c.sound), before + 1);
        if (c.sign) {
            EXPECT_EQ(game->timeSign(index)->imageName(), c.sign);
            EXPECT_EQ(game->timeSign(index)->getPosition(), at);
            EXPECT_GT(game->timeSign(index)->numberOfRunningActions(), 0u);
        } else {
            EXPECT_EQ(game->tapBurst(index)->getColor(), c.tint);
            EXPECT_EQ(game->tapBurst(index)->getPosition(), at);
            EXPECT_GT(game->tapBurst(index)->numberOfRunningActions(), 0u);
        }
        // The row after the bomb uses the same chimney and expects no blast, so the blast has to
        // finish within the two seconds below.
        EXPECT_EQ(game->bombBlast(index)->numberOfRunningActions() > 0, c.type == 4);
        seconds(2);  // the object sinks back and is gone
        EXPECT_EQ(object->getParent(), nullptr);
        EXPECT_EQ(game->object(index), nullptr);
    }
}

TEST_F(Teddy_AttackTest, BombWithFiveSecondsOrLessEndsTheGameAtOnce) {
    quiet();
    game->setScore(100);
    // The bomb takes 5 seconds, so 5 becomes exactly 0 and the game ends on the tap itself,
    // without waiting for another tick.
    game->setClock(5);
    OVKImage* bomb = throwUp(0, Teddy_Attack::kBombType);
    ASSERT_NE(bomb, nullptr);
    tapOn(bomb);
    EXPECT_EQ(game->clock(), 0);
    EXPECT_TRUE(game->frame().isGameOver());
    EXPECT_TRUE(events.playedInOrder({"blast .ogg", "Game_Over.ogg"}));
    EXPECT_GT(game->bombBlast(0)->numberOfRunningActions(), 0u);
    const bool wrongTap =
        events.effectsOf("Wrong_Tap_1.ogg") + events.effectsOf("Wrong_Tap_2.ogg") +
            events.effectsOf("Wrong_Tap_3.ogg") + events.effectsOf("Wrong_Tap_4.ogg") ==
        1;
    // Comparing two booleans for inequality is an exclusive or. One wrong-tap sound with no spoken
    // warning passes, as does the warning without exactly one wrong-tap sound; both together or
    // neither fail.
    EXPECT_NE(wrongTap, events.effectsOf("TA_Dont_Hit_Tha_Boom.ogg") == 1) << "one of the two";
}

TEST_F(Teddy_AttackTest, BubbleMustBePoppedBeforeTheObjectScores) {
    quiet();
    // Bubbles do occur at 70 points, which the seed search needs in order to end.
    game->setScore(70);
    OVKImage* object = throwUp(2, 1, true);
    ASSERT_NE(object, nullptr);
    OVKImage* bubble = game->bubble(2);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->imageName(), "Throw_Objetc1_2.png");
    EXPECT_EQ(bubble->getZOrder(), 2);
    EXPECT_TRUE(game->hasBubble(2));

    tapOn(object);
    EXPECT_EQ(game->score(), 70) << "popping scores nothing";
    EXPECT_FALSE(game->hasBubble(2));
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_TRUE(game->isOut(2));
    EXPECT_EQ(game->bubbleBurst(2)->getPosition(), bubble->getPosition());
    EXPECT_EQ(game->bubbleBurst(2)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_GT(game->bubbleBurst(2)->numberOfRunningActions(), 0u);

    tapOn(object);
    EXPECT_EQ(game->score(), 71);
    EXPECT_FALSE(game->isOut(2));
}

TEST_F(Teddy_AttackTest, OverlapGoesToTheHigherChimney) {
    quiet();
    OVKImage* low = throwUp(0, 1);
    OVKImage* high = throwUp(3, 1);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    // With both objects on one spot, a single tap could hit either. Only chimney 3 loses its
    // object, and the score rises by 1, not 2.
    low->setPosition(high->getPosition());
    tapOn(high);
    EXPECT_FALSE(game->isOut(3));
    EXPECT_TRUE(game->isOut(0));
    EXPECT_EQ(game->score(), 1);
}

TEST_F(Teddy_AttackTest, LevelIsAnnouncedOnceWhenAnObjectSinksInTheNewBand) {
    // 31 is the first score of level 2, but setting it changes nothing by itself: the level is
    // updated when an object sinks back.
    game->setScore(31);
    EXPECT_EQ(game->level(), 1) << "not before an object sinks";
    OVKImage* object = throwUp(0, 1);
    ASSERT_NE(object, nullptr);
    seconds(2);
    EXPECT_EQ(game->level(), 2);
    EXPECT_EQ(textOf(game->levelLabel(0)), "Level 2");
    EXPECT_EQ(textOf(game->levelUpLabel(1)), "Level 2");
    // Level 2 has a target of 4, so the selection grows from 2 to 4.
    EXPECT_EQ(game->selectionCount(), 4);
    EXPECT_GE(scheduledThrows(), 4);
    // The announcement ends at the top level label, faded out.
    seconds(2);
    EXPECT_EQ(game->levelUpLabel(1)->getPosition(), game->levelLabel(1)->getPosition());
    EXPECT_EQ(game->levelUpLabel(1)->getOpacity(), 0);
    EXPECT_EQ(game->levelUpLabel(1)->numberOfRunningActions(), 0u);

    OVKImage* again = throwUp(1, 1);
    ASSERT_NE(again, nullptr);
    seconds(2);
    EXPECT_EQ(game->level(), 2);
    EXPECT_EQ(game->levelUpLabel(1)->numberOfRunningActions(), 0u) << "announced once";
}

TEST_F(Teddy_AttackTest, BoardReplaysAndHomeButtonLeaves) {
    game->setClock(0);
    game->TimerClock();
    seconds(0.5);
    tapAt(384, 700);
    frames(2);
    EXPECT_EQ(runningName(), "Teddy_Attack");
    // A replay has the same scene name, so the pointer is compared to show that the old game is
    // still running.
    EXPECT_EQ(running<Teddy_Attack>(), game) << "elsewhere on the board nothing happens";
    tapAt(500, 400);
    frames(2);
    // The replay is a new scene object, so `game` must not be used from here on.
    Teddy_Attack* replay = running<Teddy_Attack>();
    ASSERT_NE(replay, nullptr);
    EXPECT_FALSE(replay->frame().isGameOver());
    tapAt(120, 845);
    frames(2);
    EXPECT_EQ(runningName(), "MiniGames");
}

}  // namespace
