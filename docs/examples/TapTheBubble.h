#pragma once

// The how-to's example mini-game (docs/CONTRIBUTING.md, "Add a mini-game"): copy these two
// files into Classes/minigames/ under your game's name and follow the how-to's steps. It is
// built into the game and tested like the shipped games, but has no button on the menu.

#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTraits.h"
#include "shell/GameState.h"

class OVKImage;

/// The frame's values for this game. A shipped game keeps its row in
/// Classes/minigames/MiniGameTable.h with the others.
inline constexpr MiniGameTraits kTapTheBubbleFrame{
    .helpOnce = helpFlag(ScreenId::TapTheBubble),  // help screen until Play is pressed once
    .tutorialPicture = "Tutorial_blackpart.png",
    .tutorialZ = 25,
    .playAt = {384, 160},
    .playZ = 25,
    .playLabelSize = 55,
    .playLabelColor = {255, 255, 255},
    .helpLabels = {{"Tap the bubble!", 55, {255, 255, 255}, {384, 760}, 100, false, false},
                   {nullptr, 0, {255, 255, 255}, {0, 0}, 0, false, false}},
    .hasPanel = true,
    .panelZ = 5,  // the score box and number are at z 5: a higher panel would hide them
    .hasTimer = true,
    .timerZ = 20,
    .zeroPoint = {153, 940},
    .hasScore = true,
    .scoreLabelSize = 55,
    .scoreLabelAt = {640, 910},
    .homeAt = {100, 846},
    .homeZ = 50,
    .homeStart = MiniGameTraits::HomeStart::TouchesOff,
    .board = MiniGameTraits::BoardBuild::AtSceneBuild,
    .bestKey = "Best_TapTheBubble",
    .endSound = "level complete.ogg",
    .replayHasTransition = false,
    .replayTransition = OVKTransition::CrossFade,
    .replayDuration = 0,
};

/// Tap the bubble: one bubble waits somewhere on the sky; each tap on it scores a point and
/// sends it somewhere else, until the 60-second countdown runs out and the board shows the
/// score and the best.
class TapTheBubble
    : public MiniGameScreen<TapTheBubble, ScreenId::TapTheBubble, kTapTheBubbleFrame> {
public:
    static constexpr const char* kPopSound = "Jelly.ogg";
    static constexpr int kBubbleZ = 10;

    /// The board while the game is over; otherwise a tap on the bubble scores.
    void touchesBegan(const engine::TouchSet& touches) override;

    // For tests (the node is the layer's; null when its picture is missing).
    OVKImage* bubble() const { return bubble_; }
    int score() const { return frame_.score(); }

protected:
    void buildBackground() override;
    bool buildGame() override;
    /// The bubble shows and the countdown starts.
    void onStartGame() override;
    /// The bubble goes, then the frame's standard end.
    void onTimeUp() override;

private:
    /// Puts the bubble at a random place on the sky, clear of the top panel.
    void moveBubble();

    OVKImage* bubble_ = nullptr;
    bool playing_ = false;
};
