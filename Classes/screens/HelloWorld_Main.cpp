/*
 * Builds the main menu and answers its taps. build places the pictures with timed entrances, keeps
 * touches off and schedules the later steps, of which fun_touchOn moves the invisible tap areas
 * into place. From then on input takes two ways: touchesBegan tests the areas and the title, while
 * the panel buttons call ActionOnSettingPanel, which chooses by tag. Both ways switch the global
 * status_sound. Work that has to wait, such as a scene change or enabling the panel, runs through
 * timers on this object.
 */
#include "screens/HelloWorld_Main.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Layer.h"
#include "engine/core/Random.h"
#include "engine/nodes/RenderTexture.h"
#include "kit/OVKActionEffects.h"
#include "kit/OVKArray.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "kit/OVKMemoryManagement.h"
#include "kit/OVKSound.h"
#include "kit/OVKTimer.h"
#include "shell/GameState.h"
#include "shell/OVKNavigation.h"

namespace {

constexpr int kShakeEffect = 9;
constexpr const char* kButtonSound = "other button.mp3";
constexpr const char* kMoreSound = "main_more, shop button.ogg";
constexpr const char* kTitleJingle = "pelvaro.ogg";
// The icon pair is for soundIcon_ and the button pair for the panel's soundButton_; both are
// chosen by status_sound.
constexpr const char* kSoundOnIcon = "MAin_sound-on.png";
constexpr const char* kSoundOffIcon = "MAin_sound-off.png";
constexpr const char* kSoundOnButton = "settingbtn_sound-on.png";
constexpr const char* kSoundOffButton = "settingbtn_sound-off.png";

// Where the tap areas wait until touches come on, and where the sound icon lives.
constexpr engine::Vec2 kAreaParked{1000000, 1000000};
constexpr engine::Vec2 kIconParked{100000000, 100000000};

// The tools pop in one after another around the title, in this order.
struct ToolPlacement {
    // Also the slot in tools_, which has four places, so values must stay within 0 to 3 without
    // repeats. Rows are sorted by delay, not by index: slot 2 is filled second.
    int index;  // MAin_tool-(index + 1).png
    const char* file;
    engine::Vec2 position;
    float delay;
    // True anchors the tool at its bottom middle, so it grows upward from its position while
    // scaling up from 0.
    bool bottomAnchor;
};
constexpr ToolPlacement kTools[] = {
    {0, "MAin_tool-1.png", {600, 828}, 1.5f, false},
    {2, "MAin_tool-3.png", {114, 888}, 1.6f, false},
    {3, "MAin_tool-4.png", {524, 653}, 1.7f, false},
    {1, "MAin_tool-2.png", {111, 789}, 1.8f, true},
};

// Panel buttons rest under the settings button; the menu lifts them to (90, 970).
constexpr engine::Vec2 kPanelButtonHome{90, 700};
constexpr engine::Vec2 kPanelMenuPosition{0, 270};
// Factors on top of the grid scale: with gx = 0.5 a panel button gets an x scale of 0.4.
constexpr float kPanelScaleX = 0.8f, kPanelScaleY = 0.6f;
constexpr float kPanelGap = 15;
// The unfold lasts as long as the wait before enabling below, so the buttons start to answer as
// they reach their places. Change the two together.
constexpr float kPanelUnfold = 1.0f;
constexpr float kPanelEnableAfterOpen = 1.0f;
constexpr float kShareLock = 2.0f;

// The result is null when the picture could not be made, and nothing is added then; callers test
// it before further set-up.
OVKImage* addImage(engine::Node* parent, const char* file, engine::Vec2 position, int z) {
    OVKImage* image = OVKImage::imageAdd(file);
    if (!image) return nullptr;
    image->setPosition(position);
    parent->addChild(image, z);
    return image;
}

// The point must be in the coordinate space of the node's parent, since that is the space of the
// bounding box. A null node counts as not hit, so an area without its picture is skipped.
bool hits(const engine::Node* node, engine::Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

// When no scene can be made for the id, the current screen simply stays.
void present(ScreenId id) {
    if (engine::Scene* scene = makeScene(id)) OVKNavigation::presentView(scene);
}

}  // namespace

// The entrances follow one another, in seconds: the title lands at 0.5 and settles by 1.2, the
// tools pop between 1.5 and 2.3, the play sign opens from 2.5 to 3.0 and the mini-games sign from
// 3.3 to 3.8. fun_touchOn comes at 4.0, so a longer delay here may need a later touch start too.
bool HelloWorld_Main::build() {
    demoClass::OVKPromotion_ShowMoreButton();
    demoClass::OVKPromotion_ShowHomeScreenPopup(true);
    setKeypadEnabled(true);

    resetHelpFlags();
    titleAllowed_ = 1;

    const float gx = gridScaleX(), gy = gridScaleY();
    background_ = addImage(this, "MAin_bg.png", grid(384, 512), 1);
    if (background_) background_->setScale(gx, gy);

    buildTitle();

    // The signs drop open from their top edge: full width, no height until their delay.
    playSign_ = addImage(this, "MAin_play.png", grid(365, 653), 4);
    if (playSign_) {
        playSign_->setAnchorPoint({0.5f, 1.0f});
        playSign_->setScale(gx, 0);
        playSign_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(2.5f),
             engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, gx, gy))}));
    }
    // Starts with the "on" picture whatever the switch says; fun_LoadSound puts in the right one
    // through its zero-delay timer.
    soundIcon_ = addImage(this, kSoundOnIcon, grid(kIconParked.x, kIconParked.y), 4);
    if (soundIcon_) {
        soundIcon_->setAnchorPoint({1.0f, 1.0f});
        soundIcon_->setScale(gx, 0);
    }
    miniGamesSign_ = addImage(this, "mini-game.png", grid(-20, 430), 4);
    if (miniGamesSign_) {
        miniGamesSign_->setAnchorPoint({0.0f, 1.0f});
        miniGamesSign_->setScale(gx, 0);
        miniGamesSign_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(3.3f),
             engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, gx, gy))}));
    }

    // Only the bounding boxes of the areas count; they stay parked until touches come on.
    OVKImage** areas[] = {&playArea_, &soundArea_, &miniGamesArea_};
    // Same order as the pointers above: entry i is the picture of area i.
    const char* areaFiles[] = {"MAin_play_Touch.png", "MAin_sound-off_Touch.png",
                               "MAin_more_Touch.png"};
    for (int i = 0; i < 3; ++i) {
        *areas[i] = addImage(this, areaFiles[i], grid(kAreaParked.x, kAreaParked.y), 4);
        if (*areas[i]) {
            (*areas[i])->setScale(gx, gy);
            (*areas[i])->setVisible(false);
        }
    }

    // The only repeating timer of the four; the others run once.
    OVKTimer::OVKSchedule(this, schedule_selector(HelloWorld_Main::fun_button_randomEffect), 3.5f);
    OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::fun_touchOn), 4.0f);
    OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::fun_LoadSound), 0);
    OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::fun_FirstSound), 0.3f);

    setTouchMode(TouchMode::AllAtOnce);
    // Keeps touchesBegan quiet during the entrances. The settings panel is a menu with its own
    // callbacks and does not pass through there.
    setTouchEnabled(false);

    create_SettingPanel();
    return true;
}

