/*
 * Checks the parts that the mini games' screens share: help screen, Play and home buttons, score,
 * countdown and end-of-game board. Tables hold the expected values, and for the layout and
 * countdown tests `runProbe` puts a bare game with one traits row on the screen and hands back its
 * frame for reading. Tests of taps, scene changes and replays run the real `HelloWorld` game
 * instead. They all share the director, the settings, the recorded events and the help flags, so a
 * flag has to be set before the scene is built, and tests that run several games reset the
 * director between them.
 */
#include "minigames/MiniGameFrame.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "minigames/HelloWorld.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

namespace {

using minigametest::MiniGameTest;

// A game with nothing of its own: the frame of the given row, its timer started by
// `Start_Game`, as the timed games do.
template <const MiniGameTraits& Row>
class FrameProbe : public MiniGameScreen<FrameProbe<Row>, ScreenId::OddBooOut, Row> {
public:
    // Opens the frame to the tests. `this->` is needed because `frame_` comes from a base class
    // that depends on `Row`, where a plain name would not be looked up.
    MiniGameFrame& parts() { return this->frame_; }

protected:
    void onStartGame() override { this->startTimer(); }
};

// Each row makes its own function of the same type, so the tables below can hold them as plain
// function pointers. The returned frame belongs to a node of the running scene: use it only until
// the director is reset or changes scene.
template <const MiniGameTraits& Row>
MiniGameFrame& runProbe() {
    engine::Scene* scene = FrameProbe<Row>::scene();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().mainLoop(gametest::kFrame);
    // The unchecked cast holds only while the game layer is the first child of the scene that
    // `scene()` returns.
    return static_cast<FrameProbe<Row>*>(scene->getChildren().front())->parts();
}

// Accepts a missing button as not touchable. All three flags count, because a button can be hidden
// with its touches on, as the home button of "sort the tools" is before Play.
bool touchable(const OVKButton* menu) {
    return menu && menu->isVisible() && menu->isEnabled() && menu->isTouchEnabled();
}

// What each game's row must put on the screen before Play (design units; -1: no piece).
struct FrameRow {
    const char* game;
    MiniGameFrame& (*run)();
    // -1 here means that the Play button is missing too; `playAt`, `playZ` and `playColour` are
    // then not read, and the Play step of the test is skipped.
    int tutorialZ;
    engine::Vec2 playAt;
    int playZ;
    engine::Color3B playColour;
    // `timerZ` is one value for three nodes: the countdown's box, the "0:" label and the seconds
    // label.
    int panelZ, timerZ;
    engine::Vec2 homeAt;
    int homeZ;
    // Both describe the time before Play. After Play the home button must be visible and take
    // touches in each game with a help screen, whatever these two say.
    bool homeVisible, homeTouches;
    // Null means the game has no prompt at all, in which case `firstLineAt` and
    // `lineStaysAfterStart` are not read.
    const char* firstLine;
    engine::Vec2 firstLineAt;
    bool lineStaysAfterStart;
};
// Values are matched to the fields by position, so a field added in the middle of `FrameRow`
// shifts the rest of every row.
const FrameRow kRows[] = {
    {"brick breaker",
     runProbe<kHelloWorldFrame>,
     150,
     {381, 130},
     150,
     {255, 255, 255},
     5,
     -1,
     {120, 900},
     50,
     true,
     false,
     "Tap to play",
     {384, 412},
     true},
    {"flying fruit",
     runProbe<kFlappyFruitFrame>,
     25,
     {381, 130},
     25,
     {255, 255, 255},
     5,
     5,
     {120, 850},
     20,
     true,
     false,
     nullptr,
     {},
     false},
    {"Teddy attack",
     runProbe<kTeddyAttackFrame>,
     -1,
     {},
     -1,
     {},
     -1,
     -1,
     {120, 845},
     50,
     true,
     true,
     nullptr,
     {},
     false},
    {"platform jump",
     runProbe<kGameLayerFrame>,
     150,
     {381, 130},
     150,
     {255, 255, 255},
     -1,
     -1,
     {100, 850},
     50,
     true,
     false,
     "Tap to play",
     {384, 512},
     true},
    {"sort the tools",
     runProbe<kSortTheToolFrame>,
     25,
     {384, 160},
     25,
     {0, 0, 0},
     20,
     20,
     {100, 846},
     50,
     false,
     true,
     "Place the object into the",
     {384, 800},
     false},
    {"odd one out",
     runProbe<kOddBooOutFrame>,
     25,
     {381, 160},
     25,
     {255, 255, 255},
     5,
     5,
     {100, 848},
     50,
     false,
     false,
     "Tap the JELLY that is different",
     {384, 800},
     false},
};

class MiniGameFrameTest : public MiniGameTest {
protected:
    // Loses a brick-breaker game at once and waits for the board.
    static HelloWorld* lostGame() {
        // Skips the help screen, so that the first tap launches the ball instead of landing on the
        // tutorial.
        HelloWorld_HelpOnce = 1;
        engine::Scene* scene = makeScene(ScreenId::HelloWorld);
        engine::Director::instance().runWithScene(scene);
        auto* game = static_cast<HelloWorld*>(scene->getChildren().front());
        frames(1);
        tapAt(600, 600);  // launch
        // Puts the ball below the bottom of the field (y is -3 in the physics world's units),
        // which loses the game without waiting for a real miss.
        game->ballBody()->SetTransform(b2Vec2(12, -3), 0);
        // Long enough for the board to grow to full size; the tap tests rely on it and assert a
        // scale of 1 first.
        seconds(0.5);
        return game;
    }
};

// One pass per game: the state before Play is compared with the row, then Play is tapped and the
// change is checked. A failed ASSERT leaves the whole test, so the games after it are not looked
// at.
TEST_F(MiniGameFrameTest, EachGamesRowPlacesTheHelpScreenPanelTimerAndHome) {
    for (const FrameRow& row : kRows) {
        SCOPED_TRACE(row.game);
        // Must come before `run`: a tap on Play in an earlier pass can leave state behind that
        // would start the next game without its help screen.
        resetGameState();
        MiniGameFrame& frame = row.run();

        if (row.tutorialZ < 0) {
            EXPECT_EQ(frame.tutorialMenu(), nullptr);
            EXPECT_EQ(frame.playMenu(), nullptr);
        } else {
            ASSERT_NE(frame.tutorialMenu(), nullptr);
            EXPECT_EQ(frame.tutorialMenu()->getZOrder(), row.tutorialZ);
            // The same point for each game that has a help screen, hence no column in the table.
            EXPECT_EQ(frame.tutorialMenu()->getPosition(), engine::Vec2(384, 512));
            EXPECT_TRUE(frame.tutorialMenu()->isVisible());
            ASSERT_NE(frame.playMenu(), nullptr);
            EXPECT_EQ(frame.playMenu()->getPosition(), row.playAt);
            EXPECT_EQ(frame.playMenu()->getZOrder(), row.playZ);
            ASSERT_NE(frame.playLabel(), nullptr);
            EXPECT_EQ(frame.playLabel()->getString(), "Play");
            EXPECT_EQ(frame.playLabel()->getColor(), row.playColour);
        }
        if (row.panelZ < 0) {
            EXPECT_EQ(frame.topPanel(), nullptr);
        } else {
            ASSERT_NE(frame.topPanel(), nullptr);
            EXPECT_EQ(frame.topPanel()->getPosition(), engine::Vec2(384, 920));
            EXPECT_EQ(frame.topPanel()->getZOrder(), row.panelZ);
        }
        if (row.timerZ < 0) {
            EXPECT_EQ(frame.secondsLabel(), nullptr);
        } else {
            ASSERT_NE(frame.secondsLabel(), nullptr);
            EXPECT_EQ(frame.timerBackground()->getZOrder(), row.timerZ);
            EXPECT_EQ(frame.zeroLabel()->getZOrder(), row.timerZ);
            EXPECT_EQ(frame.secondsLabel()->getZOrder(), row.timerZ);
            // Nothing has counted down yet: the seconds show the full 60 and the other label holds
            // the "0:" in front of them.
            EXPECT_EQ(frame.secondsLabel()->getString(), "60");
            EXPECT_EQ(frame.zeroLabel()->getString(), "0:");
        }
        ASSERT_NE(frame.homeMenu(), nullptr);
        EXPECT_EQ(frame.homeMenu()->getPosition(), row.homeAt);
        EXPECT_EQ(frame.homeMenu()->getZOrder(), row.homeZ);
        EXPECT_EQ(frame.homeMenu()->isVisible(), row.homeVisible);
        EXPECT_EQ(frame.homeMenu()->isTouchEnabled(), row.homeTouches);
        EXPECT_FLOAT_EQ(frame.homeItem()->getScale(), 1.0f);
        if (row.firstLine) {
            ASSERT_NE(frame.helpLabel(0), nullptr);
            EXPECT_EQ(frame.helpLabel(0)->getString(), row.firstLine);
            EXPECT_EQ(frame.helpLabel(0)->getPosition(), row.firstLineAt);
            EXPECT_EQ(frame.helpLabel(0)->getZOrder(), 100);
        } else {
            EXPECT_EQ(frame.helpLabel(0), nullptr);
        }

        // Play: the help screen goes, the home button comes on, prompts stay.
        if (row.tutorialZ >= 0) {
            // Press and release go into separate frames at the button's own point. The checks come
            // after the frame of the release.
            queue(engine::TouchPhase::Began, row.playAt.x, row.playAt.y);
            frames(1);
            queue(engine::TouchPhase::Ended, row.playAt.x, row.playAt.y);
            frames(1);
            EXPECT_FALSE(frame.tutorialMenu()->isVisible());
            EXPECT_FALSE(frame.tutorialMenu()->isEnabled());
            EXPECT_FALSE(frame.playMenu()->isVisible());
            EXPECT_FALSE(frame.playMenu()->isEnabled());
            EXPECT_TRUE(touchable(frame.homeMenu()));
            if (row.firstLine) {
                // The prompt must still exist after Play; only its visibility differs. "Tap to
                // play" stays on, while "Place the object into the" goes.
                EXPECT_EQ(frame.helpLabel(0)->isVisible(), row.lineStaysAfterStart);
            }
        }
        // Ends the scene that `frame` points into, so nothing may read `frame` after this.
        engine::Director::instance().reset();
    }
}

// The score box with its black "Score" caption 8 points above the box's centre and the number
// at the row's point and size; the countdown's box and two labels. All at z 5 but the timer of
// sort the tools (z 20).
struct DisplayRow {
    const char* game;
    MiniGameFrame& (*run)();
    // When false, `numberSize` and `numberAt` are fillers and the test asks for null pointers
    // instead.
    bool score;
    float numberSize;
    engine::Vec2 numberAt;
    bool timer;
};
const DisplayRow kDisplays[] = {
    {"brick breaker", runProbe<kHelloWorldFrame>, true, 50, {618, 910}, false},
    {"flying fruit", runProbe<kFlappyFruitFrame>, true, 55, {640, 910}, true},
    {"Teddy attack", runProbe<kTeddyAttackFrame>, false, 0, {}, false},
    {"platform jump", runProbe<kGameLayerFrame>, false, 0, {}, false},
    {"sort the tools", runProbe<kSortTheToolFrame>, true, 55, {640, 910}, true},
    {"odd one out", runProbe<kOddBooOutFrame>, true, 55, {640, 910}, true},
};

TEST_F(MiniGameFrameTest, ScoreAndTimerDisplaysHaveTheirPlacesAndFonts) {
    for (const DisplayRow& row : kDisplays) {
        SCOPED_TRACE(row.game);
        resetGameState();
        MiniGameFrame& frame = row.run();
        if (!row.score) {
            EXPECT_EQ(frame.scoreBackground(), nullptr);
            EXPECT_EQ(frame.scoreLabel(), nullptr);
        } else {
            ASSERT_NE(frame.scoreBackground(), nullptr);
            EXPECT_EQ(frame.scoreBackground()->imageName(), "score_bg.png");
            EXPECT_EQ(frame.scoreBackground()->getPosition(), engine::Vec2(600, 980));
            EXPECT_EQ(frame.scoreBackground()->getZOrder(), 5);
            const engine::Label* caption = frame.scoreCaption();
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->getString(), "Score");
            EXPECT_EQ(caption->getFontName(), "Arial");
            EXPECT_FLOAT_EQ(caption->getFontSize(), 40);
            EXPECT_EQ(caption->getColor(), engine::Color3B(0, 0, 0));
            EXPECT_EQ(caption->getPosition(), engine::Vec2(600, 988));
            const engine::Label* number = frame.scoreLabel();
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->getString(), "0");
            EXPECT_EQ(number->getFontName(), "Arial");
            EXPECT_FLOAT_EQ(number->getFontSize(), row.numberSize);
            EXPECT_EQ(number->getPosition(), row.numberAt);
            EXPECT_EQ(number->getZOrder(), 5);
            // `number` was fetched before the call, so this also checks that the score changes the
            // text of the existing label and does not put a new label in its place.
            frame.setScore(12);
            EXPECT_EQ(number->getString(), "12");
        }
        if (!row.timer) {
            EXPECT_EQ(frame.timerBackground(), nullptr);
        } else {
            ASSERT_NE(frame.timerBackground(), nullptr);
            EXPECT_EQ(frame.timerBackground()->imageName(), "Timer_bg.png");
            EXPECT_EQ(frame.timerBackground()->getPosition(), engine::Vec2(150, 940));
            EXPECT_EQ(frame.zeroLabel()->getPosition(), engine::Vec2(160, 940));
            EXPECT_EQ(frame.secondsLabel()->getPosition(), engine::Vec2(210, 940));
            // Both labels must match in font and size, since together they read as one time, such
            // as "0:" and "59".
            for (const engine::Label* label : {frame.zeroLabel(), frame.secondsLabel()}) {
                EXPECT_EQ(label->getFontName(), "Arial");
                EXPECT_FLOAT_EQ(label->getFontSize(), 55);
            }
        }
        engine::Director::instance().reset();
    }
}

