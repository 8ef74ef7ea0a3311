#pragma once

#include <functional>
#include <span>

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
    /// What is open: the main view with its panel, a close-up, or nothing for the second
    /// after a close-up is done.
    enum class View { Main, Ice, Tube, Plucker, Closing };
    /// The bruise close-up's steps, and the thorn close-up's.
    enum class Bruise { Cotton = 1, Ointment, Squeezing, BandAid, Done };
    enum class Thorn { Plucker = 1, Tapping, Pulled };
    View view() const { return view_; }
    bool mainViewActive() const { return view_ == View::Main; }
    bool iceZoomOpen() const { return view_ == View::Ice; }
    bool tubeZoomOpen() const { return view_ == View::Tube; }
    bool pluckerZoomOpen() const { return view_ == View::Plucker; }
    Bruise tubeStep() const { return tubeStep_; }
    int rubCount() const { return rubCount_; }
    Thorn pluckerStep() const { return pluckerStep_; }
    int tapCount() const { return tapCount_; }
    bool iceSoundPlaying() const { return iceSound_.playing(); }
    bool rubSoundPlaying() const { return rubSound_.playing(); }

protected:
    void buildPhaseObjects() override;

private:
    friend class PhaseFrame;
    Phase3() : PhaseFrame(kPhase3Frame) {}

    /// The rules of the three panel tools, the tools of the close-ups and the TAP button,
    /// in the order a touch down tries them.
    struct Tools {
        ToolRule panelIce, zoomIce, cotton, zoomTube, bandAid, panelTube, zoomPlucker, tap,
            panelPlucker;
    };

    void setUpTools();
    /// A panel tool that opens the close-up of the injury it lands on; the injuries' markers
    /// pulse while it is out. Says the line (once) when it is picked, where it has one.
    void panelTool(ToolRule& tool, int id, OVKImage* thumb, OVKImage* held, engine::Vec2 home,
                   std::span<OVKImage* const> injuries, std::span<OVKImage* const> markers,
                   Once* said, const char* line);
    /// A close-up tool dragged onto its spot; let go short of it, it slides back and the
    /// close-up's hand strokes again.
    void closeUpTool(ToolRule& tool, int id, OVKImage* picture, engine::Vec2 home,
                     const engine::Node* target, OVKImage* hand, engine::Vec2 hintFrom,
                     engine::Vec2 hintTo, Callback<bool> canPick, Callback<void> onReach);
    /// A close-up tool lifted above the rest, with a tap; the close-up's hand waits.
    void take(OVKImage* tool, OVKImage* hand);
    engine::Layer* addZoomLayer(OVKImage*& hint);
    /// The close-up's hand repeating a stroke from a to b (design points).
    void hintLoop(OVKImage* hand, engine::Vec2 a, engine::Vec2 b);
    void pulse(OVKImage* marker);
    void hideMarker(OVKImage* marker);
    /// One treatment done; the completion test follows after `delay`.
    void countTreatment(Once& done, float checkDelay);
    /// Runs the callback on the node after a delay.
    static void later(engine::Node* node, float delay, std::function<void()> then);
    /// A close-up tool let go short of its spot slides back to its rest point.
    void slideBack(const ToolRule& tool) const;

    void iceOnBoil();
    void tubeOnBruise(int i);
    void pluckerOnThorn(int i);
    void moveZoomIce();
    void moveCotton();
    void tubeOnWound();
    void bandAidOn();
    void pluckerOnZoomThorn();
    void pressTap();

    Tools rules_;
    View view_ = View::Main;
    Bruise tubeStep_ = Bruise::Cotton;
    Thorn pluckerStep_ = Thorn::Plucker;
    int rubCount_ = 0, tapCount_ = 1;
    Once saidIce_, saidThorn_, saidOintment_;
    LoopingEffect iceSound_, rubSound_;
    Once boilDone_, bruiseDone_[kBruises], thornDone_[kThorns];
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