// The title and tools get a layer of their own, so that touchesBegan can shake them together by
// moving just that layer, without disturbing the actions running on each picture.
void HelloWorld_Main::buildTitle() {
    const float gx = gridScaleX(), gy = gridScaleY();
    titleLayer_ = engine::Layer::create();
    addChild(titleLayer_, 5);

    title_ = addImage(titleLayer_, "MAin_pelvaro.png", grid(384, 1200), 2);
    if (title_) {
        title_->setScale(0.85f * gx, 0.85f * gy);
        // Drops from above in 0.5 s, hops three times on the spot while tilting, then straightens.
        // The spawn lasts as long as its longest part, 0.5 s, so the whole takes 0.5 + 0.5 + 0.2 =
        // 1.2 s. The hop height is a length, not a grid position, so it is scaled by gy.
        title_->runAction(engine::Sequence::create({
            engine::MoveTo::create(0.5f, grid(384, 743)),
            engine::Spawn::create({engine::JumpBy::create(0.5f, {0, 0}, 50 * gy, 3),
                                   engine::RotateTo::create(0.2f, -10)}),
            engine::RotateTo::create(0.2f, 0),
        }));
    }

    for (const ToolPlacement& tool : kTools) {
        OVKImage* image =
            addImage(titleLayer_, tool.file, grid(tool.position.x, tool.position.y), 3);
        // Stored even when null, so that tool(index) shows a missing picture as null.
        tools_[tool.index] = image;
        if (!image) continue;
        if (tool.bottomAnchor) image->setAnchorPoint({0.5f, 0.0f});
        image->setScale(0);
        image->runAction(engine::Sequence::create(
            {engine::DelayTime::create(tool.delay), engine::ScaleTo::create(0.5f, gx, gy)}));
    }
}

