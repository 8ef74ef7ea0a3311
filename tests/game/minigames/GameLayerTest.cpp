/*
 * Runs the climbing mini game frame by frame through the MiniGameTest fixture: input is queued or
 * tapped, frames are run, and the results are read back from the layer and its child nodes. Tests
 * take a layer from ready(), where the help is past, or from playing(), where the first tap has
 * been made, and then force a situation with clearPlatforms and setMotion before running one or
 * more frames. Random layouts are pinned by seeds, so a run repeats. Loops over cases reset the
 * Director after a case, because the scene and its running actions would otherwise carry over.
 * Ending a game needs three scroll steps first, which is why fall() climbs before it drops.
 */
#include "minigames/GameLayer.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"
#include "minigames/GameLayerBoard.h"

namespace {

using minigametest::MiniGameTest;

// Expected values derive from these: the character starts at half the width, 384, and the view
// scrolls once it is above half the height, 512.
constexpr float kW = 768, kH = 1024;
// One frame in seconds. A speed of 600 points a second is therefore 10 points a frame.
constexpr float kDt = 1.0f / 60;

class GameLayerTest : public MiniGameTest {
protected:
    /// Past the help screen (as on a replay), waiting for the first tap.
    GameLayer* ready(uint64_t seed = 1) {
        // The flag is a global that outlives the scene. At 1 the layer skips the help and goes
        // straight to start mode 2; left at 0, the Play button would have to be tapped first.
        GameLayer_HelpOnce = 1;
        // Seeding comes before the start because the scene draws its platform pictures and ghosts
        // while it is built.
        engine::seedRandom(seed);
        return start<GameLayer>(ScreenId::GameLayer);
    }
    /// Climbing: the first tap laid the platforms out. The first seed from `seed` on whose
    /// start frame the character met no platform, so every test starts at 0 points, unlocked.
    GameLayer* playing(uint64_t seed = 1) {
        // A platform met on the start frame would already have given points or locked the jump, so
        // such a seed is dropped and the next one tried. A scene that fails to start gives null,
        // which callers have to assert on.
        for (;; ++seed) {
            GameLayer* game = ready(seed);
            if (!game) return nullptr;
            tapAt(700, 700);
            if (game->score() == 0 && !game->jumpLocked()) return game;
            // The rejected scene has to go before the next start, or the following ready() would
            // begin on top of a running game.
            engine::Director::instance().reset();
        }
    }
    /// Every platform far to the side and high up, out of the character's way and of the
    /// recycling at the bottom.
    static void clearPlatforms(GameLayer* game) {
        // Just the positions change. Opacity and visibility stay as they were drawn, so a test
        // that brings a platform back into play sets those itself where they matter.
        for (int i = 0; i < GameLayer::kPlatformCount; ++i)
            game->platform(i)->setPosition(5000, 3000 + 10 * i);
    }
    // The event is queued, not applied: the speed changes when the next frame handles the input.
    static void tilt(double ax) {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Acceleration;
        event.ax = ax;
        engine::Director::instance().queueInput(event);
    }
    /// Climbs past the middle for three frames: three scroll steps.
    static void scrollThreeSteps(GameLayer* game) {
        clearPlatforms(game);
        // From 520 at 600 points a second the character rises about 10 points a frame. Each frame
        // it passes 512 and is put back there, so three frames make exactly three scroll steps.
        game->setMotion({384, 520}, {0, 600});
        frames(3);
        clearPlatforms(game);
    }
    /// Down to the bottom after the scroll steps: the end.
    static void fall(GameLayer* game) {
        // The scroll steps must come first, since with fewer than three of them the same drop to 5
        // would bounce instead of ending the game.
        scrollThreeSteps(game);
        game->setMotion({384, 5}, {0, -10});
        frames(1);
    }
};

// Checks the scene as it stands before the first tap. Platform positions are left out, because
// they are laid out by that tap.
TEST_F(GameLayerTest, SceneHoldsItsNodesWithTheirTagsZAndScales) {
    GameLayer* game = ready();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->className(), std::string("GameLayer"));
    EXPECT_NE(events.call("sendScreen"), nullptr);
    EXPECT_NE(events.call("sendScreen")->args.find("Pelvaro_GameLayer"), std::string::npos);

