/*
 * Plays the pair-finding card game by tapping cards by their number and stepping frames to fixed
 * moments of the turn. Cards 2p and 2p + 1 form pair p; faces are looked up by card but backs by
 * slot, so tests go through the dealt card-to-slot mapping. The expected deal is computed
 * separately from the same seed. Sounds, including the call that stops them all, are recorded in
 * one list, which shows both what happened and in which order.
 */
#include "minigames/SwapCard.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKImage.h"

namespace {

using minigametest::MiniGameTest;

constexpr const char* kFlip = "card flip.ogg";
constexpr const char* kPair = "when both pairs match.ogg";
// A marker rather than a file name; it takes its place in the same list as the sounds.
constexpr const char* kStopAll = "(all effects stopped)";

// The deal the build must make from a seed: pictures drawn as (r & 7) + 1 until all eight are
// in, then slot by slot a card drawn as r & 15 until one without a slot comes.
struct Deal {
    // Indexed by pair: cards 2p and 2p + 1 both show pictures[p].
    int pictures[SwapCard::kPairs];
    // Indexed by card, with the slot as its value, although the deal goes through the slots in
    // order.
    int slotOf[SwapCard::kCards];
};
Deal dealFor(uint64_t seed) {
    // This moves the shared generator on, so a game that should get the same deal must be started
    // from a fresh seed afterwards.
    engine::seedRandom(seed);
    Deal deal{};
    // Pictures run from 1 to 8; entry 0 stays unused.
    bool drawn[9] = {};
    // The count grows only on a new picture, but a repeat still uses up a draw. Draws 10 and 2
    // both give picture 3, so the second is dropped and the stream moves on.
    for (int n = 0; n < SwapCard::kPairs;) {
        const int picture = int(engine::arc4random() & 7) + 1;
        if (!drawn[picture]) {
            drawn[picture] = true;
            deal.pictures[n++] = picture;
        }
    }
    bool placed[SwapCard::kCards] = {};
    for (int slot = 0; slot < SwapCard::kCards; ++slot) {
        int card;
        // A card already placed is drawn again without a limit: 21 & 15 gives card 5, and a later
        // 37 & 15 gives 5 once more and is skipped. These extra draws count, so the pictures must
        // be drawn before the slots.
        do {
            card = int(engine::arc4random() & 15);
        } while (placed[card]);
        placed[card] = true;
        deal.slotOf[card] = slot;
    }
    return deal;
}

// The effects plus the stop-all, so a test sees where the pair sound cuts the flip.
struct SoundRecorder : minigametest::EffectRecorder {
    // Written into the same list as the effects, since a separate counter could not show whether
    // the stop came before or after a sound.
    void onEffectsStopAll() override { effects.emplace_back(kStopAll); }
};

class SwapCardTest : public MiniGameTest {
protected:
    // The base set-up runs first, so the sink installed here is the one in force. Tests in this
    // class therefore read `sounds`.
    void SetUp() override {
        MiniGameTest::SetUp();
        engine::setTraceSink(&sounds);
    }

    // The seed must be set before the start, as the deal is drawn then. The default gives the
    // tests one common deal.
    SwapCard* started(uint64_t seed = 1) {
        engine::seedRandom(seed);
        return start<SwapCard>(ScreenId::SwapCard);
    }
    static engine::Vec2 placeOf(const SwapCard* game, int card) {
        return SwapCard::slotPoint(game->slotOf(card));
    }
    static void tapCard(const SwapCard* game, int card) {
        const engine::Vec2 at = placeOf(game, card);
        tapAt(at.x, at.y);
    }
    // Both cards of pair p, then the wait until taps come back.
    static void findPair(const SwapCard* game, int pair) {
        // For pair 3 these are cards 6 and 7. Taps come back 1.0 s after the second card, so after
        // this wait another pair can follow directly.
        tapCard(game, 2 * pair);
        tapCard(game, 2 * pair + 1);
        seconds(1.05);
    }
    // Scales reached by an animation are compared with a small tolerance, while a folded node
    // below must be at exactly zero.
    static bool shownAt(const engine::Node* node, float scaleX, float scaleY) {
        return node->isVisible() && std::abs(node->getScaleX() - scaleX) < 1e-4f &&
               std::abs(node->getScaleY() - scaleY) < 1e-4f;
    }
    // Folded means narrowed to nothing sideways and hidden. A found card differs: it shrinks in
    // both directions.
    static bool folded(const engine::Node* node) {
        return !node->isVisible() && node->getScaleX() == 0;
    }