// The help screen shows on the first visit after the main menu; Play sets the flag, so
// a replay skips it, without the tap sound.
TEST_F(MiniGameFrameTest, HelpScreenOncePerMainMenuVisit) {
    // A flag left at 1 by an earlier test would start the game without the help screen and make
    // the checks below meaningless.
    ASSERT_EQ(HelloWorld_HelpOnce, 0);
    auto* game = start<HelloWorld>(ScreenId::HelloWorld);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->frame().tutorialMenu()->isVisible());
    EXPECT_EQ(game->frame().boardNode(MiniGameFrame::kBoardBox), nullptr) << "built by Play";
    tapAt(381, 130);
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
    EXPECT_EQ(HelloWorld_HelpOnce, 1);
    EXPECT_FALSE(game->frame().tutorialMenu()->isVisible());
    ASSERT_NE(game->frame().boardNode(MiniGameFrame::kBoardBox), nullptr);
    // The board is already there but has no size; it grows only when the game ends.
    EXPECT_FLOAT_EQ(game->frame().boardNode(MiniGameFrame::kBoardBox)->getScale(), 0);

    // Resets the director but not the game state: the flag stays 1, and that is what makes the
    // second start a replay.
    engine::Director::instance().reset();
    // Drops the tap sound of the first visit, so the count of 0 at the end speaks for the replay
    // alone.
    events.effects.clear();
    auto* again = start<HelloWorld>(ScreenId::HelloWorld);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->frame().tutorialMenu()->isVisible());
    EXPECT_FALSE(again->frame().playMenu()->isEnabled());
    EXPECT_TRUE(touchable(again->frame().homeMenu()));
    // With the help screen skipped, the board is built by the start itself, with no tap on Play.
    EXPECT_NE(again->frame().boardNode(MiniGameFrame::kBoardReplay), nullptr);
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 0u);
}

