/*
 * Drives the mini-game menu as the running screen with simulated touches and the back key, then
 * judges it by node positions, recorded platform calls, recorded sound effects and the name of the
 * running scene. One table of buttons feeds the layout check, the untouched-state check and the
 * parameterised tap test, so a row describes both where to press and what must follow. Input and
 * frames are kept apart on purpose: a scene change shows up only once a frame has run, and what
 * the old screen did has to be read before that.
 */
#include "screens/MiniGames.h"

#include "engine/input/KeypadDispatcher.h"
#include "game/screens/ScreenTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"

namespace {

using screentest::ScreenTest;

const char* const kButtonSound = "main_more, shop button.ogg";

// `index` goes to gameMenu() and gameItem() and is also used to find the neighbouring row, so it
// has to equal the row's place in kButtons. `position` is both the expected menu position and the
// point the tap test presses.
struct GameButton {
    int index;
    engine::Vec2 position;
    const char* file;
    ScreenId opens;
};
constexpr GameButton kButtons[] = {
    {0, {182, 714}, "miniGames_1.png", ScreenId::HelloWorld},
    {1, {374, 714}, "miniGames_2.png", ScreenId::SwapCard},
    {2, {566, 714}, "miniGames_3.png", ScreenId::Phase4_Fishing},
    {3, {182, 464}, "miniGames_4.png", ScreenId::FlappyFruit},
    {4, {374, 464}, "miniGames_5.png", ScreenId::Teddy_Attack},
    {5, {566, 464}, "miniGames_6.png", ScreenId::GameLayer},
    {6, {282, 238}, "miniGames_7.png", ScreenId::SortTheTool},
    {7, {481, 238}, "miniGames_8.png", ScreenId::OddBooOut},
};

class screens_MiniGameMenu : public ScreenTest {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can use `board`
    // without checking it again.
    void SetUp() override {
        ScreenTest::SetUp();
        board = start<MiniGames>(ScreenId::MiniGames);
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->gameMenu(0), nullptr) << "needs the asset pack";
        frames(1);
    }
    MiniGames* board = nullptr;
};

TEST_F(screens_MiniGameMenu, BuildAsksForAnAdvertisementAndPlacesTheBoard) {
    // Guards the three indexed reads below, which pin the order of the calls as well as their
    // presence.
    ASSERT_GE(events.platform.size(), 3u);
    EXPECT_EQ(events.platform[0].args, R"(["Pelvaro_MiniGames"])");
    EXPECT_EQ(events.platform[1].method, "mainScreenFalse");
    EXPECT_EQ(events.platform[2].method, "showInterstitialAd");
    EXPECT_EQ(board->backgroundMenu()->getZOrder(), 1);
    EXPECT_EQ(board->backgroundMenu()->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(board->homeMenu()->getZOrder(), 10);
    EXPECT_EQ(board->homeMenu()->getPosition(), engine::Vec2(110, 890));
    for (const GameButton& b : kButtons) {
        SCOPED_TRACE(b.file);
        EXPECT_EQ(board->gameMenu(b.index)->getPosition(), b.position);
        EXPECT_EQ(board->gameMenu(b.index)->getZOrder(), 5);
        EXPECT_EQ(board->gameItem(b.index)->imageName(), b.file);
    }
    // The board sits between the background item and the buttons.
    bool boardFound = false;
    for (const engine::Node* child : board->getChildren())
        if (child->imageName() == "miniGames_board.png") {
            // Without this flag a missing board would pass unnoticed, because the expectations in
            // the loop would never run.
            boardFound = true;
            EXPECT_EQ(child->getZOrder(), 2);
            EXPECT_EQ(child->getPosition(), engine::Vec2(384, 512));
        }
    EXPECT_TRUE(boardFound);
}

TEST_F(screens_MiniGameMenu, TapBetweenTheButtonsDoesNothing) {
    // Halfway between columns 182 and 374 (278) and about halfway between rows 714 and 464 (589);
    // the second point lies below and to the right of the last button.
    tap(278, 590);
    tap(700, 120);
    frames(2);
    EXPECT_TRUE(events.effects.empty());
    EXPECT_EQ(running(), "MiniGames");
    for (const GameButton& b : kButtons) EXPECT_TRUE(board->gameMenu(b.index)->isTouchEnabled());
}

class screens_MiniGameButton : public screens_MiniGameMenu,
                               public ::testing::WithParamInterface<GameButton> {};

TEST_P(screens_MiniGameButton, StartsItsGameAndLocksTheOthers) {
    const GameButton& b = GetParam();
    // Spelled out because tap() runs a frame after the finger lifts, which would come before the
    // checks on `board`.
    down(b.position.x, b.position.y);
    frames(1);
    up(b.position.x, b.position.y);
    // Checked before the next frame: once a game exists, that frame replaces this screen.
    EXPECT_EQ(events.effectsOf(kButtonSound), 1u);
    // The menu must stay in place while the action runs on the item inside it.
    EXPECT_EQ(board->gameMenu(b.index)->getPosition(), b.position);
    EXPECT_GT(board->gameItem(b.index)->numberOfRunningActions(), 0u);  // the shake
    // The loop covers the pressed button too, so it must be locked like the rest.
    for (const GameButton& other : kButtons)
        EXPECT_FALSE(board->gameMenu(other.index)->isTouchEnabled()) << other.file;

    frames(2);
    if (running() == "MiniGames") {
        // The game is not built yet: nothing is presented. The others stay locked, home works.
        EXPECT_EQ(makeScene(b.opens), nullptr);
        // The remainder wraps the last row to the first: index 7 gives 8 % 8 = 0.
        const GameButton& other = kButtons[(b.index + 1) % 8];
        tap(other.position.x, other.position.y);
        // Still one: the tap on the locked neighbour added no sound, while the home tap below
        // brings the count to two.
        EXPECT_EQ(events.effectsOf(kButtonSound), 1u);
        tap(110, 890);
        EXPECT_EQ(events.effectsOf(kButtonSound), 2u);
        frames(1);
        EXPECT_EQ(running(), "HelloWorld_Main");
    } else {
        EXPECT_EQ(running(), screenClassName(b.opens));
    }
}

INSTANTIATE_TEST_SUITE_P(screens, screens_MiniGameButton, ::testing::ValuesIn(kButtons),
                         [](const auto& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores; two rows opening the
                             // same screen would clash.
                             return std::string(screenClassName(info.param.opens));
                         });

TEST_F(screens_MiniGameMenu, HomeButtonPlaysItsSoundAndOpensTheMainMenu) {
    tap(110, 890);
    EXPECT_EQ(events.effectsOf(kButtonSound), 1u);
    frames(1);
    EXPECT_EQ(running(), "HelloWorld_Main");
}

TEST_F(screens_MiniGameMenu, BackKeyOpensTheMainMenuWithoutSound) {
    // Goes straight to the dispatcher with no touch involved, so any button sound counted below
    // would come from the back handling itself.
    engine::Director::instance().keypadDispatcher().dispatchBack();
    frames(1);
    EXPECT_EQ(running(), "HelloWorld_Main");
    EXPECT_EQ(events.effectsOf(kButtonSound), 0u);
}

}  // namespace