    OVKImage* marker = game->marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(game->getChildByTag(GameLayer::kMarkerTag), marker);
    EXPECT_EQ(marker->imageName(), "footballbackground.png");
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getZOrder(), 3);
    EXPECT_EQ(marker->getPosition(), engine::Vec2(512, 384));

    OVKImage* character = game->character();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(game->getChildByTag(GameLayer::kCharacterTag), character);
    EXPECT_EQ(character->imageName(), "LFD_CHARACTER.png");
    EXPECT_EQ(character->getZOrder(), 10);
    EXPECT_EQ(character->getPosition(), engine::Vec2(300, 300));

    for (int i = 0; i < GameLayer::kPlatformCount; ++i) {
        OVKImage* platform = game->platform(i);
        ASSERT_NE(platform, nullptr) << i;
        // Tags run on from the first platform tag in index order. The ghost rule below goes by the
        // tag, not by the index.
        const int tag = GameLayer::kFirstPlatformTag + i;
        EXPECT_EQ(platform->getTag(), tag);
        EXPECT_EQ(platform->getZOrder(), 3);
        EXPECT_FLOAT_EQ(platform->getScale(), 0.5f);
        const std::string file = platform->imageName();
        EXPECT_EQ(file.rfind("LFD_tool_", 0), 0u) << file;
        // The prefix is 9 characters long, and stoi stops at the first character that is no digit,
        // so "LFD_tool_7.png" gives 7.
        const int picture = std::stoi(file.substr(9));
        EXPECT_GE(picture, 1);
        EXPECT_LE(picture, 8);
        // Only odd multiples of 3 may be ghosts.
        if (tag % 2 == 0 || tag % 3 != 0) {
            EXPECT_EQ(platform->getOpacity(), 255) << tag;
        }
    }
    for (int type = 0; type < GameLayer::kBonusTypes; ++type) {
        OVKImage* bubble = game->bubble(type);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getTag(), GameLayer::kFirstBonusTag + type);
        EXPECT_EQ(bubble->getZOrder(), 4);
        EXPECT_FALSE(bubble->isVisible());
    }
    engine::LabelBMFont* score = game->scoreLabel();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getTag(), GameLayer::kScoreTag);
    EXPECT_EQ(score->getZOrder(), 5);
    EXPECT_EQ(score->getFontFile(), "bitmapFont.fnt");
    EXPECT_EQ(score->getString(), "0");
    EXPECT_EQ(score->getColor(), engine::Color3B::black());
    EXPECT_EQ(score->getPosition(), engine::Vec2(384, 943));

    GameLayerBoard* board = game->board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getZOrder(), 15);
    EXPECT_EQ(board->getPosition(), engine::Vec2(0, 0));
    // Scale 0 is how the board is hidden until the end. Its buttons keep their own scale of 0.8,
    // so they grow along with the board.
    EXPECT_FLOAT_EQ(board->getScale(), 0);
    EXPECT_FLOAT_EQ(board->home()->getScale(), 0.8f);
    EXPECT_EQ(board->home()->getPosition(), engine::Vec2(250, 400));
    EXPECT_EQ(board->replay()->getPosition(), engine::Vec2(500, 400));
    EXPECT_EQ(board->scoreValue()->getZOrder(), 54);
    EXPECT_EQ(board->bestValue()->getString(), "00");
}

// A ghost is a platform with opacity 0. Opacity is drawn once at the build, and neither the layout
// at the first tap nor recycling may draw it again.
TEST_F(GameLayerTest, SomeFloorsAreGhostsForTheWholeScene) {
    int ghosts = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        GameLayer* game = ready(seed);
        ASSERT_NE(game, nullptr);
        int opacity[GameLayer::kPlatformCount];
        for (int i = 0; i < GameLayer::kPlatformCount; ++i) {
            opacity[i] = game->platform(i)->getOpacity();
            EXPECT_TRUE(opacity[i] == 0 || opacity[i] == 255);
            ghosts += opacity[i] == 0;
        }
        // Through the start and a climb with recycling, the ghosts stay as they were drawn.
        tapAt(700, 700);
        // The climb starts above the middle line and at 50 points a frame, so the view scrolls
        // from the first frame on. The check on scrollSteps below proves that the climb really
        // took place.
        game->setMotion({384, 520}, {0, 3000});
        frames(20);
        EXPECT_GT(game->scrollSteps(), 0);
        for (int i = 0; i < GameLayer::kPlatformCount; ++i)
            EXPECT_EQ(game->platform(i)->getOpacity(), opacity[i]) << i;
        engine::Director::instance().reset();
    }
    // Five candidates a scene, each a ghost by a coin toss.
    EXPECT_GT(ghosts, 10);
    // Twelve scenes with five candidates make 60 tosses and about 30 ghosts. The wide limits tell
    // a coin toss from a fixed choice without tying the test to one sequence.
    EXPECT_LT(ghosts, 50);
}