    SoundRecorder sounds;
};

TEST_F(SwapCardTest, DealsEightPairsFromTheSeedsDraws) {
    for (uint64_t seed : {1, 2, 3, 4242}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Computed before the game starts, because both use the one generator and started() seeds
        // it again.
        const Deal deal = dealFor(seed);
        SwapCard* game = started(seed);
        ASSERT_NE(game, nullptr);

        std::vector<int> pictures;
        for (int p = 0; p < SwapCard::kPairs; ++p) {
            EXPECT_EQ(game->pairPicture(p), deal.pictures[p]) << p;
            pictures.push_back(game->pairPicture(p));
        }
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

        std::vector<int> slots;
        for (int k = 0; k < SwapCard::kCards; ++k) {
            SCOPED_TRACE(testing::Message() << "card " << k);
            EXPECT_EQ(game->cardNumber(k), deal.pictures[k / 2]);
            EXPECT_EQ(game->slotOf(k), deal.slotOf[k]);
            slots.push_back(game->slotOf(k));
            const OVKImage* face = game->face(k);
            ASSERT_NE(face, nullptr);
            char file[32];
            std::snprintf(file, sizeof file, "SC_Card_Image%d.png", deal.pictures[k / 2]);
            EXPECT_EQ(face->imageName(), file);
            // Cards 6 and 7 both get 1001 + 3 = 1004.
            EXPECT_EQ(face->getTag(), 1001 + k / 2) << "one tag for both cards of a pair";
            EXPECT_EQ(face->getZOrder(), 1);
            // A face-down card is a face of no width; the back lies one layer above it at full
            // size.
            EXPECT_EQ(face->getScaleX(), 0) << "face down";
            EXPECT_EQ(face->getScaleY(), 1);
            EXPECT_EQ(face->getPosition(), SwapCard::slotPoint(deal.slotOf[k]));
            EXPECT_EQ(game->cardArea(k)->getPosition(), face->getPosition());
        }
        // Sorted, the slots must read 0 to 15, which proves that no slot is used twice or left
        // empty.
        std::sort(slots.begin(), slots.end());
        for (int j = 0; j < SwapCard::kCards; ++j) {
            EXPECT_EQ(slots[j], j) << "one card a slot";
            const OVKImage* back = game->back(j);
            EXPECT_EQ(back->imageName(), "SC_Card_Image0.png");
            EXPECT_EQ(back->getZOrder(), 2);
            EXPECT_TRUE(shownAt(back, 1, 1));
            EXPECT_EQ(back->getPosition(), SwapCard::slotPoint(j));
            EXPECT_EQ(game->slotArea(j)->getPosition(), SwapCard::slotPoint(j));
        }
        // The two marks exist from the start, folded and far off the grid, and are moved to the
        // cards as these are turned.
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(game->mark(m)->getPosition(), engine::Vec2(10000, 10000));
            EXPECT_EQ(game->mark(m)->getScaleX(), 0);
            EXPECT_EQ(game->mark(m)->getZOrder(), 10);
        }
        engine::Director::instance().reset();
    }
    // Compares two computed deals without a game. If seeding had no effect, the checks above could
    // still agree with each other.
    const Deal one = dealFor(1), two = dealFor(2);
    EXPECT_FALSE(std::equal(std::begin(one.slotOf), std::end(one.slotOf), std::begin(two.slotOf)))
        << "the seed matters";
}

TEST_F(SwapCardTest, APairStaysFoundAndGoesAway) {
    SwapCard* game = started();
    ASSERT_NE(game, nullptr);
    tapCard(game, 6);
    EXPECT_EQ(game->turnCount(), 1);
    tapCard(game, 7);
    // The stop comes between the second flip and the pair sound, so the pair sound itself is not
    // cut off.
    EXPECT_EQ(sounds.effects, (std::vector<std::string>{kFlip, kFlip, kStopAll, kPair}));
    // The turn closes on the second card at once, while taps stay locked until the cards have been
    // shown.
    EXPECT_EQ(game->turnCount(), 0);
    EXPECT_FALSE(game->tapsAllowed());

    seconds(0.8);
    // Backs and slot areas are numbered by slot, so the slots of both cards are needed next to the
    // card numbers.
    const int slots[2] = {game->slotOf(6), game->slotOf(7)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(shownAt(game->face(6 + i), 1, 1));
        EXPECT_TRUE(folded(game->back(slots[i])));
        EXPECT_TRUE(shownAt(game->mark(i), 1, 1));
        EXPECT_EQ(game->mark(i)->getPosition(), placeOf(game, 6 + i) + engine::Vec2(0, 5));
        // An area of no size cannot be hit, which takes the cards out of play while they are still
        // visible.
        EXPECT_EQ(game->slotArea(slots[i])->getScale(), 0) << "no longer hit";
        EXPECT_EQ(game->cardArea(6 + i)->getScale(), 0);
    }
    seconds(0.25);
    EXPECT_TRUE(game->tapsAllowed());
    // About 1.55 s after the turn, when the found cards have shrunk away.
    seconds(0.5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game->face(6 + i)->getScale(), 0);
        EXPECT_EQ(game->back(slots[i])->getScale(), 0);
        EXPECT_EQ(game->mark(i)->getScaleX(), 0);
        // The marks are used again each turn, so they are folded sideways only and keep their full
        // height.
        EXPECT_EQ(game->mark(i)->getScaleY(), 1) << "ready for the next turn";
        EXPECT_TRUE(game->isOpen(6 + i));
    }
    sounds.effects.clear();
    tapCard(game, 6);
    EXPECT_TRUE(sounds.effects.empty()) << "a found card is not turned again";
}