struct TickCase {
    int ticks;
    const char* seconds;
    const char* zero;
    engine::Vec2 zeroAt;
    bool red;
};
// The display is 60 minus the ticks. After 50 ticks it reads "0:" and "10"; after 51 the 9 has one
// digit, so the left label becomes "0:0", moves one point left to 159 and both labels turn red. At
// 60 ticks it shows zero and the game is still on.
const TickCase kTicks[] = {
    {0, "60", "0:", {160, 940}, false},  {1, "59", "0:", {160, 940}, false},
    {50, "10", "0:", {160, 940}, false}, {51, "9", "0:0", {159, 940}, true},
    {60, "0", "0:0", {159, 940}, true},
};

TEST_F(MiniGameFrameTest, CountdownShowsZeroZeroAndTurnsRedFromNine) {
    OddBooOut_HelpOnce = 1;  // starts at once, with its timer
    MiniGameFrame& frame = runProbe<kOddBooOutFrame>();
    // The base for all cases, taken after the one frame that `runProbe` has run, so that frame is
    // not counted as countdown time.
    const uint64_t first = engine::Director::instance().frameCount();
    // The wait below only moves forward, so the cases must stand in rising order of ticks. At 60
    // frames a second, the case of 1 tick is read 90 frames after `first`, midway between two
    // ticks and clear of rounding at the tick itself.
    for (const TickCase& c : kTicks) {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks");
        // Half a second after the tick.
        while (engine::Director::instance().frameCount() < first + uint64_t(c.ticks * 60 + 30))
            frames(1);
        EXPECT_EQ(frame.remainingSeconds(), std::stoi(c.seconds));
        EXPECT_EQ(frame.secondsLabel()->getString(), c.seconds);
        EXPECT_EQ(frame.zeroLabel()->getString(), c.zero);
        EXPECT_EQ(frame.zeroLabel()->getPosition(), c.zeroAt);
        const engine::Color3B colour = c.red ? engine::Color3B{255, 0, 0} : engine::Color3B{};
        EXPECT_EQ(frame.zeroLabel()->getColor(), colour);
        EXPECT_EQ(frame.secondsLabel()->getColor(), colour);
        // Exactly one action even at 60 ticks, nine ticks after the first pulse: pulses must not
        // pile up on a label.
        const unsigned pulses = c.red ? 1u : 0u;
        EXPECT_EQ(frame.zeroLabel()->numberOfRunningActions(), pulses);
        EXPECT_EQ(frame.secondsLabel()->numberOfRunningActions(), pulses);
        EXPECT_FALSE(frame.isGameOver());
    }
}