// Only the first touch of the set counts. The areas are tested before the title and each hit
// returns, so a tap where an area and the title overlap goes to the area alone.
void HelloWorld_Main::touchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    const engine::Vec2 world = touches.front()->getLocation();
    // Through the scene's transform, so a scene squeezed for the banner hits what it shows.
    touchPoint = convertToNodeSpace(world);

    if (hits(playArea_, touchPoint)) {
        // A shake may still be running from an earlier tap or from the random effect. Stopping it
        // and restoring the position gives the new shake a fixed starting point.
        if (playSign_) {
            playSign_->stopAllActions();
            playSign_->setPosition(grid(357, 653));
        }
        OVKSound::playEffect("main_play button.ogg");
        OVKActionEffects::OVKEntryAction(playSign_, kShakeEffect);
        // Leaves 0.2 s for the sound and shake before fun_playAction changes the screen; the
        // mini-games sign below changes it at once.
        OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::fun_playAction), 0.2f);
        return;
    }

    if (hits(soundArea_, touchPoint)) {
        if (soundIcon_) {
            soundIcon_->stopAllActions();
            soundIcon_->setPosition(grid(820, 630));
        }
        OVKActionEffects::OVKEntryAction(soundIcon_, kShakeEffect);
        // Besides the volumes, this switch pauses and resumes the music, which the panel's sound
        // button does not do.
        if (status_sound == 1) {
            if (soundIcon_) soundIcon_->imageChange(kSoundOffIcon);
            OVKSound::pauseMusic();
            OVKSound::applyEffectsVolume(0);
            OVKSound::applyMusicVolume(0);
            status_sound = 0;
        } else {
            OVKSound::playEffect(kMoreSound);
            if (soundIcon_) soundIcon_->imageChange(kSoundOnIcon);
            OVKSound::resumeMusic();
            OVKSound::applyEffectsVolume(1.0f);
            OVKSound::applyMusicVolume(0.1f);
            status_sound = 1;
        }
        return;
    }

    if (hits(miniGamesArea_, touchPoint)) {
        demoClass::OVKPromotion_HideMoreButton();
        if (miniGamesSign_) {
            miniGamesSign_->stopAllActions();
            miniGamesSign_->setPosition(grid(-50, 430));
        }
        OVKSound::playEffect(kMoreSound);
        OVKActionEffects::OVKEntryAction(miniGamesSign_, kShakeEffect);
        present(ScreenId::MiniGames);
        return;
    }

    // The title is a child of titleLayer_, not of this layer, so the touch is converted to that
    // layer's space. Using touchPoint would be wrong while the layer is shifted by its shake.
    if (titleAllowed_ == 1 && title_ && titleLayer_ &&
        hits(title_, titleLayer_->convertToNodeSpace(world))) {
        titleAllowed_ = 0;
        OVKSound::playEffect(kTitleJingle);
        titleLayer_->stopAllActions();
        // Each round shifts the layer aside and back in 0.05 + 0.05 s, so three rounds take 0.3 s.
        // Starting from zero keeps an interrupted shake from leaving an offset.
        titleLayer_->setPosition(0, 0);
        titleLayer_->runAction(engine::Repeat::create(
            engine::Sequence::create({engine::MoveTo::create(0.05f, grid(-5, 0)),
                                      engine::MoveTo::create(0.05f, grid(0, 0))}),
            3));
        // Until this fires, titleAllowed_ is 0 and further title taps do nothing, so the jingle is
        // not started again within 1.5 s.
        OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::fun_TitleOn), 1.5f);
    }
}

// Touches and areas are switched on together: until now the areas lay far outside the screen,
// where no tap could reach them.
void HelloWorld_Main::fun_touchOn(float) {
    setTouchEnabled(true);
    if (playArea_) playArea_->setPosition(grid(371, 266));
    if (soundArea_) soundArea_->setPosition(grid(634, 394));
    if (miniGamesArea_) miniGamesArea_->setPosition(grid(133, 191));
}

// Ends the touch lock of a share. Unlike fun_touchOn it leaves the areas where they are.
void HelloWorld_Main::TouchEnable(float) {
    setTouchEnabled(true);
}

void HelloWorld_Main::fun_TitleOn(float) {
    titleAllowed_ = 1;
}

void HelloWorld_Main::fun_LoadSound(float) {
    if (soundIcon_) soundIcon_->imageChange(status_sound == 1 ? kSoundOnIcon : kSoundOffIcon);
}

void HelloWorld_Main::fun_FirstSound(float) {
    OVKSound::playEffect(kTitleJingle);
}

