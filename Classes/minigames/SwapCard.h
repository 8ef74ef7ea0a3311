#pragma once

#include "engine/core/Ref.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine
class OVKImage;

/// Memory cards: 16 cards (8 pairs) face down on a 4 × 4 grid. The player turns two at a
/// time; a pair stays found and vanishes, two different cards turn back. All pairs found
/// before the 60-second countdown ends wins. Of the frame it uses the countdown, the home
/// button and the back key; its end board (no score) is its own.
class SwapCard : public MiniGameScreen<SwapCard, ScreenId::SwapCard, kSwapCardFrame> {
public:
    static constexpr int kCards = 16;
    static constexpr int kPairs = kCards / 2;
    /// Both faces of pair k carry this tag plus k.
    static constexpr int kFaceTag = 1001;

    /// Grid slot j: column j div 4, row j mod 4 (design units).
    static constexpr engine::Vec2 slotPoint(int slot) {
        constexpr float kColumnX[4] = {648, 472, 296, 120};
        constexpr float kRowY[4] = {260, 430, 600, 770};
        return {kColumnX[slot / 4], kRowY[slot % 4]};
    }

    /// The pair pictures: the numbers 1..8 in the order they are first drawn.
    void RND_NO_GENERATOR();
    /// Deals the cards: slot by slot, a card drawn again until it has no slot yet.
    void RND_CARD_POSITION();
    /// Taps may turn a new card again.
    void CardSelectionAllow(float);
    /// Box, home, replay and title, at scale 0.
    void CreateScoreboard() override;
    /// The four board nodes grow to s in 0.3 s.
    void ShowScoreboard() override;

    /// The board once the game is over; else turns the card under the finger.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// Judges a full turn, then checks for the win (also on a cancel: a lost touch must not
    /// leave the turn locked).
    void touchesEnded(const engine::TouchSet& touches) override;

    // For tests (nodes owned by the layer; null where a picture is missing).
    int pairPicture(int pair) const { return pairPictures_[pair]; }
    int cardNumber(int card) const { return cardNumbers_[card]; }
    /// The slot card k lies on (-1 before the deal).
    int slotOf(int card) const { return cardSlot_[card]; }
    OVKImage* face(int card) const { return faces_[card]; }
    OVKImage* back(int slot) const { return backs_[slot]; }
    OVKImage* slotArea(int slot) const { return slotAreas_[slot]; }
    OVKImage* cardArea(int card) const { return cardAreas_[card]; }
    OVKImage* mark(int which) const { return marks_[which]; }
    bool isOpen(int card) const { return open_[card]; }
    int turnCount() const { return turnCount_; }
    bool tapsAllowed() const { return tapsAllowed_; }
    OVKImage* boardBox() const { return boardBox_; }
    OVKImage* boardHome() const { return boardHome_; }
    OVKImage* boardReplay() const { return boardReplay_; }
    engine::Label* boardTitle() const { return boardTitle_; }

protected:
    void buildBackground() override;
    bool buildGame() override;
    /// Lost: everything stops, "Level Failed" shows at once.
    void onTimeUp() override;

private:
    struct Pick {
        int card = -1;
        int slot = -1;
        int tag = 0;
    };

    void buildCards();
    void buildMarks();
    void turnCard(int card, int slot);
    void judgeTurn();
    void turnBack(const Pick& pick, OVKImage* mark);
    void takeAway(const Pick& pick, OVKImage* mark);
    void checkWin();
    void showScoreboardLater(float);

    OVKImage* background_ = nullptr;
    int pairPictures_[kPairs] = {};
    int cardNumbers_[kCards] = {};
    int cardSlot_[kCards] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    OVKImage* faces_[kCards] = {};
    OVKImage* backs_[kCards] = {};
    OVKImage* slotAreas_[kCards] = {};
    OVKImage* cardAreas_[kCards] = {};
    bool open_[kCards] = {};
    OVKImage* marks_[2] = {};

    int turnCount_ = 0;
    Pick first_;
    Pick second_;
    bool tapsAllowed_ = true;

    OVKImage* boardBox_ = nullptr;
    OVKImage* boardHome_ = nullptr;
    OVKImage* boardReplay_ = nullptr;
    engine::Label* boardTitle_ = nullptr;
    // Made at the build, so the win reads no file.
    engine::RefPtr<engine::ParticleSystem> winBurst_;
};
