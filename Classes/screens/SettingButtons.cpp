/*
 * Provides a layer with a settings button that spins two further buttons into view and away again.
 * Creation builds all three menus at a parked point, and the sound picture is matched to
 * status_sound by a timer just afterwards. Each press flips open, starts the spins and schedules
 * the matching touch switch, cancelling any switch still pending. The layer is also reachable
 * through global pointers, which the destructor clears.
 */
#include "screens/SettingButtons.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKSound.h"
#include "shell/GameState.h"

namespace {

float gridX() {
    return engine::Director::instance().visibleSize().width / 768.0f;
}
float gridY() {
    return engine::Director::instance().visibleSize().height / 1024.0f;
}
// A single factor for pictures that keep their proportions. A visible size of 1536 by 1024 gives 2
// and 1, so the mean is 1.5.
float gridMean() {
    return (gridX() + gridY()) / 2;
}

}  // namespace

// A failed init releases the only reference, which destroys the layer. On success the layer is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
SettingButtons* SettingButtons::create() {
    auto* layer = new SettingButtons();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SettingButtons::init() {
    if (!engine::Layer::init()) return false;
    open = 0;
    fun_setSettings();
    scheduleOnce(schedule_selector(SettingButtons::fun_SoundCheck), 0);
    return true;
}

void SettingButtons::fun_setSettings() {
    const float parkedX = gridX() * kParked, parkedY = gridY() * kParked;
    // Fills the item and menu members through references; when the picture is missing, both are
    // left unchanged.
    auto add = [&](const char* file, engine::SEL_MenuHandler action, float scale, int z,
                   OVKButtonImage*& item, OVKButton*& menu) {
        item = action ? OVKButtonImage::imageAdd(file, file, this, action)
                      : OVKButtonImage::imageAdd(file, file);
        if (!item) return;
        item->setScale(scale);
        menu = OVKButton::btnAdd(item, this, parkedX, parkedY);
        if (menu) reorderChild(menu, z);
    };
    add("settingbtn_setting.png", menu_selector(SettingButtons::settingsPressed), gridMean(), 50,
        settingsItem_, settingsMenu_);
    // The player never reaches these two, so they have no action.
    add("settingbtn_menu.png", nullptr, 0, 47, menuItem_, menuMenu_);
    // Scale 0 keeps this button and the one above out of sight until a spin grows them. The depths
    // 50, 48 and 47 put the settings button on top.
    add("settingbtn_sound-on.png", nullptr, 0, 48, soundItem_, soundMenu_);
    switchMenuTouches(false);
}

// Sets the pressed look as well, so the picture does not flip to the other state under a finger.
void SettingButtons::fun_SoundCheck(float) {
    if (!soundItem_) return;
    const char* file = status_sound == 1 ? "settingbtn_sound-on.png" : "settingbtn_sound-off.png";
    soundItem_->changeNormalImage(file);
    soundItem_->changeSelectedImage(file);
}

// Squashes the item to a thin strip in 0.3 s, then pops it to finalScale in 0.2 s, turning by the
// given degrees in each half. With 180 that makes a full turn. A finalScale of 0 makes the button
// vanish.
void SettingButtons::spin(OVKButtonImage* item, float degrees, float finalScale,
                          float delay) const {
    if (!item) return;
    engine::FiniteTimeAction* flatten =
        engine::Spawn::create({engine::RotateBy::create(0.3f, degrees),
                               engine::ScaleTo::create(0.3f, gridX(), 0.05f * gridY())});
    engine::FiniteTimeAction* pop = engine::Spawn::create(
        {engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, finalScale)),
         engine::JumpBy::create(0.2f, {0, 0}, 10, 3), engine::RotateBy::create(0.2f, degrees)});
    // Sets the angle back to 0 after the turn, so rotations do not add up over many presses.
    engine::FiniteTimeAction* upright =
        engine::CallFuncN::create([](engine::Node* node) { node->setRotation(0); });
    item->runAction(engine::Sequence::create(
        {delay > 0 ? engine::DelayTime::create(delay) : nullptr, flatten, pop, upright}));
}

void SettingButtons::fun_SettingAction() {
    OVKSound::playEffect("main_more, shop button.ogg");
    for (OVKButton* menu : {settingsMenu_, soundMenu_, menuMenu_})
        if (menu) menu->stopAllActions();
    // Drops both pending switches, so closing within a second of opening cannot have the touches
    // come on afterwards.
    unschedule(schedule_selector(SettingButtons::fun_MenusTouchOn));
    unschedule(schedule_selector(SettingButtons::fun_MenusTouchOff));
    const float scale = gridMean();
    if (open == 0) {
        open = 1;
        spin(settingsItem_, 180, scale, 0);
        spin(soundItem_, 180, scale, 0.2f);
        spin(menuItem_, 180, scale, 0.3f);
        // The slowest spin ends at 0.3 + 0.3 + 0.2 = 0.8 s, so the touches come on once all
        // buttons are in place.
        scheduleOnce(schedule_selector(SettingButtons::fun_MenusTouchOn), 1.0f);
    } else {
        open = 0;
        spin(settingsItem_, -180, scale, 0);
        spin(soundItem_, -180, 0, 0.2f);
        spin(menuItem_, -180, 0, 0.3f);
        // Closing uses no delay, so the touches go off while the buttons are still shrinking.
        scheduleOnce(schedule_selector(SettingButtons::fun_MenusTouchOff), 0);
    }
}

void SettingButtons::settingsPressed(engine::Ref*) {
    fun_SettingAction();
}

void SettingButtons::fun_MenusTouchOn(float) {
    switchMenuTouches(true);
}
void SettingButtons::fun_MenusTouchOff(float) {
    switchMenuTouches(false);
}

// The settings menu is left out on purpose of the list: it has to stay live to open and close the
// others.
void SettingButtons::switchMenuTouches(bool on) {
    for (OVKButton* menu : {soundMenu_, menuMenu_})
        if (menu) menu->applyTouchEnabled(on);
}

SettingButtons::~SettingButtons() {
    // Clears just the globals that point to this layer, so none is left dangling and those holding
    // another layer keep it.
    for (SettingButtons** global : {&setting, &setting1, &setting2, &setting3, &setting4})
        if (*global == this) *global = nullptr;
}