TEST_F(GameLayerTest, StepsGrowBy65AfterThe612thPlatform) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    // The count begins at the platforms already laid out, 30 of them, because the 612 limit
    // includes the first layout.
    int resets = GameLayer::kPlatformCount;  // the first layout
    for (int i = 0; i < 700; ++i, ++resets) {
        const float before = game->currentPlatformY();
        game->_resetPlatform();
        const float step = game->currentPlatformY() - before;
        // With 30 laid out, the pass with i = 582 is number 612 and still has the plain range of
        // 10 to 150. From i = 583 on the range is 75 to 215.
        const float extra = resets > 612 ? 65 : 0;
        ASSERT_GE(step, 10 + extra) << resets;
        ASSERT_LE(step, 150 + extra) << resets;
    }
}

// One way into the scene: the help flag on entry, whether the help then shows, how many tap sounds
// are heard, and the start mode once the help is gone.
struct StartCase {
    int helpFlag;
    bool helpShown;
    size_t tapSounds;
    int startMode;
};
constexpr StartCase kStarts[] = {
    {0, true, 1, 1},   // first visit since the main menu: Play is pressed
    {1, false, 0, 2},  // a replay or a later visit: straight in
};

// Both ways in must end in the same state, apart from the start mode and the tap sound: help away,
// home button live, climb not begun.
TEST_F(GameLayerTest, StartGameSetsTheModeAndSendsTheHelpAway) {
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.helpFlag);
        GameLayer_HelpOnce = c.helpFlag;
        // The recorded effects outlast a scene, so they are emptied to count this case's taps
        // alone.
        events.effects.clear();
        GameLayer* game = start<GameLayer>(ScreenId::GameLayer);
        ASSERT_NE(game, nullptr);
        OVKButton* tutorial = game->frame().tutorialMenu();
        OVKButton* play = game->frame().playMenu();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(tutorial->isVisible(), c.helpShown);
        EXPECT_EQ(tutorial->getZOrder(), 150);
        // While the help covers the scene, the home button beneath it must not take touches.
        EXPECT_EQ(game->frame().homeMenu()->isTouchEnabled(), !c.helpShown);
        if (c.helpShown) {
            EXPECT_EQ(game->startMode(), 0);
            // This point lies on the Play button. Until it is pressed the start mode stays 0.
            tapAt(381, 130);
        }
        EXPECT_EQ(game->startMode(), c.startMode);
        EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), c.tapSounds);
        EXPECT_EQ(GameLayer_HelpOnce, 1);
        EXPECT_FALSE(tutorial->isVisible());
        EXPECT_FALSE(play->isVisible());
        // The buttons are moved far off the screen as well as hidden. The two places differ: y is
        // 1000000 for the tutorial and 100000 for Play.
        EXPECT_EQ(tutorial->getPosition(), engine::Vec2(100000, 1000000));
        EXPECT_EQ(play->getPosition(), engine::Vec2(100000, 100000));
        EXPECT_TRUE(game->frame().homeMenu()->isTouchEnabled());
        EXPECT_FALSE(game->isStarted()) << "the climb waits for a tap";
        // Here the flag means that no climb is running, not that one was lost. It is true from the
        // start and turns false with the first tap.
        EXPECT_TRUE(game->isGameOver());
        engine::Director::instance().reset();
    }
}