// The mask keeps the two lowest bits, giving 0 to 3. So one tick in four on average shakes the
// play sign, one in four the sound icon, and for 2 or 3 nothing moves.
void HelloWorld_Main::fun_button_randomEffect(float) {
    const uint32_t r = engine::arc4random() & 3;
    if (r == 0)
        OVKActionEffects::OVKEntryAction(playSign_, kShakeEffect);
    else if (r == 1)
        OVKActionEffects::OVKEntryAction(soundIcon_, kShakeEffect);
}

void HelloWorld_Main::fun_playAction(float) {
    present(ScreenId::Choose_Character);
}

// Brings back the button that the share tap hid 0.5 s before.
void HelloWorld_Main::More_delay(float) {
    demoClass::OVKPromotion_ShowMoreButton();
}

void HelloWorld_Main::create_SettingPanel() {
    const float gx = gridScaleX(), gy = gridScaleY();
    // One file serves as normal and pressed picture. All buttons start at the same place and share
    // one callback, so the tag is what tells them apart there.
    const auto makeButton = [&](const char* file, int tag) {
        OVKButtonImage* button = OVKButtonImage::imageAdd(
            file, file, this, menu_selector(HelloWorld_Main::ActionOnSettingPanel));
        if (button) {
            button->setPosition(grid(kPanelButtonHome.x, kPanelButtonHome.y));
            button->setScale(kPanelScaleX * gx, kPanelScaleY * gy);
            button->setTag(tag);
        }
        return button;
    };
    settingsButton_ = makeButton("settingbtn_setting.png", kSettingsTag);
    soundButton_ = makeButton(kSoundOnButton, kSoundTag);
    shareButton_ = makeButton("share-button.png", kShareTag);

    // In this order, so the settings button is drawn over the two it folds away.
    panelMenu_ = OVKButton::btnAddWithArray(
        OVKArray::setObjects(soundButton_, shareButton_, settingsButton_, nullptr));
    if (panelMenu_) {
        addChild(panelMenu_, 500);
        panelMenu_->setPosition(grid(kPanelMenuPosition.x, kPanelMenuPosition.y));
    }

    // status_sound is global and outlives this screen, so a rebuilt menu must take its picture
    // from it.
    showSoundButtonState(status_sound == 1);
    // The two folded buttons lie under the settings button and must not take its taps; opening the
    // panel enables them later.
    DisabledPanel();
    panelOpen_ = 0;
}

// Changes the pressed picture too, otherwise a held button would show the old state.
void HelloWorld_Main::showSoundButtonState(bool on) {
    if (!soundButton_) return;
    const char* file = on ? kSoundOnButton : kSoundOffButton;
    soundButton_->changeNormalImage(file);
    soundButton_->changeSelectedImage(file);
}

// A handle of 0 stands for nothing played yet, so there is nothing to stop. Quick taps replace the
// sound instead of layering it.
void HelloWorld_Main::restartButtonSound() {
    if (buttonSound_ != 0) OVKSound::stopEffect(buttonSound_);
    buttonSound_ = OVKSound::playEffect(kButtonSound);
}

