/*
 * Plays the fishing game through held and tapped touches and checks its phases: the spoken
 * countdown, fishing, the busy time while a catch is lifted, the level change and the end after
 * the third piece of garbage. open() reseeds and builds the game, and fishing() also waits out the
 * countdown. For a quick catch, onHook() puts a swimmer at the hook and calls Intersect_Fish
 * directly. The waits matter, because a catch made while the game is busy is ignored and new
 * swimmers keep arriving by a timer of their own.
 */
#include "minigames/Phase4_Fishing.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ProgressTimer.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKImage.h"

namespace {

using engine::TouchPhase;
using minigametest::MiniGameTest;

constexpr engine::Vec2 kFishButton{538, 70}, kRightArrow{680, 70}, kLeftArrow{111, 70};

class Phase4_FishingTest : public MiniGameTest {
protected:
    Phase4_Fishing* open() {
        // A fresh director: a test may open the game more than once.
        engine::Director::instance().reset();
        // Must come before start(), because the build already draws the first fish and the first
        // garbage. The fixed seed lets a test repeat those draws.
        engine::seedRandom(7);
        return start<Phase4_Fishing>(ScreenId::Phase4_Fishing);
    }
    /// Past the spoken countdown: fishing allowed.
    Phase4_Fishing* fishing() {
        Phase4_Fishing* game = open();
        // The countdown still stands at 3.9 s and is over soon after 4 s. A null game is handed on
        // for the caller to assert on.
        if (game) seconds(4.1);
        return game;
    }
    // The press arrives with the first frame and the release with the last, so the control is down
    // for `s` seconds and about one frame more.
    static void hold(engine::Vec2 at, double s) {
        queue(TouchPhase::Began, at.x, at.y);
        frames(1);
        seconds(s);
        queue(TouchPhase::Ended, at.x, at.y);
        frames(1);
    }
    /// Puts a swimmer on the hook and runs the catch test; returns whether it was caught.
    static void onHook(Phase4_Fishing* game, OVKImage* piece) {
        // A running swim would carry the piece away from the hook again. Calling the catch test
        // directly works with the button up, so the hook stays at its resting height.
        piece->stopAllActions();
        piece->setPosition(game->hook()->getPosition());
        game->Intersect_Fish(0);
    }
    /// Catches one fish and lets its lift end.
    void catchOneFish(Phase4_Fishing* game) {
        // Tags run up from 1001, so this is the newest fish. At level 1 a fish spawns every 3 s
        // and a catch takes 0.7 s, so several calls in a row hook the same fish again, and each of
        // them must count.
        onHook(game, game->fish(1001 + game->fishSpawned() - 1));
        seconds(0.7);
    }
    void catchOneGarbage(Phase4_Fishing* game) {
        onHook(game, game->garbage(3001 + game->garbageSpawned() - 1));
        // Garbage gets a longer wait than a fish before the next catch is tried.
        seconds(1.3);
    }
};

TEST_F(Phase4_FishingTest, SceneNodesStandWhereTheLayoutPutsThem) {
    Phase4_Fishing* game = open();
    ASSERT_NE(game, nullptr);
    struct Placed {
        const engine::Node* node;
        engine::Vec2 at;
        int z;
        float sx, sy;
    };
    // The two bubbles wait below the window at y -300 and the end title has scale 0. They exist
    // from the build on but are out of sight until they are needed.
    const Placed kNodes[] = {
        {game->boat(), {539, 580}, 3, 1, 1},
        {game->boatFront(), {539, 580}, 4, 1, 1},
        {game->leftArrow(), {111, 70}, 10, 1, 1},
        {game->rightArrow(), {680, 70}, 10, 1, 1},
        {game->fishButton(), {538, 70}, 10, 1, 1},
        {game->rope(), {326, 663}, 0, 1, 0.15f},
        {game->hook(), {326, 542}, 0, 1, 1},
        {game->marker(), {330, 382}, 0, 1, 1},
        {game->progressBar(), {100, 375}, 10, 1, 1},
        {game->barFrame(), {100, 375}, 10, 1, 1},
        {game->barFish(), {75, 153}, 10, 0.5f, 0.5f},
        {game->levelUpBubble(), {384, -300}, 10, 0.4f, 0.4f},
        {game->levelBubble(), {384, -300}, 10, 0.5f, 0.5f},
        {game->endTitle(), {384, 640}, 100, 0, 0},
    };
    for (const Placed& p : kNodes) {
        ASSERT_NE(p.node, nullptr);
        SCOPED_TRACE(p.node->imageName() + p.node->text());
        // The bobbing nodes may be a few points up already.
        EXPECT_NEAR(p.node->getPositionX(), p.at.x, 0.01f);
        EXPECT_NEAR(p.node->getPositionY(), p.at.y, 5.01f);
        EXPECT_EQ(p.node->getZOrder(), p.z);
        EXPECT_FLOAT_EQ(p.node->getScaleX(), p.sx);
        EXPECT_FLOAT_EQ(p.node->getScaleY(), p.sy);
    }
    EXPECT_FALSE(game->marker()->isVisible());
    // The rope hangs from its top end, so a larger y scale makes it reach further down from y 663.
    EXPECT_EQ(game->rope()->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(game->progressBar()->getPercentage(), 0);
    EXPECT_EQ(game->progressBar()->getMidpoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(game->barFrame()->getOpacity(), 255);
    EXPECT_EQ(game->levelLabel()->text(), "Level 1");
    EXPECT_EQ(game->endHome()->getTag(), 505);
    EXPECT_EQ(game->endReplay()->getTag(), 506);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kCountdown);
    // One spawn at the build.
    EXPECT_EQ(game->fishSpawned(), 1);
    EXPECT_EQ(game->garbageSpawned(), 1);
    EXPECT_EQ(game->fish(1001)->getTag(), 1001);
    EXPECT_EQ(game->garbage(3001)->getTag(), 3001);
}

TEST_F(Phase4_FishingTest, CountdownSpeaksEachStepAndThenAllowsFishing) {
    Phase4_Fishing* game = open();
    ASSERT_NE(game, nullptr);
    seconds(3.9);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kCountdown);
    // Controls do nothing during the countdown.
    hold(kFishButton, 0.3);
    EXPECT_EQ(events.effectsOf("fishing rod.ogg"), 0u);
    EXPECT_FLOAT_EQ(game->rope()->getScaleY(), 0.15f);
    seconds(0.3);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kFishing);
    EXPECT_EQ(game->countdownStep(), 3);
    EXPECT_TRUE(events.playedInOrder(
        {"Three_3.ogg", "Two_2.ogg", "One_1.ogg", "Go.ogg", "i need to catch the fish fast.ogg"}));
}

