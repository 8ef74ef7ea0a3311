/*
 * Plays the odd-face game through queued touches and timed frames and checks what each phase
 * leaves behind: the help screen, the deal, the answer, the pause before the next grid and the end
 * of the countdown. The fixture skips the help, seeds the random source and waits for the drop, so
 * a test begins on a settled 2 x 2 grid. An answer sets gridSize() and oddCell() to 0 and closes
 * taps, so what a test needs of the old grid must be read before the touch. Some tests call
 * New_Game directly to reach the larger grids.
 */
#include "minigames/OddBooOut.h"

#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "engine/storage/Settings.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"
#include "shell/GameState.h"

namespace {

using minigametest::MiniGameTest;

// Holders without a cell, and the right mark once it has grown, wait here, far outside the window.
// Comparing positions is therefore enough to tell that they are out of play.
constexpr engine::Vec2 kParked{123123, 123123120};

std::string faceFile(int number) {
    char file[32];
    std::snprintf(file, sizeof file, "Spl_One_Char_%d.png", number);
    return file;
}

// The face number a face sprite shows (0 when it is none of the eight).
int faceNumber(const OVKImage* face) {
    for (int n = 1; n <= 8; ++n)
        if (face->imageName() == faceFile(n)) return n;
    return 0;
}

class OddBooOutTest : public MiniGameTest {
protected:
    /// The game past its help screen, as on a replay: the first grid is dealt at the build.
    OddBooOut* playing(uint64_t seed = 1) {
        // Set before start(), because the build chooses between the help and the first deal. The
        // seed comes first too, since that deal draws from it.
        OddBooOut_HelpOnce = 1;
        engine::seedRandom(seed);
        OddBooOut* game = start<OddBooOut>(ScreenId::OddBooOut);
        seconds(0.4);  // the grid has dropped in
        return game;
    }
    /// A touch begins on holder `cell` (1-based) and is answered in the next frame.
    static void touchCell(const OddBooOut* game, int cell) {
        // Cells count from 1 and holders from 0. The place is read at the moment of the call, so a
        // holder that is still dropping in is touched where it is then, not at its final place.
        const engine::Vec2 at = game->holder(cell - 1)->getPosition();
        queue(engine::TouchPhase::Began, at.x, at.y);
        frames(1);
        // This is just queued; the next frame the test runs delivers it. A call therefore costs
        // one frame, which the frame counts in the tests include.
        queue(engine::TouchPhase::Ended, at.x, at.y);
    }
    /// Some cell of the grid other than the odd one.
    static int wrongCell(const OddBooOut* game) { return game->oddCell() == 1 ? 2 : 1; }
    /// Answers, then waits until taps are open on the next grid.
    static void answerAndWait(const OddBooOut* game, bool correct) {
        touchCell(game, correct ? game->oddCell() : wrongCell(game));
        // The next grid is dealt 0.8 s after the answer and taps open 0.3 s later, so 1.2 s leaves
        // 0.1 s to spare.
        seconds(1.2);
    }
};

TEST_F(OddBooOutTest, BuildParksThirtySixHoldersWithTheFirstFaceAndShowsTheHelp) {
    OddBooOut* game = start<OddBooOut>(ScreenId::OddBooOut);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gridSize(), 0);
    EXPECT_EQ(game->oddCell(), 0);
    EXPECT_TRUE(game->tapsOpen());
    bool background = false;
    for (const engine::Node* child : game->getChildren())
        background |= child->imageName() == "Special_One_Bg.png" &&
                      child->getPosition() == engine::Vec2(384, 512);
    EXPECT_TRUE(background);
    for (int i = 0; i < OddBooOut::kHolders; ++i) {
        SCOPED_TRACE(i);
        const OVKImage* holder = game->holder(i);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->imageName(), "JELLY_POINT.png");
        EXPECT_EQ(holder->getZOrder(), 3);
        EXPECT_EQ(holder->getPosition(), kParked);
        const OVKImage* face = game->face(i);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getParent(), holder);
        EXPECT_EQ(face->getZOrder(), 3);
        EXPECT_EQ(face->imageName(), "Spl_One_Char_1.png");
        const engine::Size size = holder->getContentSize();
        EXPECT_EQ(face->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    }
    for (const OVKImage* mark : {game->rightMark(), game->wrongMark()}) {
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getZOrder(), 15);
        EXPECT_FLOAT_EQ(mark->getScale(), 0);
    }
    // The help waits: nothing on the field answers, the countdown stands.
    touchCell(game, 1);
    // Two seconds would show on a running countdown, so the "60" below means that it has not
    // started.
    seconds(2);
    EXPECT_EQ(events.effectsOf("Jelly.ogg"), 0u);
    EXPECT_EQ(game->frame().secondsLabel()->getString(), "60");
    ASSERT_NE(game->frame().homeMenu(), nullptr);
    EXPECT_FALSE(game->frame().homeMenu()->isVisible());
}

