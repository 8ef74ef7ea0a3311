#pragma once

#include <cstddef>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ParticleSystem.h"
#include "kit/OVKActionEffects.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "kit/OVKParticle.h"
#include "kit/OVKSound.h"
#include "kit/OVKTimer.h"
#include "shell/GameState.h"
#include "shell/OVKNavigation.h"
#include "shell/OVKScreen.h"

/// One picture button of a choice screen, in design units.
struct ChoiceItem {
    const char* normal;
    const char* pressed;
    engine::Vec2 start;
    float delay;           // before it slides in; negative: it stays at its start
    engine::Vec2 slideTo;  // where it slides to (0.5 s, back-out)
    engine::Vec2 rest;     // where the press motion settles
    engine::Vec2 burst;    // where the burst plays when it is chosen
    float outward;         // the press motion's first step: -50 left, +50 right
    int character;         // the patient it chooses; 0 leaves Selected_Character alone
    engine::SEL_MenuHandler action;
    engine::SEL_SCHEDULE next;  // the step that leaves the screen, 0.5 s after the choice
};

/// What the patient choice and the treatment selection share: a background, picture buttons
/// that slide in, a back button that pops in and a burst at the chosen picture. A choice
/// locks every picture until the next screen replaces this one; the back button stays live.
template <class T, ScreenId Id, size_t N>
class ChoiceScreen : public OVKScreen<T, Id> {
public:
    static constexpr size_t kChoices = N;
    static constexpr float kLeaveDelay = 0.5f;
    static constexpr float kBackDelay = 0.1f;

    /// The back button's action: a shake, then the parent screen after 0.1 s.
    void fun_backAction(engine::Ref*) {
        OVKSound::playEffect(kChoiceSound);
        OVKActionEffects::OVKEntryAction(backItem_, kShakeEffect);
        OVKTimer::OVKScheduleOnce(this, schedule_selector(ChoiceScreen::fun_Actionback),
                                  kBackDelay);
    }
    void fun_Actionback(float) {
        if (const auto parent = backTarget(Id)) presentScreen(*parent);
    }

    // The pieces, for tests; children of the layer, null when their file is missing.
    OVKButtonImage* choiceItem(size_t i) const { return choiceItems_[i]; }
    OVKButton* choiceMenu(size_t i) const { return choiceMenus_[i]; }
    OVKButtonImage* backItem() const { return backItem_; }
    engine::ParticleSystem* burst() const { return burst_; }

protected:
    static constexpr const char* kChoiceSound = "main_more, shop button.ogg";
    static constexpr int kShakeEffect = 9;

    /// Background, the pictures of the table, the back button and the parked burst.
    void buildChoices(const ChoiceItem (&items)[N]) {
        items_ = items;
        const float gx = this->gridScaleX(), gy = this->gridScaleY();

        background_ = OVKImage::imageAdd("choose_Char_bg.png");
        if (background_) {
            background_->setPosition(this->grid(384, 512));
            background_->setScale(gx, gy);
            this->addChild(background_, 1);
        }

        for (size_t i = 0; i < N; ++i) {
            const ChoiceItem& item = items[i];
            choiceItems_[i] =
                OVKButtonImage::imageAdd(item.normal, item.pressed, this, item.action);
            if (!choiceItems_[i]) continue;
            choiceItems_[i]->setScale(gx, gy);
            const engine::Vec2 at = this->grid(item.start.x, item.start.y);
            choiceMenus_[i] = OVKButton::btnAdd(choiceItems_[i], this, at.x, at.y);
            this->reorderChild(choiceMenus_[i], 3);
            if (item.delay >= 0)
                choiceMenus_[i]->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(item.delay),
                     engine::EaseBackOut::create(engine::MoveTo::create(
                         0.5f, this->grid(item.slideTo.x, item.slideTo.y)))}));
        }

        backItem_ = OVKButtonImage::imageAdd("choose_Char_back.png", "choose_Char_back.png", this,
                                             menu_selector(ChoiceScreen::fun_backAction));
        if (backItem_) {
            backItem_->setScale(0);
            const engine::Vec2 at = this->grid(90, 880);
            backMenu_ = OVKButton::btnAdd(backItem_, this, at.x, at.y);
            this->reorderChild(backMenu_, 5);
            backItem_->runAction(engine::Sequence::create(
                {engine::DelayTime::create(1.0f),
                 engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, gx, gy))}));
        }

        const engine::Vec2 parked = this->grid(100000, 1000000);
        burst_ = OVKParticle::particleAdd(this, "particle_Theme.plist", parked.x, parked.y);
        if (burst_) {
            this->reorderChild(burst_, 70);
            burst_->setScale(gx, gy);
            burst_->stopSystem();
        }
    }

    /// The press of picture `index`: burst, sound, a hop out and back, a shake; then every
    /// picture is locked and the table's next step runs after 0.5 s.
    void choose(size_t index) {
        const ChoiceItem& item = items_[index];
        if (item.character != 0) Selected_Character = item.character;
        if (burst_) {
            burst_->setPosition(this->grid(item.burst.x, item.burst.y));
            burst_->stopSystem();
            burst_->resetSystem();
        }
        OVKSound::playEffect(kChoiceSound);
        if (OVKButton* menu = choiceMenus_[index]) {
            menu->stopAllActions();
            menu->runAction(engine::Sequence::create(
                {engine::MoveBy::create(0.1f, {item.outward * this->gridScaleX(), 0}),
                 engine::EaseBackOut::create(
                     engine::MoveTo::create(0.2f, this->grid(item.rest.x, item.rest.y)))}));
        }
        OVKActionEffects::OVKEntryAction(choiceItems_[index], kShakeEffect);
        for (OVKButton* menu : choiceMenus_)
            if (menu) menu->applyTouchEnabled(false);
        OVKTimer::OVKScheduleOnce(this, item.next, kLeaveDelay);
    }

    /// Presents the screen's scene at once; a screen not built yet presents nothing.
    static void presentScreen(ScreenId id) {
        if (engine::Scene* scene = makeScene(id)) OVKNavigation::presentView(scene);
    }

private:
    const ChoiceItem* items_ = nullptr;
    OVKImage* background_ = nullptr;
    OVKButtonImage* choiceItems_[N] = {};
    OVKButton* choiceMenus_[N] = {};
    OVKButtonImage* backItem_ = nullptr;
    OVKButton* backMenu_ = nullptr;
    engine::ParticleSystem* burst_ = nullptr;
};