// Steps frame by frame until the display reaches nine, so the pulse is measured from its first
// frame. The way down and the way back take 18 frames each, 0.6 s together, which fits between two
// ticks.
TEST_F(MiniGameFrameTest, PulseGoesToNineTenthsAndBack) {
    OddBooOut_HelpOnce = 1;
    MiniGameFrame& frame = runProbe<kOddBooOutFrame>();
    while (frame.remainingSeconds() > 9) frames(1);
    frames(18);  // 0.3 s into the pulse
    EXPECT_NEAR(frame.secondsLabel()->getScale(), 0.9f, 1e-4);
    frames(18);
    EXPECT_NEAR(frame.secondsLabel()->getScale(), 1.0f, 1e-4);
    EXPECT_NEAR(frame.zeroLabel()->getScale(), 1.0f, 1e-4);
}

TEST_F(MiniGameFrameTest, TheTickAfterZeroEndsTheGameWithBoardSoundAndBest) {
    OddBooOut_HelpOnce = 1;
    MiniGameFrame& frame = runProbe<kOddBooOutFrame>();
    frame.setScore(7);
    // 60.5 s covers 60 ticks: the display is at 0 but the game is not over. The 0.6 s added below
    // make 61.1 s, past the 61st tick, which ends it.
    seconds(60.5);
    EXPECT_FALSE(frame.isGameOver());
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 0u);
    seconds(0.6);
    EXPECT_TRUE(frame.isGameOver());
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 1u);
    // No best score was stored before, so 7 goes into the settings as the new best and both
    // numbers on the board show it.
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_OddBooOut"), 7);
    EXPECT_EQ(
        static_cast<engine::Label*>(frame.boardNode(MiniGameFrame::kBoardScoreValue))->getString(),
        "7");
    EXPECT_EQ(
        static_cast<engine::Label*>(frame.boardNode(MiniGameFrame::kBoardBestValue))->getString(),
        "7");
    seconds(0.4);
    for (int n = 0; n < MiniGameFrame::kBoardNodeCount; ++n)
        EXPECT_FLOAT_EQ(frame.boardNode(MiniGameFrame::BoardNode(n))->getScale(), 1.0f) << n;
    // Time for two more ticks; if the countdown still ran, the label would leave "0" or the game
    // would end again.
    seconds(2);
    EXPECT_EQ(frame.secondsLabel()->getString(), "0") << "the countdown stopped";
}

