#pragma once

#include "engine/core/Layer.h"

class OVKButton;
class OVKButtonImage;

/// The settings overlay every examination scene adds (tag 700, z 500): a settings button that
/// folds a sound and a menu button out and in. All three stay at a point far outside the
/// screen, so the player never sees or touches them; what a scene uses is the toggle,
/// `fun_SettingAction`, which plays the button sound when its treatment is complete.
/// Owned by the scene that adds it; its touches stay off.
class SettingButtons : public engine::Layer {
public:
    /// A new overlay, built (autoreleased); null when the build failed.
    static SettingButtons* create();
    bool init() override;
    const char* className() const override { return "SettingButtons"; }

    /// Plays the button sound and folds the buttons out (closed) or in (open).
    void fun_SettingAction();
    /// Creates the three items and their menus.
    void fun_setSettings();
    /// Gives the sound item the picture of the current sound switch.
    void fun_SoundCheck(float dt = 0);

    /// 1 while folded out, 0 while folded in.
    int isOpen() const { return open; }
    OVKButtonImage* settingsItem() const { return settingsItem_; }
    OVKButtonImage* soundItem() const { return soundItem_; }
    OVKButtonImage* menuItem() const { return menuItem_; }
    OVKButton* settingsMenu() const { return settingsMenu_; }
    OVKButton* soundMenu() const { return soundMenu_; }
    OVKButton* menuMenu() const { return menuMenu_; }

    /// Where all three menus sit, in design units.
    static constexpr float kParked = 100000000;

protected:
    SettingButtons() = default;
    /// Clears the scene's global that still points here, so it never dangles.
    ~SettingButtons() override;

private:
    /// Turns the item while squashing it flat, then pops it to `finalScale` with a hop.
    void spin(OVKButtonImage* item, float degrees, float finalScale, float delay) const;
    void settingsPressed(engine::Ref* sender);
    void fun_MenusTouchOn(float dt);
    void fun_MenusTouchOff(float dt);
    void switchMenuTouches(bool on);

    OVKButtonImage* settingsItem_ = nullptr;
    OVKButtonImage* soundItem_ = nullptr;
    OVKButtonImage* menuItem_ = nullptr;
    OVKButton* settingsMenu_ = nullptr;
    OVKButton* soundMenu_ = nullptr;
    OVKButton* menuMenu_ = nullptr;
    int open = 0;
};
