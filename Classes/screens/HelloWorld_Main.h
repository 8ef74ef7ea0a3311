#pragma once

#include "engine/core/Types.h"
#include "shell/OVKScreen.h"

namespace engine {
class Layer;
}
class OVKButton;
class OVKButtonImage;
class OVKImage;

/// The main menu: the animated title with its tools, the play and mini-games signs, the
/// hidden sound switch area and the settings panel (settings, sound, share). Its tap areas
/// answer only from 4 s after the build; the panel works at once.
class HelloWorld_Main : public OVKScreen<HelloWorld_Main, ScreenId::HelloWorld_Main> {
public:
    /// Tags of the panel buttons; `ActionOnSettingPanel` dispatches on them.
    static constexpr int kSettingsTag = 1000;
    static constexpr int kSoundTag = 1002;
    static constexpr int kShareTag = 1003;

    /// The tap areas, the title and nothing else; the panel is a menu of its own.
    void touchesBegan(const engine::TouchSet& touches) override;

    /// Builds the settings panel: three buttons stacked under the settings button.
    void create_SettingPanel();
    /// The action of every panel button, by its tag.
    void ActionOnSettingPanel(engine::Ref* sender);
    /// The sound and share buttons take taps again (also the timer of a pending enabling).
    void EnabledPanel(float dt = 0);
    void DisabledPanel();
    /// Shows or hides all three panel buttons.
    void ShowSettingPanel();
    void HideSettingPanel();

    /// Timed steps of the build, the taps and the share.
    void fun_touchOn(float dt);
    void TouchEnable(float dt);
    void fun_TitleOn(float dt);
    void fun_LoadSound(float dt);
    void fun_FirstSound(float dt);
    void fun_button_randomEffect(float dt);
    void fun_playAction(float dt);
    void More_delay(float dt);

    // The pieces, for tests and the share picture; children of the layer, null when their
    // file is missing.
    OVKImage* titleSprite() const { return title_; }
    engine::Layer* titleLayer() const { return titleLayer_; }
    OVKImage* playSign() const { return playSign_; }
    OVKImage* soundIcon() const { return soundIcon_; }
    OVKImage* miniGamesSign() const { return miniGamesSign_; }
    OVKImage* tool(int index) const { return tools_[index]; }
    OVKButtonImage* settingsButton() const { return settingsButton_; }
    OVKButtonImage* soundButton() const { return soundButton_; }
    OVKButtonImage* shareButton() const { return shareButton_; }
    OVKButton* panelMenu() const { return panelMenu_; }
    bool isPanelOpen() const { return panelOpen_ == 1; }
    bool isTitleAllowed() const { return titleAllowed_ == 1; }

protected:
    bool build() override;

private:
    void buildTitle();
    /// Stops the panel's last button sound and starts "other button.mp3" in its place.
    void restartButtonSound();
    void showSoundButtonState(bool on);
    /// Renders the running scene without the signs and panel buttons into the share file;
    /// false when it was not saved (an earlier picture is then left as it was).
    bool saveSharePicture();

    int titleAllowed_ = 1;
    OVKImage* background_ = nullptr;
    engine::Layer* titleLayer_ = nullptr;
    OVKImage* title_ = nullptr;
    OVKImage* tools_[4] = {};
    OVKImage* playSign_ = nullptr;
    OVKImage* soundIcon_ = nullptr;
    OVKImage* miniGamesSign_ = nullptr;
    OVKImage* playArea_ = nullptr;
    OVKImage* soundArea_ = nullptr;
    OVKImage* miniGamesArea_ = nullptr;
    unsigned buttonSound_ = 0;
    int panelOpen_ = 0;
    OVKButtonImage* settingsButton_ = nullptr;
    OVKButtonImage* soundButton_ = nullptr;
    OVKButtonImage* shareButton_ = nullptr;
    OVKButton* panelMenu_ = nullptr;
};
