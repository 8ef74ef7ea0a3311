#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "phases/PhaseFrame.h"

namespace engine {
class Label;
class Layer;
}  // namespace engine

/// The third examination: seven injuries on the body (four thorns, two bruises, a boil).
/// A panel tool dropped on a matching injury opens its close-up: ice cools the boil; cotton,
/// ointment and a band aid treat a bruise; the plucker and three TAP presses pull a thorn.
/// Each finished close-up counts once; the seventh completes the phase.
class Phase3 : public PhaseFrame {
public:
    /// What the finger holds.
    enum Drag {
        kNothing = 0,
        kPanelIce = 1,
        kIceInZoom = 2,
        kCottonInZoom = 3,
        kTubeInZoom = 4,
        kBandAidInZoom = 5,
        kPanelTube = 6,
        kPluckerInZoom = 7,
        kPanelPlucker = 8
    };
    static constexpr int kThorns = 4, kBruises = 2;

    static engine::Scene* scene() { return sceneOf<Phase3>(); }
    static Phase3* create() { return createPhase<Phase3>(); }

    void fun_SetInjury();
    void fun_SetPanelButton();
    void fun_createZoomLayer_Ice();
    void fun_createZoomLayer_Tube();
    void fun_createZoomLayer_Plucker();
    /// Open a close-up with its contents back at the start.
    void fun_Load_ZoomLayer_Ice();
    void fun_Load_ZoomLayer_Tube();
    void fun_Load_ZoomLayer_Plucker();
    void fun_Sound_TubePress();
    /// End of the squeeze: the voice line and the small burst at the wound.
    void fun_Sound_tube();
    /// Three seconds after the tube's drop: touches back, the band aid is next.
    void fun_Change_LiquidImage(float dt);
    /// Back to the main view with its controls.
    void fun_BackViewOn(float dt);
    /// Completes the phase once all seven treatments are done.
    void particle_ViewFinish_check(float dt);

    // The pieces, for tests; null when missing.
    OVKImage* iceThumb() const { return iceThumb_; }
    OVKImage* tubeThumb() const { return tubeThumb_; }
    OVKImage* pluckerThumb() const { return pluckerThumb_; }
    OVKImage* movingIce() const { return movingIce_; }
    OVKImage* movingTube() const { return movingTube_; }
    OVKImage* movingPlucker() const { return movingPlucker_; }
    OVKImage* thorn(int i) const { return thorns_[i]; }
    OVKImage* bruise(int i) const { return bruises_[i]; }
    OVKImage* boil() const { return boil_; }
    OVKImage* thornMarker(int i) const { return thornMarkers_[i]; }
    OVKImage* bruiseMarker(int i) const { return bruiseMarkers_[i]; }
    OVKImage* boilMarker() const { return boilMarker_; }
    engine::Layer* iceZoom() const { return iceLayer_; }
    engine::Layer* tubeZoom() const { return tubeLayer_; }
    engine::Layer* pluckerZoom() const { return pluckerLayer_; }
    OVKImage* iceHint() const { return iceHint_; }
    OVKImage* tubeHint() const { return tubeHint_; }
    OVKImage* pluckerHint() const { return pluckerHint_; }
    OVKImage* boilImage(int i) const { return boilImages_[i]; }
    OVKImage* zoomIce() const { return zoomIce_; }
    OVKImage* wound() const { return wound_; }
    OVKImage* rubTarget() const { return rubTarget_; }
    OVKImage* zoomTube() const { return zoomTube_; }
    OVKImage* blob(int i) const { return blobs_[i]; }
    OVKImage* cotton() const { return cotton_; }
    OVKImage* bandAid() const { return bandAid_; }
    OVKImage* zoomThorn() const { return zoomThorn_; }
    OVKImage* zoomPlucker() const { return zoomPlucker_; }
    OVKImage* tapButton() const { return tapButton_; }
    engine::Label* tapLabel() const { return tapLabel_; }
    OVKImage* progressBar() const { return progress_; }
    bool mainViewActive() const { return mainView_ != 0; }
    bool iceZoomOpen() const { return iceOpen_ != 0; }
    bool tubeZoomOpen() const { return tubeOpen_ != 0; }
    bool pluckerZoomOpen() const { return pluckerOpen_ != 0; }
    int tubeStep() const { return tubeStep_; }
    int rubCount() const { return rubCount_; }
    int pluckerStep() const { return pluckerStep_; }
    int tapCount() const { return tapCount_; }
    bool iceSoundPlaying() const { return iceSoundOn_ != 0; }
    bool rubSoundPlaying() const { return rubSoundOn_ != 0; }

protected:
    void buildPhaseObjects() override;
    void phaseTouchBegan() override;
    void phaseTouchMoved() override;
    void phaseTouchEnded() override;

private:
    friend class PhaseFrame;
    Phase3() : PhaseFrame(kPhase3Frame) {}