TEST_F(SwapCardTest, TwoDifferentCardsTurnBack) {
    SwapCard* game = started();
    ASSERT_NE(game, nullptr);
    // Cards 0 and 2 belong to pairs 0 and 1, which differ in every deal because no picture is
    // dealt to two pairs.
    tapCard(game, 0);
    tapCard(game, 2);
    EXPECT_EQ(sounds.effects, (std::vector<std::string>{kFlip, kFlip}));
    const int slots[2] = {game->slotOf(0), game->slotOf(2)};
    const int cards[2] = {0, 2};

    seconds(1.2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(shownAt(game->face(cards[i]), 1, 1)) << "still shown";
        EXPECT_TRUE(shownAt(game->mark(i), 1, 1));
    }
    seconds(0.4);  // 1.6 s: faces and marks folded, backs on their way
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(folded(game->face(cards[i])));
        EXPECT_TRUE(folded(game->mark(i)));
        EXPECT_TRUE(game->back(slots[i])->isVisible());
        EXPECT_LT(game->back(slots[i])->getScaleX(), 1);
    }
    // About 1.85 s after the turn, past the 1.55 s at which the backs stand again.
    seconds(0.25);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(shownAt(game->back(slots[i]), 1, 1));
        EXPECT_FALSE(game->isOpen(cards[i]));
        EXPECT_EQ(game->slotArea(slots[i])->getScale(), 1) << "still in play";
    }
    sounds.effects.clear();
    tapCard(game, 0);
    EXPECT_EQ(sounds.effects, (std::vector<std::string>{kFlip}));
    EXPECT_TRUE(game->isOpen(0));
}

// Taps come back 1.0 s after the turn's end, while two different cards are still face up
// (until 1.3 s) and their backs not back (1.55 s): a card turned then keeps its face and mark.
struct EarlyTurnCase {
    const char* what;
    int card;
};
const EarlyTurnCase kEarlyTurns[] = {
    {"a card not in the last turn", 4},
    {"the first card of the last turn, still face up", 0},
};

TEST_F(SwapCardTest, ACardTurnedWhileTheLastTurnGoesBackStaysTurned) {
    for (const EarlyTurnCase& c : kEarlyTurns) {
        SCOPED_TRACE(c.what);
        SwapCard* game = started();
        ASSERT_NE(game, nullptr);
        tapCard(game, 0);
        tapCard(game, 2);
        // Falls between 1.0 s, when taps return, and 1.3 s, when the faces of the last turn fold,
        // so the old turn is still unfinished as the new one begins.
        seconds(1.1);
        ASSERT_TRUE(game->tapsAllowed());
        tapCard(game, c.card);
        seconds(1.5);
        EXPECT_TRUE(game->isOpen(c.card));
        EXPECT_TRUE(shownAt(game->face(c.card), 1, 1));
        EXPECT_TRUE(folded(game->back(game->slotOf(c.card))));
        // Mark 0 was used by card 0 in the last turn and now belongs to the new first card; the
        // unfinished folding of the old turn must leave it alone.
        EXPECT_TRUE(shownAt(game->mark(0), 1, 1));
        EXPECT_EQ(game->mark(0)->getPosition(), placeOf(game, c.card) + engine::Vec2(0, 5));
        // Card 2 was not turned again, so its face and the second mark fold as usual.
        EXPECT_TRUE(folded(game->face(2)));
        EXPECT_TRUE(folded(game->mark(1)));
        engine::Director::instance().reset();
    }
}