TEST_F(OddBooOutTest, PlayDealsATwoByTwoGridAndStartsTheCountdown) {
    OddBooOut* game = start<OddBooOut>(ScreenId::OddBooOut);
    ASSERT_NE(game, nullptr);
    tapAt(381, 160);
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
    EXPECT_EQ(game->gridSize(), 2);
    EXPECT_GE(game->oddCell(), 1);
    EXPECT_LE(game->oddCell(), 4);
    ASSERT_NE(game->frame().homeMenu(), nullptr);
    EXPECT_TRUE(game->frame().homeMenu()->isVisible());
    seconds(1.1);
    EXPECT_EQ(game->frame().secondsLabel()->getString(), "59");
}

// Expected centres in design points with y up: `columns` from left to right, `rows` from top to
// bottom. Entries past `size` are zero and are not read. In the 4 x 4 grid, holder index 6 has
// column 6 % 4 = 2 and row 6 / 4 = 1, so it stands at (453.97, 555).
struct DealCase {
    int size;
    float columns[5];
    float rows[5];
};
const DealCase kDeals[] = {
    {2, {304, 435}, {490, 360}},
    {4, {159.5f, 305.17f, 453.97f, 603.64f}, {685, 555, 425, 295}},
    {5, {87, 238, 388, 538, 688}, {735, 605, 475, 345, 215}},
};

TEST_F(OddBooOutTest, GridsArePlacedRowByRowFromTheTopLeftAndDropInFromAbove) {
    OddBooOut* game = playing();
    ASSERT_NE(game, nullptr);
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(testing::Message() << c.size << " x " << c.size);
        game->New_Game(c.size);
        EXPECT_EQ(game->gridSize(), c.size);
        const int used = c.size * c.size;
        // Just dealt: one window height above the place.
        EXPECT_EQ(game->holder(0)->getPosition(), engine::Vec2(c.columns[0], c.rows[0] + 1024));
        frames(9);  // half way down
        EXPECT_NEAR(game->holder(0)->getPositionY(), c.rows[0] + 512, 1);
        // Nineteen frames in all, one more than the 18 of the 0.3 s fall, so the final places can
        // be compared exactly.
        frames(10);
        for (int i = 0; i < OddBooOut::kHolders; ++i) {
            const engine::Vec2 expected =
                i < used ? engine::Vec2(c.columns[i % c.size], c.rows[i / c.size]) : kParked;
            EXPECT_EQ(game->holder(i)->getPosition(), expected) << "holder " << i + 1;
        }
    }
}

TEST_F(OddBooOutTest, OneFaceDiffersOnTheCellTheDrawsChose) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const int size = kDeals[seed % 3].size, count = size * size;
        OddBooOut* game = playing(seed);
        ASSERT_NE(game, nullptr);
        // The same draws the deal will make: the cell, then face pairs until they differ.
        engine::seedRandom(seed + 1000);
        const uint32_t kDraw = engine::arc4random();
        int common = 0, odd = 0;
        do {
            // The low three bits give 0 to 7, and adding one gives a face from 1 to 8. A pair that
            // matches is thrown away whole, so each rejected pair uses up two draws.
            common = int(engine::arc4random() & 7) + 1;
            odd = int(engine::arc4random() & 7) + 1;
        } while (common == odd);
        // Rewinds the generator so that the deal sees the numbers just read. Nothing may draw
        // between here and New_Game.
        engine::seedRandom(seed + 1000);
        game->New_Game(size);
        // In a 4 x 4 grid a draw of 37 would give 37 % 16 + 1 = cell 6.
        ASSERT_EQ(game->oddCell(), int(kDraw % uint32_t(count)) + 1);
        for (int cell = 1; cell <= count; ++cell)
            EXPECT_EQ(faceNumber(game->face(cell - 1)), cell == game->oddCell() ? odd : common)
                << "cell " << cell;
        engine::Director::instance().reset();
    }
}

TEST_F(OddBooOutTest, FacesAlwaysDifferAndStayInOneToEight) {
    OddBooOut* game = playing(7);
    ASSERT_NE(game, nullptr);
    for (int deal = 0; deal < 300; ++deal) {
        const int size = kDeals[deal % 3].size;
        game->New_Game(size);
        const int odd = faceNumber(game->face(game->oddCell() - 1));
        const int other = faceNumber(game->face(game->oddCell() == 1 ? 1 : 0));
        // faceNumber gives 0 for an image that is none of the eight, so these two checks cover the
        // whole range.
        ASSERT_GE(odd, 1);
        ASSERT_GE(other, 1);
        ASSERT_NE(odd, other) << "deal " << deal;
    }
}