// Looks at the board while the game is still running, when it is complete but has no size. The two
// numbers hold "00" until the end of the game fills them in.
TEST_F(MiniGameFrameTest, BoardIsMadeInOrderAtScaleZeroWithItsTexts) {
    OddBooOut_HelpOnce = 1;
    MiniGameFrame& frame = runProbe<kOddBooOutFrame>();
    struct Expected {
        MiniGameFrame::BoardNode node;
        engine::Vec2 at;
        int z;
        const char* text;  // null for the pictures
        const char* image;
    };
    const Expected kBoard[] = {
        {MiniGameFrame::kBoardBox, {384, 512}, 50, nullptr, "Level_Complete_BOX.png"},
        {MiniGameFrame::kBoardHome, {250, 400}, 50, nullptr, "LFD_home.png"},
        {MiniGameFrame::kBoardReplay, {500, 400}, 50, nullptr, "level_complete_REPLAY.png"},
        {MiniGameFrame::kBoardScoreCaption, {250, 620}, 50, "YOUR SCORE", nullptr},
        {MiniGameFrame::kBoardBestCaption, {500, 620}, 50, "BEST SCORE", nullptr},
        {MiniGameFrame::kBoardScoreValue, {250, 530}, 54, "00", nullptr},
        {MiniGameFrame::kBoardBestValue, {500, 530}, 54, "00", nullptr},
    };
    // Order is compared only between neighbours of equal z, so the step from the captions (50) to
    // the numbers (54) is left out: there z decides what lies on top, not the order of making.
    const engine::Node* previous = nullptr;
    for (const Expected& e : kBoard) {
        const engine::Node* node = frame.boardNode(e.node);
        ASSERT_NE(node, nullptr) << e.node;
        EXPECT_EQ(node->getPosition(), e.at);
        EXPECT_EQ(node->getZOrder(), e.z);
        EXPECT_FLOAT_EQ(node->getScale(), 0);
        if (e.text) {
            auto* label = dynamic_cast<const engine::Label*>(node);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), e.text);
            EXPECT_EQ(label->getFontName(), "Bubblegum");
            EXPECT_EQ(label->getColor(), engine::Color3B(94, 136, 0));
        } else {
            EXPECT_EQ(node->imageName(), e.image);
        }
        // Made one after the other: in the layer's child order.
        if (previous && previous->getZOrder() == node->getZOrder()) {
            const auto& children = node->getParent()->getChildren();
            // If `previous` had another parent, the search would give `end()` and the check would
            // fail, so this also proves that the two are siblings.
            EXPECT_LT(std::find(children.begin(), children.end(), previous),
                      std::find(children.begin(), children.end(), node));
        }
        previous = node;
    }
}