TEST_F(Phase4_FishingTest, SpawnsFollowTheDrawsAndTheLevelTable) {
    // Seconds between spawns and seconds for one crossing, with level 1 first. From level 8 on the
    // values stay at 0.5 and 4, also beyond level 10, the last one that has a label.
    const Phase4_Fishing::LevelTiming kTable[] = {
        {3.0f, 20}, {4.0f, 15}, {4.0f, 10}, {3.0f, 10}, {2.0f, 8}, {1.0f, 6},
        {1.0f, 4},  {0.5f, 4},  {0.5f, 4},  {0.5f, 4},  {0.5f, 4}, {0.5f, 4},
    };
    for (int level = 1; level <= 12; ++level) {
        EXPECT_EQ(Phase4_Fishing::timingOf(level).spawnInterval, kTable[level - 1].spawnInterval);
        EXPECT_EQ(Phase4_Fishing::timingOf(level).swimDuration, kTable[level - 1].swimDuration);
    }

    // The draws of the build's spawn, in their order: fish kind, garbage kind, garbage x and
    // y, fish x and y.
    engine::seedRandom(7);
    // These lines repeat the game's draws one for one. A draw added, dropped or moved in the spawn
    // shifts the values after it and fails this test. A draw of 20 would give kind 20 % 13 + 1 =
    // 8, which comes from the right.
    const int kind = int(engine::arc4random() % 13) + 1;
    const int piece = int(engine::arc4random() % 9) + 1;
    const double gx = -1000 + 500 * (engine::arc4random() / 4294967296.0);
    const double gy = 120 + 130 * (engine::arc4random() / 4294967296.0);
    // These four kinds start left of the field and swim right; the others start at x 1100 to 1500
    // and swim left. Both cases take two draws, x and then y, and differ just in their ranges.
    const bool fromLeft = kind == 6 || kind == 7 || kind == 9 || kind == 13;
    const double fx = fromLeft ? -1000 + 500 * (engine::arc4random() / 4294967296.0)
                               : 1100 + 400 * (engine::arc4random() / 4294967296.0);
    const double fy = fromLeft ? 150 + 105 * (engine::arc4random() / 4294967296.0)
                               : 120 + 180 * (engine::arc4random() / 4294967296.0);

    Phase4_Fishing* game = open();
    ASSERT_NE(game, nullptr);
    char file[32];
    std::snprintf(file, sizeof file, "Fish%d_1.png", kind);
    OVKImage* swimmer = game->fish(1001);
    ASSERT_NE(swimmer, nullptr);
    EXPECT_EQ(swimmer->imageName(), file);
    std::snprintf(file, sizeof file, "Garbage%d.png", piece);
    OVKImage* trash = game->garbage(3001);
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(trash->imageName(), file);
    EXPECT_FLOAT_EQ(swimmer->getScaleX(), 0.7f);
    EXPECT_EQ(game->swimDuration(), 20);

    // 1/60 of the 20-second, 2500-point crossing a frame, from the drawn start.
    const float step = 2500.0f / 20 / 60;
    // start() has let one frame pass, so each piece is 2500 / 20 / 60 = 2.08 points from where it
    // was drawn. Garbage swims to the right.
    EXPECT_NEAR(trash->getPositionX(), gx + step, 0.5);
    EXPECT_NEAR(trash->getPositionY(), gy, 0.01);
    EXPECT_NEAR(swimmer->getPositionX(), fromLeft ? fx + step : fx - step, 0.5);
    EXPECT_NEAR(swimmer->getPositionY(), fy, 0.01);

    // Every 3 s at level 1.
    seconds(2.95);
    EXPECT_EQ(game->fishSpawned(), 1);
    seconds(0.1);
    EXPECT_EQ(game->fishSpawned(), 2);
    EXPECT_EQ(game->garbage(3002)->getTag(), 3002);
}

