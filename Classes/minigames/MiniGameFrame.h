#pragma once

#include <string_view>

#include "engine/core/Selectors.h"
#include "engine/core/Types.h"
#include "minigames/MiniGameTraits.h"
#include "shell/ScreenFactory.h"

namespace engine {
class Label;
class Layer;
class Node;
class Ref;
}  // namespace engine
class OVKButton;
class OVKButtonImage;
class OVKImage;

/// The pieces every mini-game shares, built into the game's layer as its traits say: help
/// screen with Play button, top panel, countdown, score display, home button and the end
/// board with the best-score rule. All nodes are children of the game layer (so their z
/// orders mix with the game's own); the pointers here do not own them and are null where a
/// piece is switched off or its file is missing.
/// `MiniGameScreen` drives it in the standard order; games that use only some pieces call
/// the build functions they need.
class MiniGameFrame {
public:
    /// The seven board nodes, in the order they are made.
    enum BoardNode {
        kBoardBox,
        kBoardHome,
        kBoardReplay,
        kBoardScoreCaption,
        kBoardBestCaption,
        kBoardScoreValue,
        kBoardBestValue,
        kBoardNodeCount
    };

    static constexpr int kSeconds = 60;
    static constexpr const char* kTapSound = "physical_Tap.ogg";

    /// Where the nodes go, the game's values, the game to replay and who answers the Play
    /// and home items (member functions of `target` taking the sender).
    void attach(engine::Layer* layer, const MiniGameTraits& traits, ScreenId game,
                engine::Ref* target, engine::SEL_MenuHandler playAction,
                engine::SEL_MenuHandler homeAction);
    const MiniGameTraits& traits() const { return *traits_; }

    /// The full-screen help picture in its own menu, at the window centre.
    void buildTutorial();
    /// "WISDOM_Button_Panel.png" at (384, 920).
    void buildTopPanel();
    /// The Play item calling the play action, with its "Play" label as a child.
    void buildPlayButton();
    /// The help lines; prompts pulse as their traits say.
    void buildHelpLabels();
    /// Countdown display at 60 seconds.
    void buildTimer();
    /// Score box, "Score" caption and the number at 0.
    void buildScore();
    /// The home button, waiting for `startGame` as the traits say.
    void buildHomeButton();

    /// The seven board nodes at scale 0, every x moved by `shiftX` points (a scrolled view).
    void createScoreboard(float shiftX = 0);
    /// The board nodes grow to s in 0.3 s.
    void showScoreboard();

    /// The frame's part of `Start_Game`: the tap sound on the first start since the main
    /// menu, the help flag set, the home button on, the help screen away. Returns whether
    /// the sound played.
    bool startGame();

    /// One countdown tick. True when the time was already up (the game ends); otherwise the
    /// seconds go down, and from 9 the display turns "0:0", red and pulsing.
    bool tick();
    int remainingSeconds() const { return remaining_; }
    void setRemainingSeconds(int seconds);

    int score() const { return score_; }
    /// Sets the score and shows it ("%d").
    void setScore(int score);
    void addScore(int points) { setScore(score_ + points); }

    /// The best-score rule on the traits' key: a score at least the stored best is written
    /// and flushed; the board shows score and best. Returns the best (the score without a
    /// key).
    int applyBestScore();
    /// The rule alone: reads `key`; if `score` is at least that, writes and flushes it and
    /// reads it again. Returns the best.
    static int bestScoreRule(std::string_view key, int score);

    /// The board's two images: home leads to the main menu, replay to a new scene of the
    /// game (skipping help, since the flag is set). A board still at scale 0 cannot be hit.
    /// True when one was hit.
    bool boardTouch(engine::Vec2 point);
    /// The same rule for a game that builds its own board, on its home and replay images.
    bool boardTouch(engine::Vec2 point, const engine::Node* home, const engine::Node* replay);
    /// The home button's action: tap sound, then the mini-game menu.
    void goHome();

    bool isGameOver() const { return gameOver_; }
    void setGameOver(bool over) { gameOver_ = over; }

    // The pieces (children of the game layer; null when switched off or missing).
    OVKButton* tutorialMenu() const { return tutorialMenu_; }
    OVKButtonImage* tutorialItem() const { return tutorialItem_; }
    OVKButton* playMenu() const { return playMenu_; }
    OVKButtonImage* playItem() const { return playItem_; }
    engine::Label* playLabel() const { return playLabel_; }
    engine::Label* helpLabel(int i) const { return helpLabels_[i]; }
    OVKImage* topPanel() const { return topPanel_; }
    OVKImage* timerBackground() const { return timerBackground_; }
    engine::Label* zeroLabel() const { return zeroLabel_; }
    engine::Label* secondsLabel() const { return secondsLabel_; }
    OVKImage* scoreBackground() const { return scoreBackground_; }
    engine::Label* scoreCaption() const { return scoreCaption_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }
    OVKButton* homeMenu() const { return homeMenu_; }
    OVKButtonImage* homeItem() const { return homeItem_; }
    engine::Node* boardNode(BoardNode which) const { return board_[which]; }

private:
    static float sx();
    static float sy();
    static float s() { return (sx() + sy()) / 2; }
    static engine::Vec2 grid(engine::Vec2 design);
    OVKImage* addImage(const char* file, engine::Vec2 design, int z);
    engine::Label* addLabel(const char* text, const char* font, float size, engine::Vec2 at, int z);
    static void showNumber(engine::Label* label, int value);

    engine::Layer* layer_ = nullptr;
    const MiniGameTraits* traits_ = nullptr;
    ScreenId game_ = ScreenId::HelloWorld;
    engine::Ref* target_ = nullptr;
    engine::SEL_MenuHandler playAction_ = nullptr;
    engine::SEL_MenuHandler homeAction_ = nullptr;

    OVKButtonImage* tutorialItem_ = nullptr;
    OVKButton* tutorialMenu_ = nullptr;
    OVKImage* topPanel_ = nullptr;
    OVKButtonImage* playItem_ = nullptr;
    OVKButton* playMenu_ = nullptr;
    engine::Label* playLabel_ = nullptr;
    engine::Label* helpLabels_[2] = {};
    OVKImage* timerBackground_ = nullptr;
    engine::Label* zeroLabel_ = nullptr;
    engine::Label* secondsLabel_ = nullptr;
    int remaining_ = kSeconds;
    bool pulsing_ = false;
    OVKImage* scoreBackground_ = nullptr;
    engine::Label* scoreCaption_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    int score_ = 0;
    OVKButtonImage* homeItem_ = nullptr;
    OVKButton* homeMenu_ = nullptr;
    engine::Node* board_[kBoardNodeCount] = {};
    bool gameOver_ = false;
};