TEST_F(GameLayerTest, NothingMovesUntilTheFirstTapWhichLaysThePlatformsOut) {
    GameLayer* game = ready();
    ASSERT_NE(game, nullptr);
    engine::Label* prompt = game->frame().helpLabel(0);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getString(), "Tap to play");
    // During a climb this tilt would give a sideways speed of 760, so a speed of zero shows that
    // it was dropped and not merely small.
    tilt(0.5);
    frames(60);
    EXPECT_EQ(game->character()->getPosition(), engine::Vec2(300, 300));
    EXPECT_EQ(game->velocity(), engine::Vec2(0, 0)) << "tilt is ignored before the start";

    tapAt(700, 700);
    EXPECT_TRUE(game->isStarted());
    EXPECT_FALSE(game->isGameOver());
    EXPECT_GT(prompt->getPositionX(), 10000);
    EXPECT_EQ(game->score(), 0);
    // The character started at (W/2, W/2) and has fallen for a frame since.
    EXPECT_FLOAT_EQ(game->position().x, kW / 2);
    EXPECT_LT(game->position().y, kW / 2);
    // The thirty platforms of the first layout count towards the bonus. A first target of 35 to 39
    // is therefore 5 to 9 platforms further on.
    EXPECT_EQ(game->platformsSinceBonus(), 30);
    EXPECT_GE(game->bonusTarget(), 35);
    EXPECT_LE(game->bonusTarget(), 39);
    EXPECT_EQ(game->bonusType(), 0);

    // A second tap does not start again.
    const float y = game->currentPlatformY();
    // A second layout would move the running platform height, so an unchanged height shows that
    // the tap was ignored.
    tapAt(700, 700);
    EXPECT_FLOAT_EQ(game->currentPlatformY(), y);
}

// The three points of each pattern from its first platform's height.
bool followsAPattern(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    const float y0 = a.y;
    // Three of the patterns are level. The third one spreads in height too: from a first platform
    // at 30 its others stand at 130 and -70.
    const engine::Vec2 patterns[4][3] = {
        {{150, y0}, {215, y0}, {280, y0}},
        {{700, y0}, {660, y0}, {630, y0}},
        {{200, y0}, {300, y0 + 100}, {100, y0 - 100}},
        {{434, y0}, {384, y0}, {334, y0}},
    };
    for (const auto& p : patterns)
        if (a == p[0] && b == p[1] && c == p[2]) return true;
    return false;
}

TEST_F(GameLayerTest, PlatformsComeInPatternsOfThreeFromThirtyUpwards) {
    int hiddenThirds = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        GameLayer* game = ready(seed);
        ASSERT_NE(game, nullptr);
        // Just the press is queued, so exactly one frame runs between the tap and the reading of
        // the layout.
        queue(engine::TouchPhase::Began, 700, 700);
        frames(1);
        // The start frame may already have collected what the character stands in.
        const engine::Rect character = game->character()->getBoundingBox();
        // A platform may be invisible because it was collected on the start frame. If its box
        // meets the character's, it is accepted as shown, so that it isn't mistaken for one hidden
        // by the toss.
        const auto shownUnlessMet = [&](int i) {
            OVKImage* p = game->platform(i);
            return p->isVisible() || p->getBoundingBox().intersectsRect(character);
        };
        float lastY0 = 0;
        for (int i = 0; i < GameLayer::kPlatformCount; i += 3) {
            const engine::Vec2 a = game->platform(i)->getPosition();
            const engine::Vec2 b = game->platform(i + 1)->getPosition();
            const engine::Vec2 c = game->platform(i + 2)->getPosition();
            EXPECT_TRUE(followsAPattern(a, b, c)) << i;
            if (i == 0) {
                EXPECT_FLOAT_EQ(a.y, 30);
            } else {
                // Three steps of 10 to 150 each since the group before.
                EXPECT_GE(a.y - lastY0, 30) << i;
                EXPECT_LE(a.y - lastY0, 450) << i;
            }
            lastY0 = a.y;
            EXPECT_TRUE(shownUnlessMet(i)) << i;
            EXPECT_TRUE(shownUnlessMet(i + 1)) << i + 1;
            // A hidden third that the character overlaps is not counted, which can make the total
            // slightly too low but never too high.
            hiddenThirds += !shownUnlessMet(i + 2);
        }
        EXPECT_GT(game->currentPlatformY(), lastY0);
        engine::Director::instance().reset();
    }
    // Every third platform is hidden by a coin toss: 60 tosses.
    EXPECT_GT(hiddenThirds, 15);
    // Six scenes with ten groups give about 30 hidden thirds, in the middle of these limits.
    EXPECT_LT(hiddenThirds, 45);
}