TEST_F(Phase4_FishingTest, HeldFishButtonLowersTheHookSeventeenStepsAndReleaseBringsItUp) {
    Phase4_Fishing* game = fishing();
    ASSERT_NE(game, nullptr);
    // Nothing swims near the hook for this test.
    for (int tag = 1001; tag < 1001 + game->fishSpawned(); ++tag)
        game->fish(tag)->setPosition(-5000, 0);
    for (int tag = 3001; tag < 3001 + game->garbageSpawned(); ++tag)
        game->garbage(tag)->setPosition(-5000, 0);
    queue(TouchPhase::Began, kFishButton.x, kFishButton.y);
    frames(1);
    EXPECT_TRUE(game->hookDown());
    EXPECT_EQ(game->fishButton()->getOpacity(), 200);
    seconds(1.5);
    // The hold outlasts the lowering, so this count also shows that it stops by itself. Each step
    // adds 0.05 to the rope's scale and takes 27 points from the hook's height: 0.15 + 17 * 0.05 =
    // 1 and 542 - 17 * 27 = 83.
    EXPECT_EQ(events.effectsOf("fishing rod.ogg"), 17u);
    EXPECT_NEAR(game->rope()->getScaleY(), 1.0f, 1e-4);
    EXPECT_NEAR(game->hook()->getPositionY(), 542 - 17 * 27, 1e-3);
    queue(TouchPhase::Ended, kFishButton.x, kFishButton.y);
    frames(1);
    EXPECT_FALSE(game->hookDown());
    EXPECT_EQ(game->fishButton()->getOpacity(), 255);
    seconds(0.2);
    EXPECT_NEAR(game->rope()->getScaleY(), 0.15f, 1e-4);
    EXPECT_NEAR(game->hook()->getPositionY(), 542, 1e-3);

    // With the button let go the catch test no longer runs: a fish at the hook stays free.
    OVKImage* swimmer = game->fish(1001);
    // Keeps the fish resting at the hook for the whole half second, so that a catch test still
    // running would be sure to find it.
    swimmer->stopAllActions();
    swimmer->setPosition(game->hook()->getPosition());
    seconds(0.5);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kFishing);
    EXPECT_EQ(swimmer->getRotation(), 0);
    // Held again, it is caught on the next frame.
    queue(TouchPhase::Began, kFishButton.x, kFishButton.y);
    frames(2);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kBusy);
    EXPECT_EQ(swimmer->getRotation(), 90);
}