// The best is the larger of the stored and the new score, with a missing entry counting as 0.
// `writes` is true when the score is at least the stored best.
struct BestCase {
    int stored;  // -1: never written
    int score;
    int best;
    bool writes;
};
constexpr BestCase kBest[] = {
    {-1, 0, 0, true},  // a fresh install keeps a 0
    {5, 3, 5, false},
    {5, 5, 5, true},  // equal rewrites the same value
    {5, 9, 9, true},
};

TEST_F(MiniGameFrameTest, BestScoreRuleWritesAScoreAtLeastTheBestAndFlushes) {
    for (const BestCase& c : kBest) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", score " << c.score);
        engine::Settings& settings = engine::Settings::instance();
        settings.reset();
        // The file is named after the score, so scores in `kBest` must differ: a second case with
        // the same score would find the earlier file, and the check that nothing was written would
        // fail.
        settings.setFilePath((dataDir / ("best" + std::to_string(c.score) + ".xml")).string());
        if (c.stored >= 0) settings.setInteger("Best_Arknoid", c.stored);
        // Forgets the store made by the setup line above, so that only writes of `bestScoreRule`
        // are counted.
        events.stores.clear();
        EXPECT_EQ(MiniGameFrame::bestScoreRule("Best_Arknoid", c.score), c.best);
        EXPECT_EQ(events.storesOf("Best_Arknoid"), c.writes ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(settings.filePath()), c.writes) << "flushed";
        // Starts the settings afresh and loads the file, so the value compared below comes from
        // the disk and not from memory.
        settings.reset();
        settings.setFilePath((dataDir / ("best" + std::to_string(c.score) + ".xml")).string());
        settings.load();
        if (c.writes) {
            EXPECT_EQ(settings.getInteger("Best_Arknoid"), c.best) << "kept on disk";
        }
    }
}