// What the character meets and what comes of it. Opacity decides about the jump, with 200 as the
// first solid value; points need a platform that is solid and visible.
struct TouchCase {
    const char* what;
    uint8_t opacity;
    bool visible;
    int points;
    bool jumps;
};
// The 199 and 200 rows stand on either side of the limit. The last row shows that a platform which
// can no longer be collected still carries the character.
constexpr TouchCase kTouches[] = {
    {"a ghost", 0, true, 0, false},
    {"nearly solid", 199, true, 0, false},
    {"solid", 200, true, 5, true},
    {"hidden but solid", 255, false, 0, true},
};

TEST_F(GameLayerTest, SolidPlatformsGiveJumpsAndVisibleOnesGivePoints) {
    for (const TouchCase& c : kTouches) {
        SCOPED_TRACE(c.what);
        GameLayer* game = playing();
        ASSERT_NE(game, nullptr);
        events.effects.clear();
        clearPlatforms(game);
        OVKImage* platform = game->platform(4);
        platform->setOpacity(c.opacity);
        platform->setVisible(c.visible);
        platform->setPosition(300, 300);
        // The character falls slowly from 10 points above the platform's centre, so their boxes
        // already overlap when the frame tests for contact.
        game->setMotion({300, 310}, {0, -50});
        frames(1);
        EXPECT_EQ(game->score(), c.points);
        // Collecting hides the platform. One too transparent to touch has to stay visible.
        EXPECT_EQ(platform->isVisible(), c.visible && c.opacity < 200) << "collected";
        const size_t collects =
            events.effectsOf("collect point 2.ogg") + events.effectsOf("collect points 1.ogg");
        EXPECT_EQ(collects, c.points ? 1u : 0u);
        EXPECT_EQ(game->jumpLocked(), c.jumps);
        if (c.jumps) {
            // Exactly 700 means that the jump replaces the falling speed instead of adding to it,
            // and that it comes after the frame's gravity.
            EXPECT_FLOAT_EQ(game->velocity().y, 700);
            EXPECT_EQ(game->character()->numberOfRunningActions(), 1u) << "the squash";
        } else {
            EXPECT_LT(game->velocity().y, 0);
        }
        engine::Director::instance().reset();
    }
}

// The lock set by a jump stops further jumps but not collecting. It opens again when a platform
// leaves at the bottom and is placed anew.
TEST_F(GameLayerTest, AfterAJumpPlatformsGivePointsButNoJumpUntilOneIsRecycled) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    clearPlatforms(game);
    game->platform(4)->setPosition(300, 300);
    game->setMotion({300, 310}, {0, -50});
    frames(1);
    ASSERT_TRUE(game->jumpLocked());
    EXPECT_EQ(game->score(), 5);

    // Rising through another one: points, no new push.
    game->platform(5)->setPosition(300, 330);
    // Platform 5 is the third of its group, so the coin toss may have hidden it. It has to be
    // visible to give its points.
    game->platform(5)->setVisible(true);
    game->setMotion({300, 330}, {0, 300});
    frames(1);
    EXPECT_EQ(game->score(), 10);
    // A speed below 300 shows that gravity alone acted. A jump would have set it to 700.
    EXPECT_LT(game->velocity().y, 300);
    EXPECT_TRUE(game->jumpLocked());

    // The squash runs again on a later jump and comes back to full size.
    seconds(0.4);
    EXPECT_FLOAT_EQ(game->character()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(game->character()->getScaleY(), 1);

    // A scroll that pushes a platform out at the bottom recycles it and frees the jump.
    clearPlatforms(game);
    OVKImage* low = game->platform(7);
    // The character's rise to 520 scrolls the view by about 8 points, taking this platform from
    // -15 to about -23, past the limit for recycling.
    low->setPosition(5000, -15);
    low->setVisible(false);
    game->setMotion({384, 520}, {0, 0});
    frames(1);
    EXPECT_FALSE(game->jumpLocked());
    // Recycled platforms return inside the width and above the bottom edge, unlike the others
    // still parked at x 5000.
    EXPECT_LT(low->getPositionX(), kW);
    EXPECT_GT(low->getPositionY(), 0);
}