struct IgnoredTapCase {
    const char* what;
    engine::Vec2 at;  // design units; a negative x names a card instead
    int card;
};
const IgnoredTapCase kIgnoredTaps[] = {
    {"a found card", {-1, 0}, 0},
    {"the open first card of the turn", {-1, 0}, 2},
    {"the gap between four cards", {560, 345}, 0},
    {"below the grid", {384, 100}, 0},
};

TEST_F(SwapCardTest, OnlyAClosedCardTurns) {
    SwapCard* game = started();
    ASSERT_NE(game, nullptr);
    // Sets up the states the rows need: cards 0 and 1 found, card 2 open, and one card of the turn
    // still to come.
    findPair(game, 0);
    tapCard(game, 2);
    ASSERT_EQ(game->turnCount(), 1);
    // An ignored tap changes nothing, so all rows can share one game, and the turn count of 1 must
    // hold after each.
    for (const IgnoredTapCase& c : kIgnoredTaps) {
        SCOPED_TRACE(c.what);
        sounds.effects.clear();
        const engine::Vec2 at = c.at.x < 0 ? placeOf(game, c.card) : c.at;
        tapAt(at.x, at.y);
        EXPECT_TRUE(sounds.effects.empty());
        EXPECT_EQ(game->turnCount(), 1);
    }
    // Cards 0, 1 and 2: found cards stay open and count along with the one just turned.
    int opened = 0;
    for (int k = 0; k < SwapCard::kCards; ++k) opened += game->isOpen(k);
    EXPECT_EQ(opened, 3);
}

TEST_F(SwapCardTest, AThirdCardWaitsOneSecondAfterTheSecondCardsTouchEnds) {
    SwapCard* game = started();
    ASSERT_NE(game, nullptr);
    tapCard(game, 0);
    tapCard(game, 2);  // its end was one frame ago
    sounds.effects.clear();
    tapCard(game, 4);
    // A tap takes two frames at 60 a second. Since the end that makes 1 + 2 + 50 frames, so the
    // next touch goes down in frame 54, at 0.9 s.
    frames(50);
    tapCard(game, 4);  // down 0.9 s after the end
    EXPECT_TRUE(sounds.effects.empty());
    EXPECT_FALSE(game->isOpen(4));
    // Frame 55 ended that tap; six more and the next touch goes down in frame 62, at 1.03 s, just
    // past the lock.
    frames(6);
    tapCard(game, 4);  // 1.03 s
    EXPECT_EQ(sounds.effects, (std::vector<std::string>{kFlip}));
    EXPECT_TRUE(game->isOpen(4));
}

// A lost touch (cancelled) ends the turn too; else the game would stay locked.
TEST_F(SwapCardTest, ACancelledSecondTouchIsJudgedLikeAnEnd) {
    SwapCard* game = started();
    ASSERT_NE(game, nullptr);
    tapCard(game, 0);
    const engine::Vec2 at = placeOf(game, 2);
    queue(engine::TouchPhase::Began, at.x, at.y);
    frames(1);
    queue(engine::TouchPhase::Cancelled, at.x, at.y);
    frames(1);
    EXPECT_EQ(game->turnCount(), 0);
    // Well past the 1.55 s at which two different cards are turned back, so both the lock and the
    // cards must be restored.
    seconds(1.9);
    EXPECT_TRUE(game->tapsAllowed());
    EXPECT_TRUE(shownAt(game->back(game->slotOf(0)), 1, 1));
    EXPECT_FALSE(game->isOpen(2));
}

