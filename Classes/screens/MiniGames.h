#pragma once

#include "engine/core/Types.h"
#include "shell/OVKScreen.h"

class OVKButton;
class OVKButtonImage;
class OVKImage;

/// The mini-game menu: a board of eight game buttons and a home button. A pressed game
/// button locks the other seven while the scene changes; home stays live.
class MiniGames : public OVKScreen<MiniGames, ScreenId::MiniGames> {
public:
    static constexpr int kGames = 8;

    /// The game buttons' actions.
    void fun_MiniGame1Action(engine::Ref* sender);
    void fun_MiniGame2Action(engine::Ref* sender);
    void fun_MiniGame3Action(engine::Ref* sender);
    void fun_MiniGame4Action(engine::Ref* sender);
    void fun_MiniGame5Action(engine::Ref* sender);
    void fun_MiniGame6Action(engine::Ref* sender);
    void fun_MiniGame7Action(engine::Ref* sender);
    void fun_MiniGame8Action(engine::Ref* sender);
    /// Switches off the touches of the eight game menus.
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