TEST_F(OddBooOutTest, ACorrectTapScoresShowsTheMarkAndDealsAgainLater) {
    OddBooOut* game = playing();
    ASSERT_NE(game, nullptr);
    const int odd = game->oddCell();
    // Saved now, because the answer sets oddCell() to 0 and the mark must appear at this place.
    const engine::Vec2 oddAt = game->holder(odd - 1)->getPosition();
    touchCell(game, odd);
    EXPECT_EQ(events.effectsOf("Jelly.ogg"), 1u);
    EXPECT_EQ(game->score(), 1);
    EXPECT_EQ(game->frame().scoreLabel()->getString(), "1");
    EXPECT_EQ(game->wins(), 1);
    EXPECT_EQ(game->gridSize(), 0);
    EXPECT_EQ(game->oddCell(), 0);
    EXPECT_FALSE(game->tapsOpen());
    EXPECT_EQ(game->rightMark()->getPosition(), oddAt);
    EXPECT_FLOAT_EQ(game->wrongMark()->getScale(), 0);

    // The mark grows to s in 0.5 s, then is gone at once.
    frames(15);
    EXPECT_NEAR(game->rightMark()->getScale(), 0.5f, 1e-4);
    frames(15);
    EXPECT_EQ(game->rightMark()->getPosition(), kParked);
    // Back at full scale, the finished mark is out of sight by its place alone.
    EXPECT_FLOAT_EQ(game->rightMark()->getScale(), 1);

    // Taps do nothing until the next grid is dealt at 0.8 s and 0.3 s more have passed.
    touchCell(game, odd);
    frames(14);  // 0.78 s after the answer
    EXPECT_EQ(game->gridSize(), 0);
    frames(4);
    // Counted from the answer, 30 + 1 + 14 + 4 = 49 frames have passed, about 0.82 s, so the deal
    // at 0.8 s has just happened.
    EXPECT_EQ(game->gridSize(), 2);
    EXPECT_FALSE(game->tapsOpen());
    // This aims at the odd cell of the new grid, so an accepted tap would raise both the sound
    // count and the score checked below.
    touchCell(game, game->oddCell());
    frames(12);  // 1.05 s
    EXPECT_FALSE(game->tapsOpen());
    EXPECT_EQ(events.effectsOf("Jelly.ogg"), 1u);
    EXPECT_EQ(game->score(), 1);
    // That makes 68 frames, about 1.13 s, just past the 0.8 + 0.3 s at which taps open.
    frames(6);
    EXPECT_TRUE(game->tapsOpen());
}

TEST_F(OddBooOutTest, AWrongTapWobblesEveryHolderAndCostsNothing) {
    OddBooOut* game = playing();
    ASSERT_NE(game, nullptr);
    const int wrong = wrongCell(game);
    const engine::Vec2 wrongAt = game->holder(wrong - 1)->getPosition();
    touchCell(game, wrong);
    EXPECT_EQ(events.effectsOf("Jelly.ogg"), 1u);
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(game->frame().scoreLabel()->getString(), "0");
    EXPECT_EQ(game->wins(), 0);
    EXPECT_EQ(game->gridSize(), 0);
    EXPECT_FALSE(game->tapsOpen());
    EXPECT_EQ(game->wrongMark()->getPosition(), wrongAt);
    EXPECT_FLOAT_EQ(game->rightMark()->getScale(), 0);
    frames(18);  // 0.3 s of the wobble
    // Indexes 0 and 3 are opposite corners of the 2 x 2 grid and 35 is a parked holder: the wobble
    // runs on holders whether or not they have a cell.
    for (int i : {0, 3, 35}) {
        EXPECT_NEAR(game->holder(i)->getRotation(), 8, 1e-3) << i;
        EXPECT_NEAR(game->holder(i)->getScale(), 0.9f, 1e-4) << i;
    }
    frames(18);
    for (int i : {0, 3, 35}) {
        EXPECT_NEAR(game->holder(i)->getRotation(), 0, 1e-3) << i;
        EXPECT_NEAR(game->holder(i)->getScale(), 1, 1e-4) << i;
    }
    // About 0.9 s after the answer, so the deal at 0.8 s has taken place.
    seconds(0.3);
    EXPECT_EQ(game->gridSize(), 2) << "a new grid of the same size";
}

TEST_F(OddBooOutTest, ATapBesideEveryHolderAnswersNothing) {
    OddBooOut* game = playing();
    ASSERT_NE(game, nullptr);
    tapAt(384, 900);
    tapAt(100, 100);
    EXPECT_TRUE(game->tapsOpen());
    EXPECT_EQ(game->gridSize(), 2);
    EXPECT_EQ(events.effectsOf("Jelly.ogg"), 0u);
}