TEST_F(Phase4_FishingTest, BoatStopsAtItsLimitsAndCaughtGarbageTravelsWithIt) {
    Phase4_Fishing* game = fishing();
    ASSERT_NE(game, nullptr);
    catchOneGarbage(game);
    OVKImage* piece = game->garbage(3001 + game->garbageSpawned() - 1);
    ASSERT_EQ(game->garbageCount(), 1);
    const float pieceFromHook = piece->getPositionX() - game->hook()->getPositionX();

    // 100 points a second: from 539 the front passes 600 after 0.62 s and stops there.
    hold(kRightArrow, 0.3);
    EXPECT_NEAR(game->boatFront()->getPositionX(), 539 + 31, 2);
    hold(kRightArrow, 2);
    // The boat stops on the first point past 600, which is 539 + 62 = 601. From there to 383 is
    // 218 points, about 2.2 s, so the 5 s hold below also runs well into its limit.
    EXPECT_NEAR(game->boatFront()->getPositionX(), 601, 0.01);
    hold(kLeftArrow, 5);
    EXPECT_NEAR(game->boatFront()->getPositionX(), 383, 0.01);
    // Everything moved by the same 156 points.
    EXPECT_NEAR(game->boat()->getPositionX(), 383, 0.01);
    EXPECT_NEAR(game->rope()->getPositionX(), 326 - 156, 0.01);
    EXPECT_NEAR(game->hook()->getPositionX(), 326 - 156, 0.01);
    EXPECT_NEAR(game->marker()->getPositionX(), 330 - 156, 0.01);
    EXPECT_NEAR(piece->getPositionX() - game->hook()->getPositionX(), pieceFromHook, 0.01);
}

TEST_F(Phase4_FishingTest, ACaughtFishIsLiftedThenFillsTheBarByFivePercent) {
    Phase4_Fishing* game = fishing();
    ASSERT_NE(game, nullptr);
    OVKImage* swimmer = game->fish(1001);
    onHook(game, swimmer);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kBusy);
    EXPECT_TRUE(game->lastCatchWasFish());
    EXPECT_EQ(swimmer->getRotation(), 90);
    EXPECT_EQ(game->catchPoint(), engine::Vec2(330, 500));
    // While it is lifted nothing else is caught.
    onHook(game, game->garbage(3001));
    EXPECT_EQ(game->garbageCount(), 0);
    seconds(0.7);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kFishing);
    EXPECT_EQ(game->progress(), 5);
    EXPECT_EQ(game->progressBar()->getPercentage(), 5);
    EXPECT_FALSE(swimmer->isVisible());
    // The progress is set as soon as the lift ends, but the small fish beside the bar needs a
    // little longer to climb its 23 points.
    seconds(0.3);
    EXPECT_NEAR(game->barFish()->getPositionY(), 153 + 23, 0.01);
    EXPECT_EQ(events.effectsOf("fish trap and poof.ogg"), 1u);
}

