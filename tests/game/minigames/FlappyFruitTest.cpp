/*
 * Plays the side-scrolling game frame by frame under a fixed random seed and checks its world,
 * scrolling, scoring, bees and endings. A run is built waiting, starts on a tap once the help
 * screen is past, and ends on the ground, a pillar, a bee or the clock. The fixture brings a game
 * to the waiting or the running state; tests then move nodes onto the hit box or set the clock to
 * force one event. Positions are in the scrolled layer, so most expectations are relative to the
 * camera target or the flyer.
 */
#include "minigames/FlappyFruit.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"

namespace {

using minigametest::MiniGameTest;

constexpr float kStep = FlappyFruit::kScrollSpeed / 60;  // camera advance a frame

// What the build draws, replayed from the same seed.
struct ExpectedItem {
    std::string file;
    engine::Vec2 at;
};
// Both lists are in build order, so index i here matches pillar(i) and item(i) in the game.
struct ExpectedWorld {
    std::vector<engine::Vec2> pillars;
    std::vector<ExpectedItem> items;
};

// The sequence of draws has to match the game's build call for call. One draw added, dropped or
// moved on either side shifts every later value, so a change to the build order needs the same
// change here.
ExpectedWorld drawWorld(uint64_t seed) {
    engine::seedRandom(seed);
    ExpectedWorld world;
    float x = 600;
    for (int i = 1; i <= FlappyFruit::kPillarCount; ++i) {
        const float px = x;
        // The height is 25 to 225. It is drawn before the 450 to 500 gap to the next pillar, and
        // both come before the draws for the items behind this pillar.
        world.pillars.push_back({px, float(engine::arc4random() % 201 + 25)});
        x += float(engine::arc4random() % 51 + 450);
        // The count starts at 1, so pillars 1, 3, 5 and so on are followed by coins or stars and
        // the even ones by a single balloon.
        if (i % 2 == 1) {
            // The first draw picks the low band, 250 to 450, or the high band, 550 to 830. Only
            // the chosen branch draws again, so this takes two draws either way.
            const float h = engine::arc4random() % 2 == 1 ? float(engine::arc4random() % 201 + 250)
                                                          : float(engine::arc4random() % 281 + 550);
            const float x0 = px + float(engine::arc4random() % 26 + 225);
            std::string file = "Flying_Bird_Coin.png";
            // A star takes one more draw than a coin, for its picture number 1 to 3, so the choice
            // also changes where the stream stands afterwards.
            if (engine::arc4random() % 2 == 0)
                file = "Flying_Bird_Star" + std::to_string(engine::arc4random() % 3 + 1) + ".png";
            // Three items form an arch end, for example (x0 - 100, h), (x0, h) and (x0 + 75, h -
            // 75); otherwise two items rise from the left.
            if (engine::arc4random() % 2 == 1) {
                world.items.push_back({file, {x0 - 100, h}});
                world.items.push_back({file, {x0, h}});
                world.items.push_back({file, {x0 + 75, h - 75}});
            } else {
                world.items.push_back({file, {x0 - 75, h - 75}});
                world.items.push_back({file, {x0, h}});
            }
        } else {
            const float bx = px + float(engine::arc4random() % 26 + 225);
            const float by = engine::arc4random() % 2 == 1
                                 ? float(engine::arc4random() % 151 + 150)
                                 : float(engine::arc4random() % 251 + 550);
            world.items.push_back({"Flying_Bird_Ballon.png", {bx, by}});
        }
    }
    return world;
}

class FlappyFruitTest : public MiniGameTest {
protected:
    /// Past the help screen (as on a replay), waiting for the first tap.
    FlappyFruit* ready(uint64_t seed = 3) {
        Flappy_HelpOnce = 1;
        // The world is drawn while the game is built, so the seed has to be set before start.
        engine::seedRandom(seed);
        return start<FlappyFruit>(ScreenId::FlappyFruit);
    }
    /// Running, with the pillars out of the way and the flyer held where it is, so only
    /// what a test sets up can end the run.
    FlappyFruit* flying() {
        FlappyFruit* game = ready();
        if (!game) return nullptr;
        // The pillars are moved before the tap, because the run and its crash tests begin with it.
        for (int i = 0; i < FlappyFruit::kPillarCount; ++i)
            if (game->pillar(i)) game->pillar(i)->setPositionY(-5000);
        tapAt(600, 600);
        // The starting tap sets the flyer hopping. Its actions have to be stopped before the
        // height is set, or they would go on moving it away from 600.
        game->flyer()->stopAllActions();
        game->flyer()->setPositionY(600);
        return game;
    }
    // The placement holds for the next frame only, as the flyer moves on by kStep each frame; call
    // this directly before stepping.
    static void onHitBox(FlappyFruit* game, engine::Node* node) {
        // Where the hit box will be at the next test: the flyer's place, one step on.
        node->setPosition(game->flyer()->getPosition() + engine::Vec2(kStep, 0));
    }
    // Reads the settings file afresh, which tells a value already written to disk from one held
    // only in memory. A file that can't be opened gives an empty string, so searches in it find
    // nothing.
    static std::string fileText() {
        std::ifstream in(engine::Settings::instance().filePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Taps are given in screen coordinates while the layer scrolls, so a node's own position will
    // not do once the run has moved. Take the result just before tapping.
    static engine::Vec2 onScreen(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

TEST_F(FlappyFruitTest, WorldFollowsTheDraws) {
    // This uses up draws from seed 11; ready(11) seeds again, so the game starts from the same
    // point in the stream.
    const ExpectedWorld expected = drawWorld(11);
    FlappyFruit* game = ready(11);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->pillarRow(), nullptr);
    EXPECT_EQ(game->pillarRow()->getChildren().size(), 200u);
    EXPECT_EQ(game->pillarRow()->getCapacity(), 200u);
    for (int i = 0; i < FlappyFruit::kPillarCount; ++i) {
        engine::Sprite* pillar = game->pillar(i);
        ASSERT_NE(pillar, nullptr);
        EXPECT_EQ(pillar->getPosition(), expected.pillars[i]) << i;
        EXPECT_EQ(pillar->getTag(), 10000 + i);
        EXPECT_TRUE(pillar->isFlipY());
        EXPECT_EQ(pillar->getParent(), game->pillarRow());
    }
    // A hard stop, since the loop below indexes the expected list with the game's count.
    ASSERT_EQ(game->itemCount(), int(expected.items.size()));
    for (int i = 0; i < game->itemCount(); ++i) {
        OVKImage* item = game->item(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->imageName(), expected.items[i].file) << i;
        EXPECT_EQ(item->getPosition(), expected.items[i].at) << i;
        EXPECT_EQ(item->getTag(), 50000 + i);
        EXPECT_EQ(item->getZOrder(), 3);
        EXPECT_EQ(item->numberOfRunningActions(), 1u) << "wobbles";
    }
}

TEST_F(FlappyFruitTest, ActorsStripsAndHelpPictureAreBuilt) {
    FlappyFruit* game = ready();
    ASSERT_NE(game, nullptr);
    struct Actor {
        OVKImage* node;
        const char* file;
        engine::Vec2 at;
        bool visible;
    };
    const Actor actors[] = {
        {game->cameraTarget(), "Icon.png", {384, 512}, false},
        {game->flyer(), "Flying_Bird_Ani1.png", {184, 512}, true},
        {game->hitBox(), "Intersection.png", {184, 512}, false},
    };
    for (const Actor& a : actors) {
        SCOPED_TRACE(a.file);
        ASSERT_NE(a.node, nullptr);
        EXPECT_EQ(a.node->imageName(), a.file);
        EXPECT_EQ(a.node->getPosition(), a.at);
        EXPECT_EQ(a.node->isVisible(), a.visible);
        EXPECT_EQ(a.node->getZOrder(), 5);
    }
    struct StripCase {
        engine::SpriteBatchNode* batch;
        float y;
    };
    for (const StripCase& c :
         {StripCase{game->backgroundStrip(), 512}, StripCase{game->grassStrip(), 100}}) {
        ASSERT_NE(c.batch, nullptr);
        const auto& tiles = c.batch->getChildren();
        ASSERT_EQ(tiles.size(), 50u);
        // Tiles are spaced two points less than their width, so each overlaps the one before: tile
        // 3 sits at 384 + 3 * (w - 2).
        const float w = tiles[0]->getContentSize().width;
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_FLOAT_EQ(tiles[i]->getPositionX(), 384 + float(i) * (w - 2)) << i;
            EXPECT_FLOAT_EQ(tiles[i]->getPositionY(), c.y);
        }
    }
    ASSERT_NE(game->floatingParticles(), nullptr);
    EXPECT_EQ(game->floatingParticles()->getPosition(), engine::Vec2(384, 512));

    ASSERT_NE(game->helpPicture(), nullptr);
    EXPECT_EQ(game->helpPicture()->getZOrder(), 10);
    EXPECT_TRUE(game->helpPicture()->isVisible());
    ASSERT_NE(game->tapToPlay(), nullptr);
    EXPECT_EQ(game->tapToPlay()->getParent(), game->helpPicture());
    EXPECT_EQ(game->tapToPlay()->getString(), "Tap to play");
    EXPECT_EQ(game->tapToPlay()->getZOrder(), 100);
    EXPECT_EQ(game->tapToPlay()->numberOfRunningActions(), 1u);
}

TEST_F(FlappyFruitTest, FirstTapStartsTheRunAndTheViewScrollsWithTheCamera) {
    FlappyFruit* game = ready();
    ASSERT_NE(game, nullptr);
    frames(30);
    EXPECT_EQ(game->state(), FlappyFruit::kWaiting);
    EXPECT_FLOAT_EQ(game->cameraTarget()->getPositionX(), 384) << "nothing moves before";
    // Drops earlier sounds so that the count below covers the starting tap alone.
    events.effects.clear();

    tapAt(600, 600);
    EXPECT_EQ(game->state(), FlappyFruit::kRunning);
    EXPECT_EQ(game->helpPicture()->getPosition(), engine::Vec2(45564, 54564));
    EXPECT_FALSE(game->helpPicture()->isVisible());
    EXPECT_EQ(events.effectsOf("bird jump.ogg"), 1u);

    const float before = game->cameraTarget()->getPositionX();
    frames(10);
    const float X = game->cameraTarget()->getPositionX();
    EXPECT_NEAR(X - before, 10 * kStep, 0.01f);
    EXPECT_FLOAT_EQ(game->cameraTarget()->getPositionY(), 512);
    // The flyer keeps the 200 point distance it was built with: 384 - 184.
    EXPECT_FLOAT_EQ(game->flyer()->getPositionX(), X - 200);
    EXPECT_EQ(game->hitBox()->getPosition(), game->flyer()->getPosition());
    EXPECT_EQ(game->floatingParticles()->getPosition(), game->cameraTarget()->getPosition());
    // The follow action steps before the update, so the view trails by one step.
    EXPECT_NEAR(game->getPositionX(), 384 - (X - kStep), 0.01f);
    EXPECT_FLOAT_EQ(game->getPositionY(), 0);

    const MiniGameFrame& f = game->frame();
    struct Piece {
        const engine::Node* node;
        engine::Vec2 at;  // x relative to the camera target
    };
    // The frame's pieces live in the scrolling layer and have to be moved with the camera to stay
    // still on screen. With the camera target at its starting x of 384, the home menu would be at
    // 384 - 280 = 104.
    const Piece pieces[] = {
        {f.homeMenu(), {-280, 850}},        {f.topPanel(), {0, 920}},
        {f.timerBackground(), {-231, 940}}, {f.zeroLabel(), {-221, 940}},
        {f.secondsLabel(), {-161, 940}},    {f.scoreBackground(), {220, 980}},
        {f.scoreCaption(), {220, 988}},     {f.scoreLabel(), {256, 910}},
    };
    for (const Piece& p : pieces) {
        ASSERT_NE(p.node, nullptr);
        EXPECT_FLOAT_EQ(p.node->getPositionX(), X + p.at.x) << p.at.x;
        EXPECT_FLOAT_EQ(p.node->getPositionY(), p.at.y) << p.at.x;
    }
}

TEST_F(FlappyFruitTest, TapsBeforePlayDoNothing) {
    // Zero means that the help screen has not been passed yet, so the tap must neither start the
    // run nor make a sound.
    Flappy_HelpOnce = 0;
    FlappyFruit* game = start<FlappyFruit>(ScreenId::FlappyFruit);
    ASSERT_NE(game, nullptr);
    tapAt(600, 600);
    EXPECT_EQ(game->state(), FlappyFruit::kWaiting);
    EXPECT_EQ(events.effectsOf("bird jump.ogg"), 0u);
}

TEST_F(FlappyFruitTest, ATapLiftsOnlyAFlyerAt800OrBelow) {
    struct LiftCase {
        float y;
        bool lifts;
    };
    for (const LiftCase& c : {LiftCase{500, true}, LiftCase{800, true}, LiftCase{801, false}}) {
        SCOPED_TRACE(c.y);
        FlappyFruit* game = flying();
        ASSERT_NE(game, nullptr);
        game->flyer()->setPositionY(c.y);
        tapAt(600, 600);
        frames(11);  // with the tap's second frame, the twelve steps of the hop's 0.2 s
        const float y = game->flyer()->getPositionY();
        // A hop adds 130 in 0.2 s, so 800 becomes 930. Without a hop the flyer sinks evenly at a
        // rate that would reach 0 in 1.3 s: 801 * (1 - 0.2 / 1.3) is about 677.8.
        const float expected = c.lifts ? c.y + 130 : c.y * (1 - 0.2f / 1.3f);  // or sinks only
        EXPECT_NEAR(y, expected, 0.5f);
        EXPECT_EQ(game->state(), FlappyFruit::kRunning);
        // Each case needs a fresh run, so the director is cleared before flying() starts the next
        // game; the old pointer must not be used after this.
        engine::Director::instance().reset();
    }
}

TEST_F(FlappyFruitTest, ItemsAreCollectedOneAFrameAndOnlyOnce) {
    // With the stored best at 1, the first item only equals it and must not store; the second item
    // makes 2 and does.
    engine::Settings::instance().setInteger("HighScore", 1);
    FlappyFruit* game = flying();
    ASSERT_NE(game, nullptr);
    // Has to come after flying(), whose starting tap plays the jump sound; the check for exactly
    // two effects would otherwise fail.
    events.effects.clear();
    events.stores.clear();
    // Item 1 lies on item 0; the lower tag goes first.
    onHitBox(game, game->item(1));
    onHitBox(game, game->item(0));
    frames(1);
    EXPECT_FALSE(game->item(0)->isVisible());
    EXPECT_TRUE(game->item(1)->isVisible());
    EXPECT_EQ(game->score(), 1);
    EXPECT_EQ(events.storesOf("HighScore"), 0u) << "1 does not pass 1";
    ASSERT_EQ(events.effects.size(), 2u);
    const char* voices[] = {"be careful.ogg",
                            "good work.ogg",
                            "you collect lots of fruit.ogg",
                            "awesome.ogg",
                            "correct move.ogg",
                            "superb.ogg",
                            "keep moving.ogg",
                            "look there is a obstacle.ogg",
                            "amazing.ogg",
                            "you doing a great job.ogg"};
    // The voice is picked at random, so any of the ten will do, but it has to come before the coin
    // sound.
    EXPECT_NE(std::find(std::begin(voices), std::end(voices), events.effects[0]), std::end(voices));
    EXPECT_EQ(events.effects[1], "coin collect.ogg");
    ASSERT_NE(game->blast(0), nullptr);
    EXPECT_TRUE(game->blast(0)->isVisible());
    EXPECT_EQ(game->blast(0)->getPosition(), game->item(0)->getPosition());
    EXPECT_EQ(game->blast(0)->numberOfRunningActions(), 1u);
    ASSERT_NE(game->blastStars(0), nullptr);
    EXPECT_TRUE(game->blastStars(0)->isActive());
    EXPECT_EQ(game->blastStars(0)->getPosition(), game->item(0)->getPosition());

    // Item 1 was passed over in the last frame and still touches the hit box, which has moved on
    // by just one step.
    frames(1);
    EXPECT_FALSE(game->item(1)->isVisible());
    EXPECT_EQ(game->score(), 2);
    EXPECT_EQ(game->frame().scoreLabel()->getString(), "2");
    EXPECT_EQ(engine::Settings::instance().getInteger("HighScore"), 2);
    frames(5);
    EXPECT_EQ(game->score(), 2) << "hidden items do not count again";
    EXPECT_EQ(events.storesOf("Best_Flappy_bird"), 0u) << "the best is written at the end";
    // The new best is in the settings but not yet on disk; it reaches the file when the run ends,
    // as checked below.
    EXPECT_EQ(fileText().find("HighScore"), std::string::npos) << "no file write in play";

    game->flyer()->setPositionY(100);
    frames(1);
    ASSERT_TRUE(game->frame().isGameOver());
    EXPECT_NE(fileText().find("HighScore"), std::string::npos) << "written at the end";
}

TEST_F(FlappyFruitTest, HighScoreReachesTheFileWhenTheGameIsLeftMidway) {
    FlappyFruit* game = flying();
    ASSERT_NE(game, nullptr);
    onHitBox(game, game->item(0));
    frames(1);
    // The value is in memory at this point, so its absence from the file below shows a delayed
    // write and not a missed score.
    ASSERT_EQ(engine::Settings::instance().getInteger("HighScore"), 1);
    EXPECT_EQ(fileText().find("HighScore"), std::string::npos);
    backKey();
    frames(2);
    EXPECT_EQ(runningName(), "MiniGames");
    EXPECT_NE(fileText().find("HighScore"), std::string::npos);
}

enum class End { Ground, Pillar, Bee, Time };
// The falls field is how often the fall sound should play: once for the ground and the bee, not at
// all for a pillar or the clock.
struct EndCase {
    const char* what;
    End end;
    size_t falls;
};
constexpr EndCase kEnds[] = {
    {"ground", End::Ground, 1},
    {"pillar", End::Pillar, 0},
    {"bee", End::Bee, 1},
    {"time", End::Time, 0},
};

TEST_F(FlappyFruitTest, CrashesAndTimeOutEndOnTheSameBoard) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.what);
        // The best carries over between cases, so it is put back to 0 to let this run's single
        // point beat it each time.
        engine::Settings::instance().setInteger("Best_Flappy_bird", 0);
        FlappyFruit* game = flying();
        ASSERT_NE(game, nullptr);
        onHitBox(game, game->item(0));
        frames(1);
        ASSERT_EQ(game->score(), 1);
        switch (c.end) {
            case End::Ground:
                // One point under the crash line at 140.
                game->flyer()->setPositionY(139);
                break;
            case End::Pillar:
                onHitBox(game, game->pillar(0));
                break;
            case End::Bee:
                game->Create_Bee(0);
                ASSERT_EQ(game->beeCount(), 1);
                game->bee(0)->stopAllActions();  // its flight would put it back
                onHitBox(game, game->bee(0));
                break;
            case End::Time:
                game->setRemainingSeconds(0);
                break;
        }
        events.effects.clear();
        // The clock is only acted on at its one-second tick, so that case needs just over a
        // second; the others show within a frame, and 0.02 s is slightly more than 1/60 s.
        seconds(c.end == End::Time ? 1.05 : 0.02);
        ASSERT_TRUE(game->frame().isGameOver());
        EXPECT_EQ(events.effectsOf("fall.ogg"), c.falls);
        EXPECT_EQ(events.effectsOf("level fail.ogg"), 1u);
        // Taken once the run is over, when the flyer no longer moves sideways, so it can serve as
        // the base for the board's place.
        const float flyerX = game->flyer()->getPositionX();
        // Gives the board time to finish growing to full scale.
        seconds(0.6);
        const engine::Node* box = game->frame().boardNode(MiniGameFrame::kBoardBox);
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->getScale(), 1);
        // The board stands 184 to the right of the flyer, so a run that ended at the starting x of
        // 184 would have it at 368.
        EXPECT_FLOAT_EQ(box->getPositionX(), 384 + flyerX - 200) << "beside the flyer";
        EXPECT_EQ(engine::Settings::instance().getInteger("Best_Flappy_bird"), 1);
        const auto* value = static_cast<const engine::Label*>(
            game->frame().boardNode(MiniGameFrame::kBoardBestValue));
        EXPECT_EQ(value->getString(), "1");
        EXPECT_EQ(game->numberOfRunningActions(), 0u) << "the view stopped";
        const float camera = game->cameraTarget()->getPositionX();
        frames(10);
        EXPECT_FLOAT_EQ(game->cameraTarget()->getPositionX(), camera) << "the update stopped";
        if (c.end != End::Bee) {
            EXPECT_EQ(events.effectsOf("bee.ogg"), 0u);
        }
        // These two endings catch the flyer in the air at 600, so reaching 140 shows that it was
        // dropped. The ground case is already below the line.
        if (c.end == End::Pillar || c.end == End::Time) {
            EXPECT_FLOAT_EQ(game->flyer()->getPositionY(), 140) << "dropped to the crash line";
        }
        engine::Director::instance().reset();
    }
}

