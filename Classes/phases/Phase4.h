#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "phases/PhaseFrame.h"

namespace engine {
class RenderTexture;
}  // namespace engine

/// The fourth examination, a broken leg: the X-ray machine is dragged over the patient and its
/// window shows the skeleton through a hole in a film of the scene; when the probe meets the
/// break the patient says so, a tap on the break mends it and the equipment leaves. Then any
/// of the five plasters dragged onto the leg is put on; the first one completes the phase.
class Phase4 : public PhaseFrame {
public:
    /// What the finger holds.
    enum Drag { kNothing = 0, kPlaster = 1, kXray = 9 };
    /// How far the X-ray part has come.
    enum Xray { kScanning = 0, kBoneFound = 1, kMended = 2 };
    static constexpr int kPlasters = 5;

    static engine::Scene* scene() { return sceneOf<Phase4>(); }
    static Phase4* create() { return createPhase<Phase4>(); }

    /// The frame's build, then the hint hand bobbing at the machine.
    bool init() override;
    /// The patient's complaint, once after the build.
    void fun_StartSound(float dt) override;
    /// The five dim plaster thumbs, the moving plasters and the hidden applied plaster.
    void fun_SetPanelButton();
    /// Redraws the film: opaque black, then the scene's picture without the tools.
    void ClearTexture();
    /// Cuts the eraser's shape out of the film's alpha: a see-through hole.
    void drawTexture();
    /// The X-ray equipment leaves; the plaster choice is open.
    void fun_Xray_finish(float dt);

    // The pieces, for tests; children of the layer, null when missing.
    OVKImage* eraser() const { return eraser_; }
    OVKImage* xrayWindow() const { return window_; }
    OVKImage* skeleton() const { return skeleton_; }
    OVKImage* breakMarker() const { return breakMarker_; }
    engine::RenderTexture* film() const { return film_; }
    OVKImage* machine() const { return machine_; }
    OVKImage* probe() const { return probe_; }
    OVKImage* boneHighlight() const { return highlight_; }
    OVKImage* thumb(int i) const { return thumbs_[size_t(i)]; }
    OVKImage* movingPlaster(int i) const { return moving_[size_t(i)]; }
    OVKImage* appliedPlaster() const { return applied_; }
    Xray xrayState() const { return xrayState_; }
    int chosenPlaster() const { return chosen_; }
    bool xraySoundPlaying() const { return xraySound_.playing(); }

protected:
    void buildPhaseObjects() override;

private:
    friend class PhaseFrame;
    Phase4() : PhaseFrame(kPhase4Frame) {}

    /// The rules of the machine's window, the tap on the break and the five plasters.
    struct Tools {
        ToolRule scan, mend;
        std::array<ToolRule, kPlasters> plasters;
    };

    void setUpTools();
    void startScan();
    void tapBreak();
    void pickPlaster(int i);
    void scanMove();
    void plasterOn(int i);

    Tools rules_;
    Xray xrayState_ = kScanning;
    int chosen_ = 0;
    LoopingEffect xraySound_;
    Once saidXray_, saidGently_;
    Once plasterCounted_;                             // any one plaster is the task
    std::array<char[24], kPlasters> plasterFiles_{};  // "Move_Plaster%d.png", made at build

    OVKImage* eraser_ = nullptr;
    OVKImage* window_ = nullptr;
    OVKImage* skeleton_ = nullptr;
    OVKImage* breakMarker_ = nullptr;
    engine::RenderTexture* film_ = nullptr;
    OVKImage* machine_ = nullptr;
    OVKImage* probe_ = nullptr;
    OVKImage* highlight_ = nullptr;
    std::array<OVKImage*, kPlasters> thumbs_{};
    std::array<OVKImage*, kPlasters> moving_{};
    OVKImage* applied_ = nullptr;
};