TEST_F(GameLayerTest, TheViewScrollsWhenTheCharacterRisesAboveTheMiddle) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    clearPlatforms(game);
    OVKImage* platform = game->platform(20);
    const float platformY = platform->getPositionY();
    const float markerY = game->marker()->getPositionY();
    const float currentY = game->currentPlatformY();
    game->setMotion({384, 600}, {0, 0});
    frames(1);
    const float y = 600 - 550 * kDt * kDt;  // one frame of falling first
    // The excess over the middle: y is about 599.85, so o is about 87.85. The world moves down by
    // that much while the character is held at 512.
    const float o = y - kH / 2;
    EXPECT_FLOAT_EQ(game->position().y, kH / 2);
    EXPECT_FLOAT_EQ(game->character()->getPositionY(), kH / 2);
    EXPECT_NEAR(platform->getPositionY(), platformY - o, 1e-3);
    // The marker moves by four fifths of the scroll, here about 70.3 points, and so lags behind
    // the platforms.
    EXPECT_NEAR(game->marker()->getPositionY(), markerY - 0.8f * o, 1e-3);
    // The height for the next platform has to move with the view. Otherwise recycled platforms
    // would be placed 87.85 points too high after this scroll.
    EXPECT_NEAR(game->currentPlatformY(), currentY - o, 1e-3);
    // A step is counted per scrolling frame, however far the view moved in it.
    EXPECT_EQ(game->scrollSteps(), 1);

    // Below the middle nothing scrolls.
    game->setMotion({384, 400}, {0, 0});
    frames(1);
    EXPECT_EQ(game->scrollSteps(), 1);
    EXPECT_NEAR(platform->getPositionY(), platformY - o, 1e-3);
}

// The same drop is made twice. The number of scroll steps alone decides between a bounce and the
// end.
TEST_F(GameLayerTest, TheBottomBouncesBeforeThreeScrollStepsAndEndsTheGameAfter) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    clearPlatforms(game);
    game->setMotion({384, 5}, {0, -10});
    frames(1);
    EXPECT_FLOAT_EQ(game->velocity().y, 700) << "bounced";
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 0u);

    scrollThreeSteps(game);
    // Exactly three is the smallest number of steps that lets the bottom end the game.
    ASSERT_EQ(game->scrollSteps(), 3);
    // Set before the drop, because the end copies the score to the board and to the stored best in
    // that same frame.
    game->setScore(35);
    game->setMotion({384, 5}, {0, -10});
    frames(1);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(game->character()->getPosition(), engine::Vec2(300, 300));
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 1u);
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_Jump_now"), 35);
    EXPECT_EQ(game->scoreLabel()->getString(), "35");
    EXPECT_EQ(game->board()->scoreValue()->getString(), "35");
    EXPECT_EQ(game->board()->bestValue()->getString(), "35");

    // Frozen: no update, no tilt.
    const engine::Vec2 at = game->character()->getPosition();
    // In a running game this tilt would give a sideways speed of 1520.
    tilt(1);
    frames(10);
    EXPECT_EQ(game->character()->getPosition(), at);
    EXPECT_FLOAT_EQ(game->velocity().x, 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(game->board()->getScale(), 1);
}

// The best before the game, the score at its end, the best afterwards, and whether the end writes
// to the settings at all.
struct BestCase {
    int stored, score, best;
    bool written;
};
constexpr BestCase kBests[] = {
    {0, 0, 0, true},      // equal rewrites
    {40, 40, 40, true},   // equal rewrites
    {50, 40, 50, false},  // below stays
    {20, 45, 45, true},   // above replaces
};

TEST_F(GameLayerTest, TheBestScoreIsKeptUnderItsKey) {
    for (const BestCase& c : kBests) {
        SCOPED_TRACE(c.score);
        engine::Settings::instance().setInteger("Best_Jump_now", c.stored);
        // Emptied after the setup has stored its own value, or that write would be counted as the
        // game's.
        events.stores.clear();
        GameLayer* game = playing();
        ASSERT_NE(game, nullptr);
        fall(game);
        ASSERT_TRUE(game->isGameOver());
        // The fall scored nothing; the case's score is put in before a second end.
        game->setScore(c.score);
        game->_showHighScores();
        // The fall has already run one end with 0 points. That is below 40, 50 and 20, so in those
        // rows a counted write can come from the second end alone. With 0 stored, the first end
        // writes as well.
        EXPECT_EQ(events.storesOf("Best_Jump_now") > 0, c.written || c.stored <= 0);
        EXPECT_EQ(engine::Settings::instance().getInteger("Best_Jump_now"), c.best);
        EXPECT_EQ(game->board()->bestValue()->getString(), std::to_string(c.best));
        EXPECT_EQ(game->board()->scoreValue()->getString(), std::to_string(c.score));
        engine::Director::instance().reset();
    }
}

