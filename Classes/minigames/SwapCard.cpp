/*
 * Plays the card game on two sets of indexes that share the grid: faces and their tap areas go by
 * card, backs and slot areas by slot, and a tap looks up both. The build draws the pictures, makes
 * the cards and then deals them, in that order. The start of a touch turns a card and fills first_
 * or second_; its end judges a full turn and tests for the win. turnCount_ and tapsAllowed_ keep a
 * third card from turning meanwhile. Animations run on after the state has changed, so open_ tells
 * what counts, not what is seen.
 */
#include "minigames/SwapCard.h"

#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

namespace {

constexpr const char* kBackPicture = "SC_Card_Image0.png";
constexpr const char* kAreaPicture = "SC_Card_Image_Hide.png";
constexpr const char* kMarkPictures[2] = {"SC_Card_ImageSELECT_1.png", "SC_Card_ImageSELECT_2.png"};
constexpr const char* kFlipSound = "card flip.ogg";
constexpr const char* kPairSound = "when both pairs match.ogg";
constexpr const char* kGoodJobSound = "Good Job.ogg";
constexpr const char* kWinSound = "level complete.ogg";
constexpr const char* kFailSound = "level fail.ogg";
constexpr const char* kWinBurstFile = "Stomuch_Level_Complete.plist";

constexpr engine::Vec2 kParked{10000, 10000};
constexpr int kFaceZ = 1, kBackZ = 2, kMarkZ = 10;
constexpr int kBurstZ = 45;
constexpr engine::Vec2 kBurstAt{384, 544};
constexpr float kMarkLift = 5;  // design units above the face

// Turning a card: the back folds, then the face unfolds.
constexpr float kFold = 0.3f;
// A found pair waits, then shrinks away; its tap areas go almost at once.
constexpr float kPairWait = 1.0f, kPairShrink = 0.5f, kAreaShrink = 0.1f;
// Two different cards: faces and marks fold first, then the backs unfold.
constexpr float kFaceBackWait = 1.3f, kBackBackWait = 1.55f, kTurnBack = 0.25f;
// Counted from the judgement. It is shorter than both waits above, so a card of an unmatched pair
// can be tapped again while its face still stands open; turnCard handles that.
constexpr float kAllowDelay = 1.0f;
constexpr float kBoardDelay = 2.0f, kBoardGrow = 0.3f;

constexpr const char* kBoardFont = "Bubblegum";
constexpr engine::Color3B kBoardColour{94, 136, 0};

// A node shrunk to nothing has an empty box; a point on it must not count.
bool hits(const engine::Node* node, engine::Vec2 point) {
    if (!node) return false;
    const engine::Rect box = node->getBoundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

// The last of the nodes containing the point, -1 when none.
int lastHit(OVKImage* const (&nodes)[SwapCard::kCards], engine::Vec2 point) {
    // No early return: where areas overlap, the highest index wins.
    int found = -1;
    for (int i = 0; i < SwapCard::kCards; ++i)
        if (hits(nodes[i], point)) found = i;
    return found;
}

}  // namespace

void SwapCard::buildBackground() {
    background_ = OVKImage::imageAdd(this, "SwapCard_Bg.png");
    if (background_) {
        background_->setPosition(grid(384, 512));
        background_->setScale(gridScaleX(), gridScaleY());
    }
}

bool SwapCard::buildGame() {
    // Order matters: buildCards reads the drawn numbers, and the deal moves faces and tap areas
    // that buildCards has made.
    RND_NO_GENERATOR();
    buildCards();
    buildMarks();
    RND_CARD_POSITION();
    CreateScoreboard();

    winBurst_ = engine::ParticleSystem::create(kWinBurstFile);
    if (winBurst_) {
        winBurst_->setScale(gridScaleX(), gridScaleY());
        winBurst_->setPosition(grid(kBurstAt.x, kBurstAt.y));
    }
    for (const char* sound : {kFlipSound, kPairSound, kGoodJobSound, kWinSound, kFailSound})
        OVKSound::preloadEffect(sound);

    // The game runs from the start; the home button follows in the frame.
    startTimer();
    return true;
}

void SwapCard::RND_NO_GENERATOR() {
    bool drawn[kPairs + 1] = {};
    for (int count = 0; count < kPairs;) {
        // The mask gives 0..7 and the +1 makes it 1..8, so drawn[0] stays unused. This fits only
        // while kPairs is 8. A repeated number is drawn again; with count below 8 there is still a
        // free one to find.
        const int number = int(engine::arc4random() & 7) + 1;
        if (drawn[number]) continue;
        drawn[number] = true;
        pairPictures_[count++] = number;
    }
}

void SwapCard::buildCards() {
    const float s = gridScale();
    const engine::Vec2 parked = grid(kParked.x, kParked.y);
    for (int k = 0; k < kCards; ++k) {
        // Cards 2k and 2k+1 share a pair: cards 6 and 7 both take pairPictures_[3] and the tag
        // 1004, which is what judgeTurn compares.
        cardNumbers_[k] = pairPictures_[k / 2];
        char file[32];
        std::snprintf(file, sizeof file, "SC_Card_Image%d.png", cardNumbers_[k]);
        // Folded to nothing until turned.
        if ((faces_[k] = OVKImage::imageAdd(file))) {
            faces_[k]->setTag(kFaceTag + k / 2);
            faces_[k]->setPosition(parked);
            faces_[k]->setScale(0, s);
            addChild(faces_[k], kFaceZ);
        }
        if ((backs_[k] = OVKImage::imageAdd(kBackPicture))) {
            backs_[k]->setScale(s);
            addChild(backs_[k], kBackZ);
        }
        if ((slotAreas_[k] = OVKImage::imageAdd(this, kAreaPicture))) slotAreas_[k]->setScale(s);
        if ((cardAreas_[k] = OVKImage::imageAdd(this, kAreaPicture))) {
            cardAreas_[k]->setScale(s);
            cardAreas_[k]->setPosition(parked);
        }
    }
    for (int j = 0; j < kCards; ++j) {
        const engine::Vec2 at = slotPoint(j);
        if (backs_[j]) backs_[j]->setPosition(grid(at.x, at.y));
        if (slotAreas_[j]) slotAreas_[j]->setPosition(grid(at.x, at.y));
    }
}

void SwapCard::buildMarks() {
    const engine::Vec2 parked = grid(kParked.x, kParked.y);
    for (int i = 0; i < 2; ++i) {
        if (!(marks_[i] = OVKImage::imageAdd(kMarkPictures[i]))) continue;
        marks_[i]->setPosition(parked);
        marks_[i]->setScale(0, gridScale());
        addChild(marks_[i], kMarkZ);
    }
}

void SwapCard::RND_CARD_POSITION() {
    bool placed[kCards] = {};
    for (int slot = 0; slot < kCards; ++slot) {
        int card;
        do {
            // The mask gives 0..15, which matches kCards = 16. For the last slot only one card is
            // left, so the loop may draw many times, but a free card exists at each slot.
            card = int(engine::arc4random() & 15);
        } while (placed[card]);
        placed[card] = true;
        cardSlot_[card] = slot;
        const engine::Vec2 at = grid(slotPoint(slot).x, slotPoint(slot).y);
        if (faces_[card]) faces_[card]->setPosition(at);
        if (cardAreas_[card]) cardAreas_[card]->setPosition(at);
    }
}

void SwapCard::CreateScoreboard() {
    struct Picture {
        OVKImage* SwapCard::*member;
        const char* file;
        engine::Vec2 at;
        int z;
    };
    // z 54 and up puts the board over the win burst at 45 and over the cards. The member pointer
    // names the field that receives the node, null when the picture is missing.
    static constexpr Picture kPictures[] = {
        {&SwapCard::boardBox_, "Level_Complete_BOX.png", {384, 512}, 54},
        {&SwapCard::boardHome_, "LFD_home.png", {250, 400}, 55},
        {&SwapCard::boardReplay_, "level_complete_REPLAY.png", {500, 400}, 55},
    };
    for (const Picture& picture : kPictures) {
        OVKImage* image = OVKImage::imageAdd(picture.file);
        this->*picture.member = image;
        if (!image) continue;
        image->setPosition(grid(picture.at.x, picture.at.y));
        image->setScale(0);
        addChild(image, picture.z);
    }
    boardTitle_ = engine::Label::create("Level Completed", kBoardFont, 50);
    if (boardTitle_) {
        boardTitle_->setColor(kBoardColour);
        boardTitle_->setPosition(grid(384, 550));
        boardTitle_->setScale(0);
        addChild(boardTitle_, 56);
    }
}

void SwapCard::ShowScoreboard() {
    const float s = gridScale();
    for (engine::Node* node :
         {static_cast<engine::Node*>(boardBox_), static_cast<engine::Node*>(boardHome_),
          static_cast<engine::Node*>(boardReplay_), static_cast<engine::Node*>(boardTitle_)})
        if (node) node->runAction(engine::ScaleTo::create(kBoardGrow, s));
}

void SwapCard::showScoreboardLater(float) {
    ShowScoreboard();
}

void SwapCard::CardSelectionAllow(float) {
    tapsAllowed_ = true;
}

void SwapCard::touchesBegan(const engine::TouchSet& touches) {
    rememberLayerTouch(touches);
    if (touches.empty()) return;
    if (frame_.isGameOver()) {
        frame_.boardTouch(touchPoint, boardHome_, boardReplay_);
        return;
    }
    if (!tapsAllowed_) return;
    // Both lookups use the same point. Only the card is required: slot may be -1 when its area is
    // missing, and turnCard, takeAway and turnBack test for that.
    const int slot = lastHit(slotAreas_, touchPoint);
    const int card = lastHit(cardAreas_, touchPoint);
    // An open card is either found already or the first of this turn, so tapping it again cannot
    // pair it with itself.
    if (card < 0 || open_[card]) return;
    // Must come before ++turnCount_: turnCard picks the mark by the count, 0 for the first card
    // and 1 for the second.
    turnCard(card, slot);

    Pick& pick = turnCount_ == 0 ? first_ : second_;
    // Without a face the tag is computed the way buildCards sets it, so pairs still match when a
    // picture is missing.
    pick = {card, slot, faces_[card] ? faces_[card]->getTag() : kFaceTag + card / 2};
    // Taps stay off from the second card until CardSelectionAllow, so turnCount_ never exceeds 2
    // and marks_ is not read past its end.
    if (++turnCount_ == 2) tapsAllowed_ = false;
}

void SwapCard::turnCard(int card, int slot) {
    const float s = gridScale();
    // Taps come back before a pair that did not match has turned back; what is still pending
    // on the nodes this turn takes over must not undo it.
    if (slot >= 0 && backs_[slot]) {
        backs_[slot]->stopAllActions();
        backs_[slot]->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kFold, 0, s), engine::Hide::create()}));
    }
    OVKImage* face = faces_[card];
    if (face) {
        face->stopAllActions();
        // The wait equals the back's fold time, so the face opens from 0.3 s to 0.6 s. Show is
        // needed because turnBack leaves the face hidden.
        face->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFold), engine::Show::create(),
                                      engine::ScaleTo::create(kFold, s)}));
    }
    open_[card] = true;

    OVKSound::playEffect(kFlipSound);
    if (OVKImage* mark = marks_[turnCount_]) {
        // The two marks are reused turn after turn; this one may still be shrinking or waiting to
        // fold at its former card.
        mark->stopAllActions();
        mark->setVisible(false);
        mark->setScale(0, s);
        const engine::Vec2 at = grid(slotPoint(cardSlot_[card]).x, slotPoint(cardSlot_[card]).y);
        mark->setPosition(at + engine::Vec2(0, kMarkLift * gridScaleY()));
        mark->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFold), engine::Show::create(),
                                      engine::ScaleTo::create(kFold, s)}));
    }
}

