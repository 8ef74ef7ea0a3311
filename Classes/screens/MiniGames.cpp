/*
 * Builds the mini-game board and opens the game whose button is pressed. build makes one item and
 * one menu for each row of kGameButtons, at the same index in gameItems_ and gameMenus_. A press
 * reaches fun_MiniGameAction, which finds the index from the sender and hands it to startGame; the
 * numbered actions pass a fixed index to the same method.
 */
#include "screens/MiniGames.h"

#include "kit/OVKActionEffects.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "shell/OVKNavigation.h"

namespace {

constexpr const char* kButtonSound = "main_more, shop button.ogg";
constexpr int kShakeEffect = 9;

// A menu holding just the item at `at`, at depth z in the layer.
OVKButton* addButton(engine::Node* parent, OVKButtonImage* item, engine::Vec2 at, int z) {
    // A missing picture gives no menu, so the menu arrays may hold null and users of them must
    // test.
    if (!item) return nullptr;
    OVKButton* menu = OVKButton::btnAdd(item, parent, at.x, at.y);
    parent->reorderChild(menu, z);
    return menu;
}

}  // namespace

// Depths decide what lies on top: background 1, board 2, game buttons 5, home 10.
bool MiniGames::build() {
    demoClass::OVKPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    setKeypadEnabled(true);

    const float gx = gridScaleX(), gy = gridScaleY();
    backgroundItem_ = OVKButtonImage::imageAdd("miniGames_bg.png", "miniGames_bg.png", this,
                                               menu_selector(MiniGames::fun_backgroundAction));
    if (backgroundItem_) backgroundItem_->setScale(gx, gy);
    backgroundMenu_ = addButton(this, backgroundItem_, grid(384, 512), 1);

    board_ = OVKImage::imageAdd("miniGames_board.png");
    if (board_) {
        board_->setPosition(grid(384, 512));
        board_->setScale(gx, gy);
        addChild(board_, 2);
    }

    homeItem_ = OVKButtonImage::imageAdd("settingbtn_home.png", "settingbtn_home.png", this,
                                         menu_selector(MiniGames::fun_homeAction));
    if (homeItem_) homeItem_->setScale(gx, gy);
    homeMenu_ = addButton(this, homeItem_, grid(110, 890), 10);

    for (int i = 0; i < kGames; ++i) {
        const GameButton& game = kGameButtons[i];
        gameItems_[i] = OVKButtonImage::imageAdd(game.file, game.file, this,
                                                 menu_selector(MiniGames::fun_MiniGameAction));
        if (gameItems_[i]) gameItems_[i]->setScale(gx, gy);
        gameMenus_[i] = addButton(this, gameItems_[i], grid(game.position.x, game.position.y), 5);
    }

    enableBackAndTouches();
    return true;
}

// The index is not checked and must lie within 0 to kGames - 1. The menu carries the place on the
// board and the item inside it does the shaking, so both are reset before the shake starts.
void MiniGames::startGame(int index) {
    const GameButton& game = kGameButtons[index];
    OVKSound::playEffect(kButtonSound);
    if (OVKButton* menu = gameMenus_[index]) {
        menu->stopAllActions();
        menu->setPosition(grid(game.position.x, game.position.y));
    }
    if (OVKButtonImage* item = gameItems_[index]) {
        item->stopAllActions();
        OVKActionEffects::OVKEntryAction(item, kShakeEffect);
    }
    if (engine::Scene* scene = makeScene(game.opens)) OVKNavigation::presentView(scene);
    fun_DisableButtons();
}

// Items whose picture is missing are null, so the sender is tested first; otherwise a null sender
// would match one of them. An unknown sender starts nothing.
void MiniGames::fun_MiniGameAction(engine::Ref* sender) {
    for (int i = 0; i < kGames; ++i)
        if (sender && sender == gameItems_[i]) return startGame(i);
}

// The number in the name is one above the index, so the row order of kGameButtons decides which
// game opens.
void MiniGames::fun_MiniGame1Action(engine::Ref*) {
    startGame(0);
}

void MiniGames::fun_MiniGame2Action(engine::Ref*) {
    startGame(1);
}

void MiniGames::fun_MiniGame3Action(engine::Ref*) {
    startGame(2);
}

void MiniGames::fun_MiniGame4Action(engine::Ref*) {
    startGame(3);
}

void MiniGames::fun_MiniGame5Action(engine::Ref*) {
    startGame(4);
}

void MiniGames::fun_MiniGame6Action(engine::Ref*) {
    startGame(5);
}

void MiniGames::fun_MiniGame7Action(engine::Ref*) {
    startGame(6);
}

void MiniGames::fun_MiniGame8Action(engine::Ref*) {
    startGame(7);
}

// Covers gameMenus_ only, so the home menu keeps its touches.
void MiniGames::fun_DisableButtons() {
    for (OVKButton* menu : gameMenus_)
        if (menu) menu->applyTouchEnabled(false);
}

void MiniGames::fun_homeAction(engine::Ref*) {
    OVKSound::playEffect(kButtonSound);
    if (engine::Scene* scene = makeScene(ScreenId::HelloWorld_Main))
        OVKNavigation::presentView(scene);
}

void MiniGames::fun_backgroundAction(engine::Ref*) {}
