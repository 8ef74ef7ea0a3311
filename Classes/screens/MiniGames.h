#pragma once

#include <iterator>

#include "engine/core/Types.h"
#include "shell/OVKScreen.h"

class OVKButton;
class OVKButtonImage;
class OVKImage;

/// The mini-game menu: a board of game buttons and a home button. A pressed game button
/// locks the others while the scene changes; home stays live.
class MiniGames : public OVKScreen<MiniGames, ScreenId::MiniGames> {
public:
    /// One button of the board: its picture, its place (design units) and the game it opens.
    struct GameButton {
        const char* file;
        engine::Vec2 position;
        ScreenId opens;
    };
    /// The board's buttons; a new game on the board is one row here.
    static constexpr GameButton kGameButtons[] = {
        {"miniGames_1.png", {182, 714}, ScreenId::HelloWorld},
        {"miniGames_2.png", {374, 714}, ScreenId::SwapCard},
        {"miniGames_3.png", {566, 714}, ScreenId::Phase4_Fishing},
        {"miniGames_4.png", {182, 464}, ScreenId::FlappyFruit},
        {"miniGames_5.png", {374, 464}, ScreenId::Teddy_Attack},
        {"miniGames_6.png", {566, 464}, ScreenId::GameLayer},
        {"miniGames_7.png", {282, 238}, ScreenId::SortTheTool},
        {"miniGames_8.png", {481, 238}, ScreenId::OddBooOut},
    };
    static constexpr int kGames = int(std::size(kGameButtons));

    /// The game buttons' action: starts the game of the button pressed (the sender).
    void fun_MiniGameAction(engine::Ref* sender);
    /// The first eight buttons' actions by number.
    void fun_MiniGame1Action(engine::Ref* sender);
    void fun_MiniGame2Action(engine::Ref* sender);
    void fun_MiniGame3Action(engine::Ref* sender);
    void fun_MiniGame4Action(engine::Ref* sender);
    void fun_MiniGame5Action(engine::Ref* sender);
    void fun_MiniGame6Action(engine::Ref* sender);
    void fun_MiniGame7Action(engine::Ref* sender);
    void fun_MiniGame8Action(engine::Ref* sender);
    /// Switches off the touches of the game menus.
    void fun_DisableButtons();
    /// Back to the main menu.
    void fun_homeAction(engine::Ref* sender);
    /// Taps that hit no button land here and do nothing.
    void fun_backgroundAction(engine::Ref* sender);

    // The pieces, for tests; children of the layer, null when their file is missing.
    OVKButtonImage* gameItem(int i) const { return gameItems_[i]; }
    OVKButton* gameMenu(int i) const { return gameMenus_[i]; }
    OVKButton* homeMenu() const { return homeMenu_; }
    OVKButton* backgroundMenu() const { return backgroundMenu_; }

protected:
    bool build() override;

private:
    /// Game button `index` (0-based): sound, back to its place, a shake, the game at once.
    void startGame(int index);

    OVKButtonImage* backgroundItem_ = nullptr;
    OVKButton* backgroundMenu_ = nullptr;
    OVKImage* board_ = nullptr;
    OVKButtonImage* homeItem_ = nullptr;
    OVKButton* homeMenu_ = nullptr;
    OVKButtonImage* gameItems_[kGames] = {};
    OVKButton* gameMenus_[kGames] = {};
};