struct BoardTapCase {
    const char* what;
    engine::Vec2 at;
    const char* leadsTo;  // null: nothing happens
};
// The second tap lands at x = 174, so the home image, centred on 250, must reach less than 76
// points to the side.
const BoardTapCase kBoardTaps[] = {
    {"inside the box, beside the images", {384, 620}, nullptr},
    {"just outside the home image", {250 - 76, 400}, nullptr},
    {"the home image", {250, 400}, "HelloWorld_Main"},
    {"the replay image", {500, 400}, "HelloWorld"},
};

TEST_F(MiniGameFrameTest, BoardHomeLeadsToTheMainMenuReplayToANewGame) {
    for (const BoardTapCase& c : kBoardTaps) {
        SCOPED_TRACE(c.what);
        // Each case needs its own lost game, since a tap that hits replaces the scene.
        HelloWorld* lost = lostGame();
        ASSERT_FLOAT_EQ(lost->frame().boardNode(MiniGameFrame::kBoardHome)->getScale(), 1.0f);
        events.effects.clear();
        events.scenes.clear();
        tapAt(c.at.x, c.at.y);
        // Gives the director a frame in which to change the scene before the running one is read.
        frames(1);
        if (!c.leadsTo) {
            EXPECT_EQ(running<HelloWorld>(), lost);
            EXPECT_TRUE(events.effects.empty());
        } else {
            EXPECT_EQ(runningName(), c.leadsTo);
            ASSERT_FALSE(events.effects.empty());
            EXPECT_EQ(events.effects.front(), "physical_Tap.ogg");
            EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u)
                << "the board's tap only: a replay skips the help screen and its sound";
        }
        // Meant for the replay case: after a tap that hits nothing the running game is still
        // `lost`, and after the home image no `HelloWorld` is running.
        if (auto* replay = running<HelloWorld>(); replay && replay != lost) {
            EXPECT_FALSE(replay->frame().tutorialMenu()->isVisible());
            EXPECT_EQ(replay->score(), 0);
        }
        engine::Director::instance().reset();
    }
}

