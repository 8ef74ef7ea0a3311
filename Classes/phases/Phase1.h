#pragma once

#include "phases/PhaseFrame.h"

namespace engine {
class Layer;
class ProgressTimer;
}  // namespace engine

/// The first examination: measure the temperature (thermometer into the mouth), listen to the
/// heart (stethoscope's chest piece onto the heart) and give an injection in five steps (fill
/// the syringe, bring it to the arm, rub with spirit, inject, band aid) in a close-up of the
/// arm. Each task counts once; the third one completes the phase.
class Phase1 : public PhaseFrame {
public:
    /// What the finger holds.
    enum Drag {
        kNothing = 0,
        kThermometer = 1,
        kStethoscope = 2,
        kFilling = 3,
        kFilledSyringe = 4,
        kCotton = 5,
        kZoomSyringe = 6,
        kInjecting = 7,
        kBandAid = 8,
    };

    static engine::Scene* scene() { return sceneOf<Phase1>(); }
    static Phase1* create() { return createPhase<Phase1>(); }

    /// Builds the panel thumbnails, the main-view tools and gauges, and the close-up.
    void fun_SetPanelButton();
    void fun_MoveObjects();
    void fun_createZoomLayer();
    /// Task finish routines: count, bursts, gauges away.
    void fun_Thermometer_ActionFinish(float dt = 0);
    void fun_Stethoscope_ActionFinish(float dt = 0);
    /// Heart bar tick while listening.
    void fun_FillHeart(float dt);
    /// The closing voice line, once, when all three tools were used.
    void fun_LastSound(float dt = 0);
    /// Scheduled 2 s after the thermometer reaches the mouth; the measuring sound says it all.
    void fun_ThermometerSound(float dt);

    // The pieces, for tests; children of the layer (or of the close-up), null when missing.
    OVKImage* thermometerThumb() const { return thermoThumb_; }
    OVKImage* stethoscopeThumb() const { return stethoThumb_; }
    OVKImage* injectionThumb() const { return injectionThumb_; }
    OVKImage* bottleThumb() const { return bottleThumb_; }
    OVKImage* thermometer() const { return thermometer_; }
    OVKImage* meter() const { return meter_; }
    OVKImage* mercury() const { return mercury_; }
    OVKImage* arrow() const { return arrow_; }
    OVKImage* heart() const { return heart_; }
    engine::ProgressTimer* heartBar() const { return heartBar_; }
    OVKImage* stethoscope() const { return stethoscope_; }
    OVKImage* heartSpot() const { return heartSpot_; }
    OVKImage* chestPiece() const { return chestPiece_; }
    OVKImage* plunger() const { return plunger_; }
    OVKImage* syringeLiquid() const { return syringeLiquid_; }
    OVKImage* filledSyringe() const { return filledSyringe_; }
    OVKImage* armTarget() const { return armTarget_; }
    engine::Layer* zoomLayer() const { return zoomLayer_; }
    OVKImage* zoomSpot() const { return zoomSpot_; }
    OVKImage* zoomCotton() const { return zoomCotton_; }
    OVKImage* zoomSyringe() const { return zoomSyringe_; }
    OVKImage* zoomBandAid() const { return zoomBandAid_; }
    OVKImage* placedPlunger() const { return placedPlunger_; }
    OVKImage* placedLiquid() const { return placedLiquid_; }
    int rubCount() const { return rubCount_; }
    /// How far the injection has come; the other tools wait while it is under way.
    enum class Injection { Ready, Preparing, Cotton, Syringe, Plunger, BandAid, Done };
    Injection injectionStep() const { return injection_; }
    bool toolsLocked() const {
        return injection_ != Injection::Ready && injection_ != Injection::Done;
    }
    bool injectionDone() const { return injection_ == Injection::Done; }

protected:
    void buildPhaseObjects() override;
    void closingLine() override { fun_LastSound(); }

private:
    friend class PhaseFrame;
    Phase1() : PhaseFrame(kPhase1Frame) {}

    /// A measuring tool's way: it reached the patient since its last finish; it finished once.
    struct Measure {
        bool reached = false;
        bool finished = false;
    };
    /// The rules of everything the finger can hold, in the order a touch down tries them.
    struct Tools {
        ToolRule thermometer, stethoscope, injection, filling, filledSyringe, cotton, zoomSyringe,
            plunger, bandAid;
    };

    void setUpTools();
    /// The syringe on the panel: set out, filled, brought to the arm.
    void setUpSyringe();
    /// The close-up of the arm: cotton, syringe, plunger, band aid.
    void setUpCloseUp();
    void pickThermometer();
    void pickStethoscope();
    void pickInjection();
    void thermometerInMouth();
    void releaseThermometer();
    void stethoscopeOnHeart();
    void releaseStethoscope();
    void fillSyringe();
    void syringeOnArm();
    void rubCotton();
    void releaseCotton();
    void syringeOnSpot();
    void inject();
    void bandAidOn();
    /// The tool glides back to its thumbnail's place and hides; the thumbnail shows again.
    void returnToPanel(const ToolRule& tool);
    /// Where the chest piece hangs from the stethoscope held at a point.
    engine::Vec2 chestPieceOffset() const;
    void showLips(int frame);

    Tools rules_;
    Measure thermoUse_, stethoUse_;
    Injection injection_ = Injection::Ready;
    int rubCount_ = 0;
    float heartPercent_ = 0;  // listening progress, 0..100, shown by the heart bar
    LoopingEffect cottonSound_;
    engine::Vec2 previousTouch_;
    Once saidTemperature_, saidHeartbeat_, saidInjection_, saidSpirit_, saidBandage_, saidPainful_,
        saidLastLine_;
    unsigned thermoSoundId_ = 0, heartSoundId_ = 0;

    // Main view.
    OVKImage* thermoThumb_ = nullptr;
    OVKImage* stethoThumb_ = nullptr;
    OVKImage* injectionThumb_ = nullptr;
    OVKImage* bottleThumb_ = nullptr;
    OVKImage* meter_ = nullptr;
    OVKImage* mercury_ = nullptr;
    OVKImage* meterCover_ = nullptr;
    OVKImage* arrow_ = nullptr;
    OVKImage* thermometer_ = nullptr;
    OVKImage* heart_ = nullptr;
    engine::ProgressTimer* heartBar_ = nullptr;
    OVKImage* stethoscope_ = nullptr;
    OVKImage* heartSpot_ = nullptr;
    OVKImage* chestPiece_ = nullptr;
    OVKImage* panelSyringe_ = nullptr;
    OVKImage* syringeLiquid_ = nullptr;
    OVKImage* plunger_ = nullptr;
    OVKImage* filledSyringe_ = nullptr;
    OVKImage* armTarget_ = nullptr;

    // Close-up of the arm.
    engine::Layer* zoomLayer_ = nullptr;
    OVKImage* zoomTargetArm_ = nullptr;
    OVKImage* zoomSpot_ = nullptr;
    OVKImage* zoomSyringe_ = nullptr;
    OVKImage* zoomCotton_ = nullptr;
    OVKImage* zoomWetSpot_ = nullptr;
    OVKImage* zoomBandAid_ = nullptr;
    OVKImage* placedSyringe_ = nullptr;
    OVKImage* placedPlunger_ = nullptr;
    OVKImage* placedLiquid_ = nullptr;
};