TEST_F(SwapCardTest, FindingEveryPairWinsAndStopsTheCountdown) {
    SwapCard* game = started();
    ASSERT_NE(game, nullptr);
    // All but the last pair, to show that the game does not end early. Pair 7 is then tapped by
    // hand so that its sounds can be checked right away.
    for (int pair = 0; pair < SwapCard::kPairs - 1; ++pair) findPair(game, pair);
    EXPECT_FALSE(game->frame().isGameOver());
    sounds.effects.clear();
    tapCard(game, 14);
    tapCard(game, 15);
    EXPECT_TRUE(game->frame().isGameOver());
    EXPECT_TRUE(sounds.playedInOrder({kPair, "Good Job.ogg", "level complete.ogg"}));
    EXPECT_EQ(sounds.effectsOf("level fail.ogg"), 0u);
    const auto& children = game->getChildren();
    // The effect is found among the scene's children by its file name, layer and place.
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](engine::Node* n) {
        return n->imageName() == "Stomuch_Level_Complete.plist" && n->getZOrder() == 45 &&
               n->getPosition() == engine::Vec2(384, 544);
    }));
    EXPECT_EQ(game->boardTitle()->getString(), "Level Completed");
    // Kept as the text shown at the win, so the label can be compared after more than four further
    // seconds.
    const std::string secondsShown = game->frame().secondsLabel()->getString();

    seconds(1.9);
    EXPECT_EQ(game->boardBox()->getScale(), 0) << "the board waits 2.0 s";
    // 2.35 s in all: the 2.0 s wait and then the 0.3 s in which the board grows.
    seconds(0.45);
    for (const engine::Node* node : {static_cast<const engine::Node*>(game->boardBox()),
                                     static_cast<const engine::Node*>(game->boardHome()),
                                     static_cast<const engine::Node*>(game->boardReplay()),
                                     static_cast<const engine::Node*>(game->boardTitle())})
        EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_EQ(game->boardBox()->getZOrder(), 54);
    EXPECT_EQ(game->boardTitle()->getZOrder(), 56);
    seconds(2);
    EXPECT_EQ(game->frame().secondsLabel()->getString(), secondsShown) << "the countdown stopped";
    // Taps would normally have come back after 1.0 s; here they stay off long after that.
    EXPECT_FALSE(game->tapsAllowed()) << "the pending CardSelectionAllow went too";
    EXPECT_EQ(sounds.effectsOf("level fail.ogg"), 0u);
}

TEST_F(SwapCardTest, RunningOutOfTimeShowsLevelFailedAtOnce) {
    SwapCard* game = started();
    ASSERT_NE(game, nullptr);
    // Leaves a turn half done, so the end is also checked with one card open.
    tapCard(game, 0);
    seconds(60.4);
    // The label has reached zero, but the game ends one tick later, at 61 s.
    EXPECT_FALSE(game->frame().isGameOver());
    EXPECT_EQ(game->frame().secondsLabel()->getString(), "0");
    EXPECT_EQ(game->frame().zeroLabel()->getString(), "0:0");
    EXPECT_EQ(game->frame().zeroLabel()->getPosition(), engine::Vec2(159, 940));
    sounds.effects.clear();
    seconds(0.95);  // the tick at 61 s, then the board's 0.3 s
    EXPECT_TRUE(game->frame().isGameOver());
    EXPECT_EQ(sounds.effects, (std::vector<std::string>{"level fail.ogg"}));
    EXPECT_EQ(game->boardTitle()->getString(), "Level Failed");
    EXPECT_FLOAT_EQ(game->boardBox()->getScale(), 1);
    EXPECT_FLOAT_EQ(game->boardTitle()->getScale(), 1);
    tapCard(game, 2);
    EXPECT_FALSE(game->isOpen(2)) << "the board has the touches now";
}

// `tap` is ignored when `backKey` is set, and a null `leadsTo` means that the same scene must go
// on running.
struct LeaveCase {
    const char* what;
    bool won;  // through the board, else from the start
    engine::Vec2 tap;
    bool backKey;
    const char* leadsTo;
    bool tapSound;
};
const LeaveCase kLeaves[] = {
    {"home button", false, {670, 950}, false, "MiniGames", true},
    {"back key", false, {}, true, "MiniGames", false},
    {"board home image", true, {250, 400}, false, "HelloWorld_Main", true},
    {"board replay image", true, {500, 400}, false, "SwapCard", true},
    {"the board beside its images", true, {384, 650}, false, nullptr, false},
};

TEST_F(SwapCardTest, HomeBackKeyAndTheBoardLeadAway) {
    for (const LeaveCase& c : kLeaves) {
        SCOPED_TRACE(c.what);
        SwapCard* game = started();
        ASSERT_NE(game, nullptr);
        if (c.won) {
            for (int pair = 0; pair < SwapCard::kPairs; ++pair) findPair(game, pair);
            // Together with the wait inside findPair this makes 2.55 s after the win, enough for
            // the board to be fully grown and to take taps.
            seconds(1.5);
        }
        sounds.effects.clear();
        if (c.backKey)
            backKey();
        else
            tapAt(c.tap.x, c.tap.y);
        frames(2);
        if (c.leadsTo) {
            EXPECT_EQ(runningName(), c.leadsTo);
            // Replay leads to a scene of the same name, so only the pointer shows that it is a new
            // one.
            EXPECT_NE(running<SwapCard>(), game) << "a new scene";
        } else {
            EXPECT_EQ(running<SwapCard>(), game);
        }
        // The back key leaves without a tap sound, and so does a tap that hits none of the board's
        // images.
        EXPECT_EQ(sounds.effectsOf("physical_Tap.ogg"), c.tapSound ? 1u : 0u);
        engine::Director::instance().reset();
    }
}

}  // namespace
