#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "phases/PhaseFrame.h"

namespace engine {
class Layer;
}  // namespace engine
class OVKScroll;

/// The frame values of the eye examination: no next phase, faces every 10 s, bursts on top.
inline constexpr PhaseFrameTraits kPhase5Frame{
    .screen = ScreenId::Phase5,
    .next = ScreenId::Phase5,
    .overlay = &setting4,
    .randomExpressionEvery = 10,
    .breathDelay = 0.1f,
    .startSoundDelay = -1,
    .burstZ = 10000,
    .taskCount = 4,
    .rig = &kPhase5Rig,
    .expressions = &kPhase5Expressions,
};

/// The eye examination: the magnifier dropped on the eye opens a close-up, where the large
/// glass finds the red eye, drops clear it and one of ten lenses is fitted; the eye-checker
/// dropped on the face opens a sight test of seven charts. Four checks (red eye seen, eye
/// examined, lens fitted, sight tested) complete the phase. Keeps the shared rig, faces,
/// bursts, overlay and menu button, but has its own background, tool layer, idle counter and
/// touch bookkeeping, and no next button.
class Phase5 : public PhaseFrame {
public:
    static engine::Scene* scene() { return sceneOf<Phase5>(); }
    static Phase5* create() { return createPhase<Phase5>(); }

    bool init() override;
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    /// Panel tool n (0 magnifier, 1 dropper panel, 2 lens box, 3 eye-checker) dim / bright.
    void HideTool(int n);
    void ShowTool(int n);
    /// The hint hand bobbing at the eye (1) or at the panel (2); parked.
    void ToolIndication(int n);
    void HideIndication();
    void ZoomMagnifyLayer(float dt);
    void HideZoomManifier(float dt);
    void Action_Dropper();
    void Dropper_Animation(float dt);
    void OpenLensLeyer();
    void ClickSelectedLens(engine::Ref* sender);
    void CloseLensLayer();
    void OpenEyecheckerLayer();
    void ActionEyeChecker(engine::Ref* sender);
    void HideEyeCheckerLayer(float dt);
    /// The line of the current voice step, if it has one.
    void PlayVocal(float dt);
    /// The task burst restarted where it stands, with "Partical_small.ogg".
    void TaskCompleteparticle(float dt);
    /// Completion once all four checks are done.
    void isCompleteStage(float dt);
    /// Idle tick; the 20th starts the faces every 7 s.
    void CountIdelTime(float dt);
    void Char1_Normal_Eye();
    void EnabledTouch(float dt);
    void delayforbutton(float dt);
    void ShowSettingsLater(float dt);

    /// Where a tool is: on the panel, in the finger, or put down where it works.
    enum class ToolState { Resting, Held, Placed };

    // State and pieces, for tests.
    ToolState magnifierState() const { return magnifierTool_.state; }
    ToolState dropperState() const { return dropperTool_.state; }
    ToolState eyeCheckerState() const { return checkerTool_.state; }
    bool closeUpOpen() const { return closeUpOpen_; }
    bool lensGridOpen() const { return lensGridOpen_; }
    int chartTarget() const { return chartTarget_; }
    int voiceStep() const { return voiceStep_; }
    bool redEyeArmed() const { return redEyeArmed_; }
    bool redEyeSeen() const { return checks_.redEyeSeen; }
    bool eyeExamined() const { return checks_.eyeExamined; }
    bool lensFitted() const { return checks_.lensFitted; }
    bool sightTested() const { return checks_.sightTested; }
    bool allChecks() const {
        return checks_.redEyeSeen && checks_.eyeExamined && checks_.lensFitted &&
               checks_.sightTested;
    }
    OVKImage* tool(int n) const { return tools_[size_t(n)]; }
    engine::Vec2 toolHome(int n) const { return homes_[size_t(n)]; }
    engine::Layer* toolLayer() const { return toolLayer_; }
    engine::Layer* closeUp() const { return closeUp_; }
    engine::Layer* lensLayer() const { return lensLayer_; }
    OVKImage* redEye() const { return redEye_; }
    OVKImage* zoomLens() const { return zoomLens_; }
    OVKImage* largeGlass() const { return largeGlass_; }
    OVKImage* dropper() const { return dropper_; }
    OVKImage* drop() const { return drop_; }
    OVKImage* chart() const { return chart_; }
    OVKImage* notebook() const { return notebook_; }
    OVKImage* notebookPage() const { return notebookPage_; }
    OVKScroll* chartStrip() const { return strip_; }

    static constexpr int kMagnifier = 0, kDropperPanel = 1, kLensBox = 2, kEyeChecker = 3;
    /// Whether chart 1..7 answers the sight test's target 1..6 (charts 6 and 7 stand for 5, 6).
    static bool isRightChart(int target, int chart);

    static constexpr int kLensTag = 1000, kChartTag = 100;

protected:
    void buildPhaseObjects() override;

private:
    friend class PhaseFrame;
    Phase5() : PhaseFrame(kPhase5Frame) {}

    void Create_Sprite();
    void buildLensGrid();
    void buildChartStrip();
    /// A tool of this scene: its rule and where it is. Several may be held at once (one per
    /// finger); a move goes to the first held one, a lift lets go of every one held in the
    /// view it belongs to.
    struct Tool {
        ToolRule rule;
        ToolState state = ToolState::Resting;
        bool inCloseUp = false;  // the view it is picked (and let go) in
    };
    /// The four checks that complete the phase.
    struct Checks {
        bool redEyeSeen = false, eyeExamined = false, lensFitted = false, sightTested = false;
    };

    void setUpTools();
    /// The held tool's picture follows the finger; the rule's reach when the touch is in its
    /// place.
    void follow(Tool& tool);
    /// The looping zoomer sound while the finger travels, off when it rests.
    void zoomerSound();
    void toolsHome();

    void pickMagnifier();
    void pickLargeGlass();
    void pickDropper();
    void tapLensBox();
    void pickChecker();
    void magnifierOnEye();
    void largeGlassOnRedEye();
    void dropperOnEye();
    void checkerOnFace();
    void releaseLargeGlass();
    void releaseDropper();
    void releaseMagnifier();
    void releaseChecker();

    Tool magnifierTool_, largeGlassTool_, dropperTool_, lensBoxTool_, checkerTool_;
    engine::Vec2 lastTouch_;
    bool closeUpOpen_ = false, lensGridOpen_ = false, redEyeArmed_ = false;
    bool dropWet_ = false;  // the red eye shows the drop on it
    int chartTarget_ = 1, voiceStep_ = 0;
    Once redEyeVoice_;
    LoopingEffect zoomer_;
    Checks checks_;

    std::array<OVKImage*, 4> tools_{};
    std::array<engine::Vec2, 4> homes_{};
    engine::Layer* toolLayer_ = nullptr;
    engine::Layer* closeUp_ = nullptr;
    engine::Layer* lensLayer_ = nullptr;
    std::array<OVKImage*, 2> decorations_{};
    OVKImage* redEye_ = nullptr;
    OVKImage* zoomLens_ = nullptr;
    OVKImage* largeGlass_ = nullptr;
    OVKImage* dropper_ = nullptr;
    OVKImage* drop_ = nullptr;
    OVKImage* chart_ = nullptr;
    OVKImage* notebook_ = nullptr;
    OVKImage* notebookPage_ = nullptr;
    OVKScroll* strip_ = nullptr;
    // File names prepared at build, so that touches format nothing.
    std::string openLidL_, openLidR_;
};