// A null sender, or one that is not a node, fails the cast and is ignored.
void HelloWorld_Main::ActionOnSettingPanel(engine::Ref* sender) {
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    if (!item) return;
    const float gx = gridScaleX(), gy = gridScaleY();
    OVKButtonImage* folding[] = {soundButton_, shareButton_};
    // Sets the x scale of all three buttons but the y scale of the given one only. The button must
    // not be null; both callers test it first.
    const auto setPanelScales = [&](OVKButtonImage* button) {
        for (OVKButtonImage* b : {settingsButton_, soundButton_, shareButton_})
            if (b) b->setScaleX(kPanelScaleX * gx);
        button->setScaleY(kPanelScaleY * gy);
    };

    switch (item->getTag()) {
        case kSettingsTag:
            if (panelOpen_ == 0) {
                restartButtonSound();
                panelOpen_ = 1;
                // The buttons stay off while they slide out; EnabledPanel turns them on.
                DisabledPanel();
                // A pending enabling is replaced: the buttons answer 1 s after the last opening.
                OVKTimer::OVKUnschedule(this, schedule_selector(HelloWorld_Main::EnabledPanel));
                OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::EnabledPanel),
                                          kPanelEnableAfterOpen);
                if (!settingsButton_) return;
                // Targets are counted from the settings button, which does not move when the panel
                // opens.
                const engine::Vec2 origin = settingsButton_->getPosition();
                for (int i = 1; i <= 2; ++i) {
                    OVKButtonImage* button = folding[i - 1];
                    if (!button) continue;
                    button->stopAllActions();
                    setPanelScales(button);
                    // Measured after setPanelScales, because the bounding box includes the scale.
                    // With a width of 100 and gx = 1 the step is 115, so the sound button goes to
                    // origin.x + 115 and, if equally wide, the share button to origin.x + 230.
                    const float step = button->getBoundingBox().size.width + kPanelGap * gx;
                    button->runAction(engine::EaseBackOut::create(
                        engine::MoveTo::create(kPanelUnfold, {origin.x + i * step, origin.y})));
                }
            } else {
                // Closing within the unfold cancels the enabling: the folded buttons stay off.
                OVKTimer::OVKUnschedule(this, schedule_selector(HelloWorld_Main::EnabledPanel));
                restartButtonSound();
                panelOpen_ = 0;
                for (OVKButtonImage* button : folding) {
                    if (!button) continue;
                    button->stopAllActions();
                    setPanelScales(button);
                    // Off at once, not at the end of the slide, so a button on its way back takes
                    // no taps.
                    button->setEnabled(false);
                    button->runAction(engine::MoveTo::create(
                        kPanelUnfold, grid(kPanelButtonHome.x, kPanelButtonHome.y)));
                }
            }
            break;

        case kSoundTag:
            restartButtonSound();
            // Volumes only: music paused by the sound area stays paused.
            status_sound = status_sound == 1 ? 0 : 1;
            if (status_sound == 1) {
                OVKSound::applyMusicVolume(10.0f);
                OVKSound::applyEffectsVolume(10.0f);
            } else {
                OVKSound::applyMusicVolume(0);
                OVKSound::applyEffectsVolume(0);
            }
            showSoundButtonState(status_sound == 1);
            break;

        case kShareTag:
            demoClass::OVKPromotion_HideMoreButton();
            // Locks the sound and share buttons for 2 s. A pending enabling is cancelled first, or
            // it could end the lock early; closing the panel meanwhile cancels this one too.
            DisabledPanel();
            OVKTimer::OVKUnschedule(this, schedule_selector(HelloWorld_Main::EnabledPanel));
            OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::EnabledPanel),
                                      kShareLock);
            OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::More_delay), 0.5f);
            // The tap areas and the title are locked for the same 2 s. The old timer is dropped so
            // that the wait counts from this tap.
            setTouchEnabled(false);
            OVKTimer::OVKUnschedule(this, schedule_selector(HelloWorld_Main::TouchEnable));
            OVKTimer::OVKScheduleOnce(this, schedule_selector(HelloWorld_Main::TouchEnable),
                                      kShareLock);
            OVKSound::playEffect(kButtonSound);
            OVKMemoryManagement::releaseAllImageCatch();
            // Only a picture saved whole is shared; the save has logged why it was not.
            if (saveSharePicture()) demoClass::Open_Share_Sheet();
            break;

        default:
            break;
    }
}

// Hides the controls, renders and restores them within one call. There is no early return, so the
// controls come back even if the target or scene is null or saving fails.
bool HelloWorld_Main::saveSharePicture() {
    const engine::Size win = winSize();
    engine::RenderTexture* target = engine::RenderTexture::create(int(win.width), int(win.height));

    // The picture shows the game, not its controls.
    if (playSign_) playSign_->setScale(0);
    if (miniGamesSign_) miniGamesSign_->setScale(0);
    HideSettingPanel();

    // Rendering starts at the scene, not at this layer, so whatever else the scene holds is in the
    // picture. The parent stands in when the director has no running scene.
    engine::Node* scene = engine::Director::instance().runningScene();
    if (!scene) scene = getParent();
    bool saved = false;
    if (target && scene) {
        target->begin();
        target->visitNode(scene);
        target->end();
        saved = target->saveToFile(demoClass::kShareImage);
    }

    const float gx = gridScaleX(), gy = gridScaleY();
    if (playSign_) playSign_->setScale(gx, gy);
    if (miniGamesSign_) miniGamesSign_->setScale(gx, gy);
    ShowSettingPanel();
    return saved;
}

void HelloWorld_Main::EnabledPanel(float) {
    if (soundButton_) soundButton_->setEnabled(true);
    if (shareButton_) shareButton_->setEnabled(true);
}

// Leaves out the settings button, which must stay live to open and close the panel.
void HelloWorld_Main::DisabledPanel() {
    if (soundButton_) soundButton_->setEnabled(false);
    if (shareButton_) shareButton_->setEnabled(false);
}

void HelloWorld_Main::ShowSettingPanel() {
    for (OVKButtonImage* button : {settingsButton_, soundButton_, shareButton_})
        if (button) button->setVisible(true);
}

void HelloWorld_Main::HideSettingPanel() {
    for (OVKButtonImage* button : {settingsButton_, soundButton_, shareButton_})
        if (button) button->setVisible(false);
}