TEST_F(FlappyFruitTest, BeeFliesFromTheRightTowardsThePlayer) {
    FlappyFruit* game = flying();
    ASSERT_NE(game, nullptr);
    game->flyer()->setPositionY(900);  // above every bee path
    frames(1);
    // Two draws: start and end height.
    engine::seedRandom(21);
    const float y0 = float(engine::arc4random() % 851 + 100);
    const float y1 = float(engine::arc4random() % 851 + 100);
    // Seeding again lets Create_Bee make the same two draws as the lines above, start height
    // first.
    engine::seedRandom(21);
    events.effects.clear();
    // Read before the bee is made, because both ends of its flight are measured from where the
    // flyer is at that moment.
    const float flyerX = game->flyer()->getPositionX();
    game->Create_Bee(0);
    ASSERT_EQ(game->beeCount(), 1);
    OVKImage* bee = game->bee(0);
    EXPECT_EQ(events.effectsOf("bee.ogg"), 1u);
    // The start is 1000 * 768 / 1024 = 750 points ahead of the flyer.
    EXPECT_EQ(bee->getPosition(), engine::Vec2(flyerX + 1000 * 768.0f / 1024, y0));
    EXPECT_FLOAT_EQ(bee->getScaleX(), 0.8f);
    EXPECT_EQ(bee->getTag(), 75000);
    EXPECT_EQ(bee->getZOrder(), 10);
    EXPECT_EQ(bee->numberOfRunningActions(), 2u) << "wings and flight";
    // The landing is checked only for a path with both ends under 800, well below the flyer at
    // 900.
    if (y0 < 800 && y1 < 800) {
        seconds(4.1);
        // The end is 500 behind the flyer's place at launch, not behind where it has scrolled to
        // since.
        EXPECT_EQ(bee->getPosition(), engine::Vec2(flyerX - 500, y1));
    }
}