TEST_F(GameLayerTest, TheBoardAnswersOnlyOnceItShows) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    // While the board is at scale 0 its images are not there.
    tapAt(250, 400);
    tapAt(500, 400);
    frames(2);
    EXPECT_EQ(runningName(), "GameLayer");
    // No tap sound proves that the taps missed the hidden buttons, not just that the scene change
    // was still to come.
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 0u);

    fall(game);
    // Leaves the board time to grow to full size before its buttons are tried.
    seconds(0.7);
    EXPECT_EQ(game->board()->hit({384, 620}), GameLayerBoard::Hit::None);
    tapAt(384, 700);
    EXPECT_EQ(runningName(), "GameLayer");

    // Replay: through the wipe, into a new game that waits for its tap.
    tapAt(500, 400);
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
    EXPECT_EQ(runningName(), "Transition");
    seconds(0.6);
    EXPECT_EQ(runningName(), "GameLayer");
    GameLayer* again = running<GameLayer>();
    ASSERT_NE(again, nullptr);
    // The old pointer is used for its address only. The scene it belonged to has been replaced.
    EXPECT_NE(again, game);
    // The help flag is still 1 from the first game, so the replay goes straight in.
    EXPECT_EQ(again->startMode(), 2);
    EXPECT_FALSE(again->isStarted());

    // Home on the board: the main menu.
    tapAt(700, 700);
    fall(again);
    seconds(0.7);
    tapAt(250, 400);
    frames(1);
    EXPECT_EQ(runningName(), "HelloWorld_Main");
}

TEST_F(GameLayerTest, HomeButtonAndBackKeyLeadToTheMiniGameMenu) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    tapAt(100, 850);
    frames(1);
    // This button leads to the mini game menu, while Home on the end board leads to the main menu.
    EXPECT_EQ(runningName(), "MiniGames");
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);

    engine::Director::instance().reset();
    ASSERT_NE(playing(), nullptr);
    backKey();
    frames(1);
    EXPECT_EQ(runningName(), "MiniGames");
}

// Start position, sideways speed, and position after one frame. The right limit is 768 + 40 = 808:
// from 807 a speed of 120 adds 2 points, and 809 comes back in at -40. From -41 the character
// comes in at 808.
struct WrapCase {
    float x, vx, expected;
};
// Half the 80-point character is 40.
constexpr WrapCase kWraps[] = {
    {kW + 41, 0, -40},
    {-41, 0, kW + 40},
    {kW + 30, 0, kW + 30},  // still partly on screen
    {kW + 39, 120, -40},    // moved out this frame
};

TEST_F(GameLayerTest, LeavingOneSideBringsTheCharacterInOnTheOther) {
    for (const WrapCase& c : kWraps) {
        SCOPED_TRACE(c.x);
        GameLayer* game = playing();
        ASSERT_NE(game, nullptr);
        clearPlatforms(game);
        // A height of 400 is below the middle and well above the bottom, so neither a scroll nor a
        // bounce interferes.
        game->setMotion({c.x, 400}, {c.vx, 0});
        frames(1);
        EXPECT_FLOAT_EQ(game->character()->getPositionX(), c.expected);
        engine::Director::instance().reset();
    }
}

TEST_F(GameLayerTest, TiltSteersWithALittleOfTheOldSpeed) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    clearPlatforms(game);
    tilt(0.5);
    frames(1);
    EXPECT_FLOAT_EQ(game->velocity().x, 1520 * 0.5f);
    tilt(-0.25);
    frames(1);
    // The new speed is a tenth of the old plus 1520 times the tilt: 76 - 380 = -304.
    EXPECT_FLOAT_EQ(game->velocity().x, 0.1f * 760 - 1520 * 0.25f);
}

struct BonusCase {
    float dx, dy;
    bool caught;
};
constexpr BonusCase kBonuses[] = {
    {49, 0, true}, {0, 45, true}, {-49, -45, true}, {51, 0, false}, {0, 52, false}, {-51, 0, false},
};