void SwapCard::touchesEnded(const engine::TouchSet& touches) {
    rememberLayerTouch(touches);
    if (turnCount_ == 2) {
        // Reset first, so that a further touch end without new cards does not judge the same picks
        // twice.
        turnCount_ = 0;
        judgeTurn();
    }
    // Comes after judging: an unmatched pair is closed again by then and cannot count towards the
    // win.
    checkWin();
}

void SwapCard::judgeTurn() {
    if (first_.tag == second_.tag) {
        OVKSound::stopAllEffects();
        OVKSound::playEffect(kPairSound);
        takeAway(first_, marks_[0]);
        takeAway(second_, marks_[1]);
    } else {
        turnBack(first_, marks_[0]);
        turnBack(second_, marks_[1]);
    }
    scheduleOnce(schedule_selector(SwapCard::CardSelectionAllow), kAllowDelay);
}

void SwapCard::takeAway(const Pick& pick, OVKImage* mark) {
    const float s = gridScale();
    auto shrink = [] {
        // The 1 s wait outlasts the second card's 0.6 s unfolding, so the two animations on one
        // face do not overlap even when the finger lifts at once.
        return engine::Sequence::create(
            {engine::DelayTime::create(kPairWait), engine::ScaleTo::create(kPairShrink, 0)});
    };
    if (faces_[pick.card]) faces_[pick.card]->runAction(shrink());
    if (pick.slot >= 0 && backs_[pick.slot]) backs_[pick.slot]->runAction(shrink());
    if (mark) {
        mark->runAction(engine::Sequence::create({engine::DelayTime::create(kPairWait),
                                                  engine::ScaleTo::create(kPairShrink, 0),
                                                  engine::ScaleTo::create(0, 0, s)}));
    }
    if (pick.slot >= 0 && slotAreas_[pick.slot])
        slotAreas_[pick.slot]->runAction(engine::ScaleTo::create(kAreaShrink, 0));
    if (cardAreas_[pick.card])
        cardAreas_[pick.card]->runAction(engine::ScaleTo::create(kAreaShrink, 0));
}