TEST_F(Phase4_FishingTest, TwentyFishCompleteTheLevelOnceAndTheBubbleLeadsToTheNext) {
    Phase4_Fishing* game = fishing();
    ASSERT_NE(game, nullptr);
    // Gives the end of the level a caught piece to clear. One piece is still below the three that
    // end the game.
    catchOneGarbage(game);
    for (int i = 0; i < 19; ++i) catchOneFish(game);
    // Nineteen fish make 19 * 5 = 95 percent. The latch closes with the twentieth and opens again
    // at the next level, so that one full bar completes one level.
    EXPECT_TRUE(game->latchOpen());
    catchOneFish(game);
    EXPECT_EQ(game->progress(), 100);
    EXPECT_FALSE(game->latchOpen());
    EXPECT_EQ(game->barFrame()->getOpacity(), 244);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kBusy);
    EXPECT_NEAR(game->barFish()->getPositionY(), 153 + 20 * 23, 0.01);
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 0u);
    seconds(1.8);
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 0u);
    // With the 0.7 s spent inside catchOneFish, the sound falls between 2.5 and 2.7 s after the
    // twentieth catch.
    seconds(0.2);
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 1u);
    EXPECT_EQ(game->garbageCount(), 0);
    // The piece caught above was 3002, since the second spawn comes at 3 s. Garbage 3001 was still
    // swimming loose, so the level's end moves that away too.
    EXPECT_GT(game->garbage(3001)->getPositionX(), 1000000);
    seconds(6);
    OVKImage* bubble = game->levelUpBubble();
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 1u);

    tapAt(512, 384);
    EXPECT_EQ(game->level(), 2);
    EXPECT_TRUE(game->latchOpen());
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kFishing);
    EXPECT_EQ(game->progress(), 0);
    EXPECT_EQ(game->barFish()->getPosition(), engine::Vec2(95, 153));
    EXPECT_EQ(game->levelLabel()->text(), "Level 2");
    // A second tap while it shrinks does not skip a level.
    tapAt(512, 384);
    EXPECT_EQ(game->level(), 2);
    EXPECT_EQ(events.effectsOf("Splash.ogg"), 1u);
    seconds(0.7);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(512, -300));
    seconds(2);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(512, -300));

    // Level 2 spawns every 4 s and swims 15 s.
    const int spawned = game->fishSpawned();
    seconds(4.05);
    EXPECT_EQ(game->fishSpawned(), spawned + 1);
    EXPECT_EQ(game->swimDuration(), 15);
}

TEST_F(Phase4_FishingTest, AfterLevelTenTheGameGoesOnWithLevelTenTimingAndNoLabel) {
    Phase4_Fishing* game = fishing();
    ASSERT_NE(game, nullptr);
    // Each pass completes one level and opens the next: twenty catches, 2.1 s until the completion
    // has run, and 6 s for the bubble to reach its place before the tap.
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        for (int i = 0; i < 20; ++i) catchOneFish(game);
        seconds(2.1 + 6);
        tapAt(512, 384);
        ASSERT_EQ(game->level(), level + 1);
        seconds(0.7);
        // The tenth pass opens level 11, which changes neither the label nor the bubble. That case
        // is checked after the loop.
        if (level + 1 <= 10) {
            EXPECT_EQ(game->levelLabel()->text(), "Level " + std::to_string(level + 1));
            EXPECT_GT(game->levelBubble()->numberOfRunningActions(), 0u);
        }
    }
    EXPECT_EQ(game->levelLabel()->text(), "Level 10");
    EXPECT_EQ(game->levelBubble()->numberOfRunningActions(), 0u);
    EXPECT_EQ(game->gameState(), Phase4_Fishing::kFishing);
    const int spawned = game->fishSpawned();
    seconds(2.0);
    // Level 11 spawns as often as level 10, so two seconds bring 2.0 / 0.5 = 4 fish.
    EXPECT_EQ(game->fishSpawned(), spawned + 4);
    EXPECT_EQ(game->swimDuration(), 4);
}

TEST_F(Phase4_FishingTest, ThirdGarbageSinksTheBoatAndTheBoardLeadsHomeOrReplays) {
    struct Exit {
        engine::Vec2 tapAt;
        const char* scene;
    };
    const Exit kExits[] = {{{184, 412}, "HelloWorld_Main"}, {{584, 412}, "Phase4_Fishing"}};
    for (const Exit& exit : kExits) {
        SCOPED_TRACE(exit.scene);
        Phase4_Fishing* game = fishing();
        ASSERT_NE(game, nullptr);
        catchOneGarbage(game);
        catchOneGarbage(game);
        EXPECT_EQ(game->gameState(), Phase4_Fishing::kFishing);
        EXPECT_EQ(events.effectsOf("level fail.ogg"), 0u);
        catchOneGarbage(game);
        EXPECT_EQ(game->garbageCount(), 3);
        EXPECT_EQ(game->gameState(), Phase4_Fishing::kBusy);
        EXPECT_FALSE(game->hook()->isVisible());
        // Slots count from 0, so slot 2 belongs to the third piece. It stores the tag, and no
        // spawn falls within the wait of this last catch, so the caught piece is still the newest.
        EXPECT_EQ(game->garbageSlot(2), 3001 + game->garbageSpawned() - 1);
        EXPECT_EQ(events.effectsOf("level fail.ogg"), 0u);
        seconds(1.0);
        EXPECT_EQ(events.effectsOf("level fail.ogg"), 1u);
        seconds(2.5);
        // The boat sinks by 300 points. The tolerance is the one the layout test allows for
        // bobbing.
        EXPECT_NEAR(game->boatFront()->getPositionY(), 580 - 300, 5.01);
        EXPECT_EQ(game->boatFront()->getRotation(), 0);
        EXPECT_FLOAT_EQ(game->endTitle()->getScaleX(), 1);
        EXPECT_FLOAT_EQ(game->endBox()->getScaleX(), 1.2f);
        EXPECT_FLOAT_EQ(game->endHome()->getScaleX(), 1);
        // Controls stay still once the game is over.
        hold(kFishButton, 0.3);
        EXPECT_EQ(events.effectsOf("fishing rod.ogg"), 0u);
        // Outside its two items the board does nothing.
        tapAt(384, 700);
        frames(1);
        EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 0u);
        // A replay runs a scene of the same name, so the name alone cannot show that the scene was
        // changed; the longer list can.
        const size_t scenesBefore = events.scenes.size();
        tapAt(exit.tapAt.x, exit.tapAt.y);
        frames(1);
        EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
        ASSERT_EQ(events.scenes.size(), scenesBefore + 1);
        EXPECT_EQ(events.scenes.back(), exit.scene);
        EXPECT_EQ(runningName(), exit.scene);
        events.effects.clear();
    }
}