    engine::Layer* addZoomLayer(OVKImage*& hint);
    /// The close-up's hand repeating a stroke from a to b (design points).
    void hintLoop(OVKImage* hand, engine::Vec2 a, engine::Vec2 b);
    void pulse(OVKImage* marker);
    void hideMarker(OVKImage* marker);
    /// One treatment done; the completion test follows after `delay`.
    void countTreatment(int& done, float checkDelay);
    /// Runs the callback on the node after a delay.
    static void later(engine::Node* node, float delay, std::function<void()> then);

    void moveZoomIce();
    void moveCotton();
    void moveZoomTube();
    void moveBandAid();
    void moveZoomPlucker();
    void pressTap();
    /// A panel tool flies back to its place and hides; its thumb (when given) comes back.
    void flyBack(OVKImage* tool, OVKImage* thumb, engine::Vec2 place);
    void stopLoop(unsigned& id, int& playing);

    int mainView_ = 1;
    int iceOpen_ = 0, tubeOpen_ = 0, pluckerOpen_ = 0;
    int tubeStep_ = 1, rubCount_ = 0, pluckerStep_ = 1, tapCount_ = 1;
    int saidIce_ = 0, saidThorn_ = 0, saidOintment_ = 0;
    unsigned iceSound_ = 0, rubSound_ = 0;
    int iceSoundOn_ = 0, rubSoundOn_ = 0;
    int boilDone_ = 0, bruiseDone_[kBruises] = {}, thornDone_[kThorns] = {};
    int openBruise_ = 0, openThorn_ = 0;

    OVKImage* iceThumb_ = nullptr;
    OVKImage* tubeThumb_ = nullptr;
    OVKImage* pluckerThumb_ = nullptr;
    OVKImage* movingIce_ = nullptr;
    OVKImage* movingTube_ = nullptr;
    OVKImage* movingPlucker_ = nullptr;
    OVKImage* thorns_[kThorns] = {};
    OVKImage* bruises_[kBruises] = {};
    OVKImage* boil_ = nullptr;
    OVKImage* thornMarkers_[kThorns] = {};
    OVKImage* bruiseMarkers_[kBruises] = {};
    OVKImage* boilMarker_ = nullptr;

    engine::Layer* iceLayer_ = nullptr;
    engine::Layer* tubeLayer_ = nullptr;
    engine::Layer* pluckerLayer_ = nullptr;
    OVKImage* iceHint_ = nullptr;
    OVKImage* tubeHint_ = nullptr;
    OVKImage* pluckerHint_ = nullptr;
    OVKImage* boilImages_[2] = {};
    OVKImage* zoomIce_ = nullptr;
    OVKImage* wound_ = nullptr;
    OVKImage* rubTarget_ = nullptr;
    OVKImage* zoomTube_ = nullptr;
    OVKImage* blobs_[3] = {};
    OVKImage* cotton_ = nullptr;
    OVKImage* bandAid_ = nullptr;
    OVKImage* zoomThorn_ = nullptr;
    OVKImage* zoomPlucker_ = nullptr;
    OVKImage* tapButton_ = nullptr;
    engine::Label* tapLabel_ = nullptr;
    OVKImage* progress_ = nullptr;
};