// Both distances have to be within the limit, so being exactly level with the bubble does not help
// at 51 points to the side.
TEST_F(GameLayerTest, TheBubbleCountsOnlyWithinFiftyPointsBothWays) {
    for (const BonusCase& c : kBonuses) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        GameLayer* game = playing();
        ASSERT_NE(game, nullptr);
        clearPlatforms(game);
        OVKImage* bubble = game->bubble(game->bonusType());
        bubble->setPosition(400, 400);
        bubble->setVisible(true);
        const int target = game->bonusTarget();
        game->setScore(10);
        // The character falls about 0.15 points during the frame, which carries none of the rows
        // across the limit of 50.
        game->setMotion({400 + c.dx, 400 + c.dy}, {0, 0});
        frames(1);
        EXPECT_EQ(!bubble->isVisible(), c.caught);
        // A catch is worth 25 points on top of the 10 set before.
        EXPECT_EQ(game->score(), c.caught ? 35 : 10);
        if (c.caught) {
            EXPECT_FLOAT_EQ(game->velocity().y, 1200);
            // The next target is counted on from the old one, not from the platforms passed, so it
            // was read before the catch.
            EXPECT_GE(game->bonusTarget(), target + 35);
            EXPECT_LE(game->bonusTarget(), target + 39);
            EXPECT_EQ(game->scoreLabel()->numberOfRunningActions(), 1u) << "the pulse";
            seconds(1.3);
            EXPECT_FLOAT_EQ(game->scoreLabel()->getScaleX(), 1) << "three pulses, then rest";
        } else {
            EXPECT_LT(game->velocity().y, 0);
        }
        engine::Director::instance().reset();
    }
}

// A score and the range of bubble types that may be drawn at it. At 30000 the range moves up as
// well as widening: types 0 and 1 no longer come.
struct BonusTypeCase {
    int score, lowest, highest;
};
constexpr BonusTypeCase kBonusTypes[] = {
    {9999, 0, 0},
    {10000, 0, 1},
    {25000, 0, 2},
    {30000, 2, 3},
};

TEST_F(GameLayerTest, TheNextBubbleTypeGrowsWithTheScore) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    for (const BonusTypeCase& c : kBonusTypes) {
        SCOPED_TRACE(c.score);
        game->setScore(c.score);
        // Forty draws are enough to meet every type in a range of at most three, so a type that is
        // allowed but never drawn shows up as well.
        bool seen[GameLayer::kBonusTypes] = {};
        for (int i = 0; i < 40; ++i) {
            const int target = game->bonusTarget();
            game->_resetBonus();
            EXPECT_GE(game->bonusTarget() - target, 35);
            EXPECT_LE(game->bonusTarget() - target, 39);
            ASSERT_GE(game->bonusType(), c.lowest);
            ASSERT_LE(game->bonusType(), c.highest);
            // The two asserts above keep the index within the array. As plain expectations they
            // would let a bad type write outside it.
            seen[game->bonusType()] = true;
        }
        for (int type = c.lowest; type <= c.highest; ++type) EXPECT_TRUE(seen[type]) << type;
    }
}

TEST_F(GameLayerTest, JumpSoundsPauseForTwoSeconds) {
    GameLayer* game = playing();
    ASSERT_NE(game, nullptr);
    const auto jumpSounds = [&] {
        size_t n = 0;
        // Searching back from position 0 finds the text at the very start or not at all, so this
        // counts names that begin with it, whichever jump sound was picked.
        for (const std::string& e : events.effects) n += e.rfind("tap jump ", 0) == 0;
        return n;
    };
    const size_t before = jumpSounds();
    clearPlatforms(game);
    game->setMotion({384, 5}, {0, -10});
    frames(1);
    const size_t first = jumpSounds();
    EXPECT_LE(first, before + 1);
    EXPECT_TRUE(game->jumpSoundLocked());
    game->setMotion({384, 5}, {0, -10});
    frames(1);
    EXPECT_FLOAT_EQ(game->velocity().y, 700) << "jumps while quiet";
    EXPECT_EQ(jumpSounds(), first);
    // A jump at 700 falls back to the bottom after about 1.3 seconds, so one more bounce happens
    // during the pause. It must neither sound nor lengthen the pause.
    seconds(2.05);
    EXPECT_FALSE(game->jumpSoundLocked());
    clearPlatforms(game);
    game->setMotion({384, 5}, {0, -10});
    frames(1);
    EXPECT_EQ(jumpSounds(), first + 1);
}

}  // namespace
