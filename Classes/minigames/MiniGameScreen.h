#pragma once

#include "kit/OVKSound.h"
#include "kit/OVKTimer.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameTraits.h"
#include "shell/OVKScreen.h"

/// A mini-game screen inside the shared frame. A game derives as
///   class SortTheTool : public MiniGameScreen<SortTheTool, ScreenId::SortTheTool,
///                                             kSortTheToolFrame>
/// and adds only its own rules through the hooks: `buildBackground`, `buildGame` (its
/// content), `onStartGame` (what its `Start_Game` does beyond the frame's part),
/// `onTimeUp` and its touch handlers. The frame members keep the names the games share:
/// `Start_Game`, `Timer`, `CreateScoreboard`, `ShowScoreboard`, `fun_HomeAction`.
template <class T, ScreenId Id, const MiniGameTraits& Traits>
class MiniGameScreen : public OVKScreen<T, Id> {
public:
    /// The Play item's action, also called at the end of the build when the help flag is 1:
    /// the frame's part (sound, flag, home button, help away), then the game's.
    virtual void Start_Game() {
        frame_.startGame();
        onStartGame();
    }
    /// Countdown tick (scheduled by the game every 1.0 s where it has the timer).
    void Timer(float) {
        if (frame_.tick()) onTimeUp();
    }
    virtual void CreateScoreboard() { frame_.createScoreboard(); }
    virtual void ShowScoreboard() { frame_.showScoreboard(); }
    /// The home button: tap sound, the mini-game menu.
    void fun_HomeAction(engine::Ref*) { frame_.goHome(); }

    /// While the game is over only the board's two images answer.
    void touchesBegan(const engine::TouchSet& touches) override {
        rememberLayerTouch(touches);
        if (frame_.isGameOver()) frame_.boardTouch(this->touchPoint);
    }
    void touchesMoved(const engine::TouchSet& touches) override { rememberLayerTouch(touches); }
    void touchesEnded(const engine::TouchSet& touches) override { rememberLayerTouch(touches); }
    /// A touch the system took (a call, a pulled-down notification) lets go of whatever it
    /// held as a lifted finger does: the game's own end rule runs.
    void touchesCancelled(const engine::TouchSet& touches) override { this->touchesEnded(touches); }

    const MiniGameFrame& frame() const { return frame_; }

protected:
    /// The frame's build order, with the game's content in the middle.
    bool build() override {
        demoClass::OVKPromotion_ShowHomeScreenPopup(false);
        this->enableBackAndTouches();
        frame_.attach(this, Traits, Id, this, menu_selector(MiniGameScreen::playPressed),
                      menu_selector(MiniGameScreen::fun_HomeAction));
        buildBackground();
        frame_.buildTutorial();
        frame_.buildTopPanel();
        frame_.buildPlayButton();
        frame_.buildHelpLabels();
        frame_.buildTimer();
        frame_.buildScore();
        if (!buildGame()) return false;
        frame_.buildHomeButton();
        if (Traits.board == MiniGameTraits::BoardBuild::AtSceneBuild) CreateScoreboard();
        if (Traits.helpOnce && *Traits.helpOnce == 1) Start_Game();
        return true;
    }

    /// The background, before the help screen.
    virtual void buildBackground() {}
    /// The game's own content; false fails the build.
    virtual bool buildGame() { return true; }
    /// The game's part of `Start_Game`.
    virtual void onStartGame() {}
    /// The countdown found no time left.
    virtual void onTimeUp() { endGame(); }

    /// Schedules `Timer` every 1.0 s.
    void startTimer() {
        OVKTimer::OVKSchedule(this, schedule_selector(MiniGameScreen::Timer), 1.0f);
    }

    /// The common end: timers and update off, the board in, the end sound, the best-score
    /// rule, the game-over flag.
    void endGame() {
        this->unscheduleAllSelectors();
        ShowScoreboard();
        if constexpr (Traits.endSound != nullptr) OVKSound::playEffect(Traits.endSound);
        frame_.applyBestScore();
        frame_.setGameOver(true);
    }

    /// The touch point in the layer's own space: where its nodes are, also in a scene
    /// squeezed for the banner or a view that scrolls.
    void rememberLayerTouch(const engine::TouchSet& touches) {
        if (!touches.empty())
            this->touchPoint = this->convertToNodeSpace(touches.front()->getLocation());
    }

    MiniGameFrame frame_;

private:
    void playPressed(engine::Ref*) { Start_Game(); }
};