TEST_F(Phase4_FishingTest, BoardAtScaleZeroTakesNoTouchesAndHomeAndBackLeaveToTheMenu) {
    Phase4_Fishing* game = fishing();
    ASSERT_NE(game, nullptr);
    // Over the hidden board's images: the left arrow still moves the boat, nothing leaves.
    hold(kLeftArrow, 0.2);
    EXPECT_LT(game->boatFront()->getPositionX(), 539);
    tapAt(184, 412);
    EXPECT_EQ(runningName(), "Phase4_Fishing");
    // The game's own home button leads to the mini-game menu, unlike the home item on the end
    // board, which leads to HelloWorld_Main.
    tapAt(100, 880);
    frames(1);
    EXPECT_EQ(runningName(), "MiniGames");

    // open() does not wait for the countdown, so this shows that the back key works during it as
    // well.
    ASSERT_NE(open(), nullptr);
    backKey();
    frames(1);
    EXPECT_EQ(runningName(), "MiniGames");
}

}  // namespace

// The level-up bubble's loop belongs to the game's scene: whichever way the game is left, it
// stops there and does not play on through the next screen.
TEST_F(Phase4_FishingTest, TheLevelUpBubbleLoopStopsWhicheverWayTheGameIsLeft) {
    // Back and Home can leave in the middle of play; the last two are the items of the end board.
    enum class Way { Back, Home, EndHome, EndReplay };
    struct Leaving {
        Way way;
        const char* next;
    };
    constexpr Leaving kWays[] = {{Way::Back, "MiniGames"},
                                 {Way::Home, "MiniGames"},
                                 {Way::EndHome, "HelloWorld_Main"},
                                 {Way::EndReplay, "Phase4_Fishing"}};
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    for (const Leaving& leaving : kWays) {
        SCOPED_TRACE(leaving.next);
        Phase4_Fishing* game = fishing();
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 20; ++i) catchOneFish(game);
        // Long enough for the level to complete and the bubble to start its loop. The check for
        // one playing loop is needed, since without it the zero at the end would prove nothing.
        seconds(2.1);
        ASSERT_EQ(events.effectsOf("Bubble Produce.ogg"), 1u);
        ASSERT_EQ(audio.playingLoops(), 1u);
        switch (leaving.way) {
            case Way::Back:
                backKey();
                break;
            case Way::Home:
                game->fun_HomeAction(nullptr);
                break;
            case Way::EndHome:
                // The handler is called with the item itself, because the end board is not showing
                // after a completed level and its items could not be tapped.
                game->Setting_Method(game->endHome());
                break;
            case Way::EndReplay:
                game->Setting_Method(game->endReplay());
                break;
        }
        // The new scene runs a frame or so after the request, so the loops are counted once it has
        // taken over. For the replay this also shows that a fresh game starts without the loop.
        frames(2);
        EXPECT_EQ(runningName(), leaving.next);
        EXPECT_EQ(audio.playingLoops(), 0u);
        events.effects.clear();
    }
}