void SwapCard::turnBack(const Pick& pick, OVKImage* mark) {
    const float s = gridScale();
    auto fold = [s] {
        return engine::Sequence::create({engine::DelayTime::create(kFaceBackWait),
                                         engine::ScaleTo::create(kTurnBack, 0, s),
                                         engine::Hide::create()});
    };
    if (faces_[pick.card]) faces_[pick.card]->runAction(fold());
    if (mark) mark->runAction(fold());
    if (pick.slot >= 0 && backs_[pick.slot]) {
        // The faces are folded 1.3 + 0.25 = 1.55 s after the judgement, just when the backs start
        // to unfold; the backs are full again at 1.8 s.
        backs_[pick.slot]->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kBackBackWait), engine::Show::create(),
             engine::ScaleTo::create(kTurnBack, s)}));
    }
    // Closed at once, 1.3 s before the face begins to fold: checkWin runs next, and the card may
    // be picked again as soon as taps return.
    open_[pick.card] = false;
}

void SwapCard::checkWin() {
    // Touch ends on the end board arrive here too. After a win all cards are still open, so
    // without this the burst and sounds would start again.
    if (frame_.isGameOver()) return;
    for (bool open : open_)
        if (!open) return;
    // The countdown and a pending CardSelectionAllow stop with everything else.
    unscheduleAllSelectors();
    stopAllActions();
    OVKSound::playEffect(kGoodJobSound);
    frame_.setGameOver(true);
    if (winBurst_) addChild(winBurst_.get(), kBurstZ);
    OVKSound::playEffect(kWinSound);
    if (boardTitle_) boardTitle_->setString("Level Completed");
    // Scheduled after unscheduleAllSelectors, which would have dropped it.
    scheduleOnce(schedule_selector(SwapCard::showScoreboardLater), kBoardDelay);
}

void SwapCard::onTimeUp() {
    unscheduleAllSelectors();
    stopAllActions();
    // The label was built with the winning text, so each ending sets its own.
    if (boardTitle_) boardTitle_->setString("Level Failed");
    OVKSound::playEffect(kFailSound);
    ShowScoreboard();
    frame_.setGameOver(true);
}
