// The example mini-game's tests, on the fixture every mini-game's tests use: they show what a
// new game's tests check, and keep the example working as the frame changes.
#include "examples/TapTheBubble.h"

#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/storage/Settings.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"
#include "screens/MiniGames.h"
#include "shell/GameState.h"

namespace {

using minigametest::MiniGameTest;

class TapTheBubbleTest : public MiniGameTest {
protected:
    /// The game past its help screen, as on a replay.
    TapTheBubble* playing() {
        *helpFlag(ScreenId::TapTheBubble) = 1;
        return start<TapTheBubble>(ScreenId::TapTheBubble);
    }
    static engine::Vec2 bubbleAt(const TapTheBubble* game) { return game->bubble()->getPosition(); }
};

// The help screen waits for Play; Play sounds the tap only on the first start since the
// main menu, and a replay (the flag set) starts at once, silently.
TEST_F(TapTheBubbleTest, HelpScreenUntilPlayWithTheTapSoundOnlyTheFirstTime) {
    TapTheBubble* game = start<TapTheBubble>(ScreenId::TapTheBubble);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->bubble(), nullptr) << "needs the asset pack";
    EXPECT_TRUE(game->frame().tutorialMenu()->isVisible());
    EXPECT_FALSE(game->bubble()->isVisible());
    tapAt(384, 160);  // Play
    EXPECT_EQ(events.effectsOf(MiniGameFrame::kTapSound), 1u);
    EXPECT_EQ(*helpFlag(ScreenId::TapTheBubble), 1);
    EXPECT_FALSE(game->frame().tutorialMenu()->isVisible());
    EXPECT_TRUE(game->bubble()->isVisible());

    engine::Director::instance().reset();
    events.effects.clear();
    TapTheBubble* again = start<TapTheBubble>(ScreenId::TapTheBubble);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->frame().tutorialMenu()->isVisible());
    EXPECT_TRUE(again->bubble()->isVisible());
    EXPECT_EQ(events.effectsOf(MiniGameFrame::kTapSound), 0u);
}

TEST_F(TapTheBubbleTest, ATapOnTheBubbleScoresAndMovesItAMissDoesNot) {
    TapTheBubble* game = playing();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->bubble(), nullptr);
    const engine::Vec2 first = bubbleAt(game);
    // The far side of the sky from the bubble, well outside its 160-unit picture and clear
    // of the home button.
    tapAt(first.x < 384 ? 650 : 120, first.y < 470 ? 700 : 250);
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(events.effectsOf(TapTheBubble::kPopSound), 0u);

    for (int taps = 1; taps <= 3; ++taps) {
        const engine::Vec2 at = bubbleAt(game);
        tapAt(at.x, at.y);
        EXPECT_EQ(game->score(), taps);
        EXPECT_EQ(game->frame().scoreLabel()->getString(), std::to_string(taps));
    }
    EXPECT_EQ(events.effectsOf(TapTheBubble::kPopSound), 3u);
    EXPECT_NE(bubbleAt(game), first) << "each hit sends the bubble elsewhere";
}

// After 60 seconds the bubble goes, the board grows and the best score is kept; its home
// image leads to the main menu.
TEST_F(TapTheBubbleTest, TimeUpShowsTheBoardAndKeepsTheBestScore) {
    engine::Settings::instance().setInteger("Best_TapTheBubble", 1);
    TapTheBubble* game = playing();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->bubble(), nullptr);
    for (int i = 0; i < 2; ++i) tapAt(bubbleAt(game).x, bubbleAt(game).y);
    seconds(61.5);
    EXPECT_TRUE(game->frame().isGameOver());
    EXPECT_FALSE(game->bubble()->isVisible());
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_TapTheBubble"), 2);
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 1u);
    EXPECT_GT(game->frame().boardNode(MiniGameFrame::kBoardBox)->getScale(), 0);
    tapAt(bubbleAt(game).x, bubbleAt(game).y);
    EXPECT_EQ(game->score(), 2) << "no score once the time is up";
    tapAt(250, 400);  // the board's home image
    frames(1);
    EXPECT_EQ(runningName(), "HelloWorld_Main");
}

// Reached only by its screen id: the back key leads to the mini-game menu, which has no
// button for it.
TEST_F(TapTheBubbleTest, BackLeadsToTheMenuThatHasNoButtonForIt) {
    ASSERT_NE(playing(), nullptr);
    backKey();
    frames(1);
    EXPECT_EQ(runningName(), "MiniGames");
    EXPECT_TRUE(std::none_of(
        std::begin(MiniGames::kGameButtons), std::end(MiniGames::kGameButtons),
        [](const MiniGames::GameButton& b) { return b.opens == ScreenId::TapTheBubble; }));
}

}  // namespace