// Grid dealt after each answer: the answers run through the table, a wrong one keeps the size.
TEST_F(OddBooOutTest, GridsGrowWithTheCorrectAnswers) {
    // One answer and the state expected once the next grid is open. The size changes with the
    // fifth and the ninth win: the fifth correct answer deals 4 x 4, and the wrong answer after it
    // deals 4 x 4 again.
    struct Step {
        bool correct;
        int wins, size;
    };
    constexpr Step kSteps[] = {
        {true, 1, 2}, {true, 2, 2},  {true, 3, 2},   {false, 3, 2}, {true, 4, 2},
        {true, 5, 4}, {false, 5, 4}, {true, 6, 4},   {true, 7, 4},  {true, 8, 4},
        {true, 9, 5}, {true, 10, 5}, {false, 10, 5},
    };
    OddBooOut* game = playing();
    ASSERT_NE(game, nullptr);
    // Thirteen answers of about 1.2 s take some 16 s, so the 60 s countdown cannot run out during
    // the table.
    for (const Step& step : kSteps) {
        SCOPED_TRACE(testing::Message() << "to " << step.wins << " wins");
        answerAndWait(game, step.correct);
        EXPECT_EQ(game->wins(), step.wins);
        EXPECT_EQ(game->score(), step.wins);
        EXPECT_EQ(game->gridSize(), step.size);
        ASSERT_TRUE(game->tapsOpen());
    }
    for (int wins = 0; wins < 30; ++wins)
        EXPECT_EQ(OddBooOut::sizeForWins(wins), wins < 5 ? 2 : wins < 9 ? 4 : 5) << wins;
}

TEST_F(OddBooOutTest, TimeUpShowsTheBoardKeepsTheBestAndLeavesTheGridUnderIt) {
    engine::Settings::instance().setInteger("Best_OddBooOut", 2);
    OddBooOut* game = playing();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 3; ++i) answerAndWait(game, true);
    // The wait is 56.7 s, which brings the game to about 60.7 s. The answer that follows still
    // counts, but its grid would be due 0.8 s later, after the time is up.
    seconds(61 - 0.4 - 3 * 1.2 - 0.3);
    // An answer just before the end: its next grid is never dealt.
    touchCell(game, game->oddCell());
    EXPECT_EQ(game->score(), 4);
    seconds(0.5);
    ASSERT_TRUE(game->frame().isGameOver());
    EXPECT_TRUE(events.playedInOrder({"Jelly.ogg", "level complete.ogg"}));
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_OddBooOut"), 4);
    auto label = [game](MiniGameFrame::BoardNode node) {
        return static_cast<engine::Label*>(game->frame().boardNode(node))->getString();
    };
    EXPECT_EQ(label(MiniGameFrame::kBoardScoreValue), "4");
    EXPECT_EQ(label(MiniGameFrame::kBoardBestValue), "4");

    const engine::Vec2 firstAt = game->holder(0)->getPosition();
    seconds(2);
    // A late deal would show here. The position below could not tell, since a new 2 x 2 grid would
    // settle on the same places; it shows instead that the holders were not parked.
    EXPECT_EQ(game->gridSize(), 0);
    EXPECT_EQ(game->holder(0)->getPosition(), firstAt) << "the grid stays";
    // Only the board answers now: a holder's place does nothing, the replay image replays.
    events.effects.clear();
    tapAt(firstAt.x, firstAt.y);
    EXPECT_TRUE(events.effects.empty());
    EXPECT_EQ(game->score(), 4);
    tapAt(500, 400);
    EXPECT_EQ(events.effectsOf("physical_Tap.ogg"), 1u);
    frames(2);
    OddBooOut* again = running<OddBooOut>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, game);
    // OddBooOut_HelpOnce is still set from playing(), so the rebuilt game deals at once.
    EXPECT_EQ(again->gridSize(), 2) << "no help screen on a replay";
    EXPECT_EQ(again->score(), 0);
}

TEST_F(OddBooOutTest, ALowerScoreLeavesTheBestAlone) {
    engine::Settings::instance().setInteger("Best_OddBooOut", 9);
    OddBooOut* game = playing();
    ASSERT_NE(game, nullptr);
    answerAndWait(game, true);
    seconds(61);
    ASSERT_TRUE(game->frame().isGameOver());
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_OddBooOut"), 9);
    EXPECT_EQ(static_cast<engine::Label*>(game->frame().boardNode(MiniGameFrame::kBoardBestValue))
                  ->getString(),
              "9");
}

}  // namespace