// A scene squeezed for the banner keeps its top edge; taps hit what is shown where it is
// shown: the paddle at 92 % of its height, then the board's home image.
TEST_F(MiniGameFrameTest, TouchesHitWhatShowsInASceneSqueezedForTheBanner) {
    engine::Settings::instance().setFloat("Scale_Ratio", 0.92f);
    HelloWorld_HelpOnce = 1;
    runEmptyScene();
    // The scene comes in as a replacement for an empty one; the assert on its scale makes sure the
    // squeeze took effect before any touch is judged.
    engine::Director::instance().replaceScene(makeScene(ScreenId::HelloWorld));
    frames(1);
    auto* game = running<HelloWorld>();
    ASSERT_NE(game, nullptr);
    ASSERT_FLOAT_EQ(engine::Director::instance().runningScene()->getScaleY(), 0.92f);
    // Maps a layer height to the screen with the top edge, 1024, fixed. For the bar, 110 becomes
    // about 183 and 186 about 253, so a touch at 240 hits only if the squeeze is taken into
    // account.
    auto shown = [](float y) { return 1024 - (1024 - y) * 0.92f; };

    // The bar spans 110..186 in the layer: 240 on the screen is inside it, 240 unsqueezed not.
    ASSERT_LT(shown(110), 240);
    ASSERT_GT(shown(186), 240);
    queue(engine::TouchPhase::Began, 384, 240);
    frames(1);
    // A mouse joint exists only if the press took hold of the paddle, so it serves as proof of the
    // hit.
    EXPECT_NE(game->mouseJoint(), nullptr);
    queue(engine::TouchPhase::Ended, 384, 240);
    frames(1);

    game->ballBody()->SetTransform(b2Vec2(12, -3), 0);
    seconds(0.5);
    // The home image spans 325..475 in the layer; 510 on the screen is inside it.
    ASSERT_GT(shown(475), 510);
    tapAt(250, 510);
    frames(1);
    EXPECT_EQ(runningName(), "HelloWorld_Main");
}

TEST_F(MiniGameFrameTest, BoardAtScaleZeroCannotBeHit) {
    HelloWorld_HelpOnce = 1;
    auto* game = start<HelloWorld>(ScreenId::HelloWorld);
    ASSERT_NE(game, nullptr);
    // Without the help screen the board exists from the start, so the taps below really aim at a
    // node that is there, only at scale 0.
    ASSERT_FLOAT_EQ(game->frame().boardNode(MiniGameFrame::kBoardHome)->getScale(), 0);
    events.effects.clear();
    tapAt(250, 400);  // exactly the hidden home image's point
    tapAt(500, 400);
    frames(1);
    EXPECT_EQ(running<HelloWorld>(), game);
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 0u);
}

// Taps the same point twice, before and after Play, to show that it is Play that switches the home
// button on.
TEST_F(MiniGameFrameTest, HomeButtonWaitsForPlayThenLeadsToTheMiniGameMenu) {
    auto* game = start<HelloWorld>(ScreenId::HelloWorld);
    ASSERT_NE(game, nullptr);
    tapAt(120, 900);
    frames(1);
    EXPECT_EQ(running<HelloWorld>(), game) << "touches off until Play";
    tapAt(381, 130);
    // Drops the sound of the tap on Play, so the single tap sound counted below is the home
    // button's.
    events.effects.clear();
    tapAt(120, 900);
    frames(1);
    EXPECT_EQ(runningName(), "MiniGames");
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
}

// The key is pressed while the help screen is still up, so leaving does not depend on Play, unlike
// the home button. The list of sounds must be quite empty, not just free of the tap.
TEST_F(MiniGameFrameTest, BackKeyLeadsToTheMiniGameMenuAtOnceWithoutSound) {
    auto* game = start<HelloWorld>(ScreenId::HelloWorld);
    ASSERT_NE(game, nullptr);
    events.effects.clear();
    backKey();
    frames(1);
    EXPECT_EQ(runningName(), "MiniGames");
    EXPECT_TRUE(events.effects.empty());
}

}  // namespace