TEST_F(FlappyFruitTest, BeesComeEvery8Seconds) {
    FlappyFruit* game = flying();
    ASSERT_NE(game, nullptr);
    game->flyer()->setPositionY(5000);  // out of every bee's way
    events.effects.clear();
    // The checks fall at about 7.9, 8.1 and 16.1 s, on both sides of the first bee and just after
    // the second.
    seconds(7.9);
    EXPECT_EQ(game->beeCount(), 0);
    seconds(0.2);
    EXPECT_EQ(game->beeCount(), 1);
    seconds(8);
    EXPECT_EQ(game->beeCount(), 2);
    EXPECT_EQ(game->bee(1)->getTag(), 75001);
    EXPECT_EQ(events.effectsOf("bee.ogg"), 2u);
}

TEST_F(FlappyFruitTest, CountdownStaysInTheScrolledView) {
    FlappyFruit* game = flying();
    ASSERT_NE(game, nullptr);
    game->setRemainingSeconds(10);
    seconds(1.02);
    const MiniGameFrame& f = game->frame();
    EXPECT_EQ(f.secondsLabel()->getString(), "9");
    // The two labels read as one time, so with one digit left the first carries the padding zero:
    // "0:0" and "9" show 0:09.
    EXPECT_EQ(f.zeroLabel()->getString(), "0:0");
    EXPECT_FLOAT_EQ(f.zeroLabel()->getPositionX(), game->cameraTarget()->getPositionX() - 221);
    EXPECT_EQ(f.zeroLabel()->getColor(), engine::Color3B(255, 0, 0));
}

TEST_F(FlappyFruitTest, BoardReplayStartsANewGameWaitingForATap) {
    FlappyFruit* game = flying();
    ASSERT_NE(game, nullptr);
    game->flyer()->setPositionY(100);
    // The board has to be in place before its replay button can be located and tapped.
    seconds(0.5);
    ASSERT_TRUE(game->frame().isGameOver());
    events.effects.clear();
    const engine::Vec2 replay = onScreen(game->frame().boardNode(MiniGameFrame::kBoardReplay));
    tapAt(replay.x, replay.y);
    frames(2);
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
    FlappyFruit* next = running<FlappyFruit>();
    ASSERT_NE(next, nullptr);
    // The old game may be gone by now, so only its address is compared.
    EXPECT_NE(next, game);
    EXPECT_EQ(next->state(), FlappyFruit::kWaiting);
    EXPECT_FALSE(next->frame().tutorialMenu()->isVisible()) << "no help screen on a replay";
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u) << "no second tap sound";
}

}  // namespace
