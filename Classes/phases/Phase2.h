#pragma once

#include "engine/actions/Animation.h"
#include "engine/core/Ref.h"
#include "phases/PhaseFrame.h"

namespace engine {
class Label;
}  // namespace engine

/// The second examination: measure the blood pressure (cuff onto the arm, the gauge counts
/// three seconds), hang a saline drip (a tap; it runs four seconds by itself) and give a spoon
/// of syrup (a tap pours it, then the spoon goes to the mouth). Each task counts once; the
/// third one completes the phase. Tasks can be done in any order and repeated.
class Phase2 : public PhaseFrame {
public:
    /// What the finger holds.
    enum Drag { kNothing = 0, kCuff = 1, kSpoon = 2 };

    static engine::Scene* scene() { return sceneOf<Phase2>(); }
    static Phase2* create() { return createPhase<Phase2>(); }

    /// Builds the panel thumbnails and the tools, gauge and drip they bring out.
    void fun_SetPanelButton();
    /// Gauge tick while the cuff measures; the third one finishes the task.
    void fun_BloodPressureCounter(float dt);
    /// Drip tick; the fourth one finishes the task.
    void fun_GlucosCounter(float dt);
    /// After the pour: the spoon is ready to be dragged.
    void fun_Sirup_BottleBack(float dt);
    /// After the spoon reached the mouth: the syrup task finishes.
    void fun_Sirup_BottleOn(float dt);
    /// Tools can be picked again.
    void fun_ResetBottleAction(float dt);
    /// The second line of the first cuff pick.
    void fun_Thermometer_SecondSound(float dt);

    // The pieces, for tests; children of the layer, null when missing.
    OVKImage* cuffThumb() const { return cuffThumb_; }
    OVKImage* salineThumb() const { return salineThumb_; }
    OVKImage* syrupThumb() const { return syrupThumb_; }
    OVKImage* spoon() const { return spoon_; }
    OVKImage* cuff() const { return cuff_; }
    OVKImage* gauge() const { return gauge_; }
    engine::Label* gaugeLabel() const { return gaugeLabel_; }
    OVKImage* armTarget() const { return armTarget_; }
    OVKImage* dripTube() const { return dripTube_; }
    OVKImage* dripBottle() const { return dripBottle_; }
    OVKImage* dripAnimation() const { return dripAnim_; }
    OVKImage* syrupBottle() const { return syrupBottle_; }
    OVKImage* spoonLiquid() const { return liquid_; }
    /// From the syrup's pour until a second after the spoon went back: no tool is picked.
    bool toolsLocked() const { return syrupOut_; }
    int gaugeTick() const { return gaugeTick_; }
    int dripFrame() const { return dripFrame_; }

protected:
    void buildPhaseObjects() override;

private:
    friend class PhaseFrame;
    Phase2() : PhaseFrame(kPhase2Frame) {}

    /// The rules of the three panel tools and of the spoon, which the pour hands over.
    struct Tools {
        ToolRule cuff, saline, syrup, spoon;
    };

    void setUpTools();
    void pickCuff();
    void pickSaline();
    void pickSyrup();
    void cuffOnArm();
    void moveSpoon();
    /// A new reading from 90 to 100 on the gauge.
    void newReading();
    void showLips(int frame);

    Tools rules_;
    bool syrupOut_ = false;
    int gaugeTick_ = 1;
    int dripFrame_ = 1;
    Once saidPressure_, saidSaline_, saidSyrup_;

    OVKImage* cuffThumb_ = nullptr;
    OVKImage* salineThumb_ = nullptr;
    OVKImage* syrupThumb_ = nullptr;
    OVKImage* spoon_ = nullptr;
    OVKImage* cuff_ = nullptr;
    OVKImage* gauge_ = nullptr;
    engine::Label* gaugeLabel_ = nullptr;
    OVKImage* armTarget_ = nullptr;
    OVKImage* dripTube_ = nullptr;
    OVKImage* dripBottle_ = nullptr;
    OVKImage* dripAnim_ = nullptr;
    OVKImage* syrupBottle_ = nullptr;
    OVKImage* liquid_ = nullptr;
    engine::RefPtr<engine::Animation> liquidFrames_;
};
