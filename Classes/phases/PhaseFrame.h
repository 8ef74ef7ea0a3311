#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "patient/PatientExpressions.h"
#include "patient/PatientRig.h"
#include "phases/PhaseFrameTraits.h"
#include "phases/ToolRule.h"

#include <initializer_list>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine
class OVKButton;
class OVKButtonImage;
class OVKImage;
class SettingButtons;

/// The frame of the examination scenes: bedroom, bed, tool panel, the patient (rig and
/// expressions), hint hand, task and phase bursts, settings overlay, menu and next buttons,
/// the idle timer, the touch bookkeeping, the task and phase completion flow and the way out.
/// A phase derives from it, builds its pictures in `buildPhaseObjects` and describes each tool
/// as a `ToolRule` (`useTools`); after its own bookkeeping of a touch the frame runs the touch
/// through the rules: the first that picks on a touch down, the held tool's on a move, a lift
/// or a cancel. Everything is a child of the layer; members only point at nodes.
class PhaseFrame : public engine::Layer {
public:
    /// The scene class, as the event log names it.
    const char* className() const override;
    /// Sends the analytics name and builds the frame and the phase.
    bool init() override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    /// A touch the system took lets go of the held tool as a lifted finger does (the phase's
    /// own end rule, wherever it is).
    void touchesCancelled(const engine::TouchSet& touches) override;
    /// Back to the treatment selection at once.
    void keyBackClicked() override;

    /// The layer's touches off or on (automatic animations switch them off).
    void fun_TouchOff();
    void fun_TouchON();
    /// Hides or shows the settings overlay (the child with tag 700).
    void fun_HideSettings();
    void fun_ShowSettings();
    /// Idle tick, every second after a touch: from the 21st on the patient pulls faces
    /// every 10 s.
    void fun_timer(float dt);
    /// One random idle face.
    void RandomExpression(float dt);
    /// Menu button: back to the treatment selection.
    void method_one(engine::Ref* sender);
    /// Next button: on to the following phase.
    void method_two(engine::Ref* sender);
    /// Scheduled after the build where the traits say so; nothing by default.
    virtual void fun_StartSound(float dt);

    PatientRig& rig() { return rig_; }
    PatientExpressions& expressions() { return expressions_; }
    const PhaseFrameTraits& frameTraits() const { return traits_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }
    /// The held tool's id, 0 when nothing is held.
    int dragState() const { return held_ ? held_->id : 0; }
    int idleCount() const { return idleCount_; }
    int doneCount() const { return doneCount_; }
    bool isPhaseComplete() const { return phaseComplete_; }
    OVKImage* hintHand() const { return hintHand_; }
    engine::ParticleSystem* taskBurst() const { return taskBurst_; }
    engine::ParticleSystem* phaseBurst() const { return phaseBurst_; }
    OVKButtonImage* menuButton() const { return menuItem_; }
    OVKButtonImage* nextButton() const { return nextItem_; }
    OVKButton* menuMenu() const { return menuMenu_; }
    OVKButton* nextMenu() const { return nextMenu_; }
    SettingButtons* overlay() const { return overlay_; }

    /// A node's bounding box (or position) in the layer's space, through the layers between.
    engine::Rect boxInLayer(const engine::Node* node) const;
    engine::Vec2 pointInLayer(const engine::Node* node) const;

    static constexpr int kOverlayTag = 700;
    static constexpr int kButtonTag = 1001;
    /// Design points where unused objects wait and where the controls go while a tool is held.
    static constexpr float kPark = 1000000;
    static constexpr float kControlsAway = 100000000;

protected:
    explicit PhaseFrame(const PhaseFrameTraits& traits) : traits_(traits) {}

    /// A new layer of the phase, built (autoreleased); null when its build failed.
    template <class T>
    static T* createPhase() {
        T* layer = new T();
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    /// A new scene holding a new layer of the phase.
    template <class T>
    static engine::Scene* sceneOf() {
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = T::create()) scene->addChild(layer);
        return scene;
    }

    /// The phase's own objects, built after the patient (step 7 of the build).
    virtual void buildPhaseObjects() {}
    /// The tool rules, after the frame's bookkeeping of the same touch: the first that picks
    /// on a touch down, the held tool's on a move, a lift or a cancel.
    void phaseTouchBegan();
    void phaseTouchMoved();
    void phaseTouchEnded();

    /// The tools the touches run through, in the order a touch down tries them.
    void useTools(std::initializer_list<ToolRule*> tools) { tools_.assign(tools); }
    ToolRule* heldTool() const { return held_; }
    void hold(ToolRule& tool) { held_ = &tool; }
    void letGo() { held_ = nullptr; }
    /// The tool's rest point on the window.
    engine::Vec2 homeOf(const ToolRule& tool) const { return grid(tool.home.x, tool.home.y); }
    /// The thumbnail hides and is parked; the tool shows at its rest point.
    void takeFromPanel(const ToolRule& tool) const;
    /// The held picture slides back to its rest point in `seconds`.
    void slideHome(const ToolRule& tool, float seconds) const;
    /// Whether the touch point is in the place (design points).
    bool touchIn(const Place& place) const;
    /// Whether the tool reached its place (the touch point) or one of its targets (the
    /// probe's box), which it then records.
    bool reaches(ToolRule& tool) const;
    /// The closing voice line at completion, where the phase has one.
    virtual void closingLine() {}

    /// A design point on the window, the stretched scales and their mean.
    engine::Vec2 grid(float x, float y) const { return {sx_ * x, sy_ * y}; }
    float sx() const { return sx_; }
    float sy() const { return sy_; }
    float u() const { return (sx_ + sy_) / 2; }
    engine::Vec2 parked() const { return grid(kPark, kPark); }
    /// Stops the node and moves it out of sight.
    void park(engine::Node* node) const;
    /// The same, hidden as well.
    void hideAndPark(engine::Node* node) const;
    /// Stops the node and shows it at a point (screen points).
    static void showAt(engine::Node* node, engine::Vec2 at);
    /// A tool let go away from its target: it glides to `at` (points) in `seconds`, hides and
    /// is parked, while its thumbnail on the panel (if any) glides there too and shows.
    void glideBackToPanel(OVKImage* tool, OVKImage* thumb, engine::Vec2 at, float seconds) const;
    /// The same for a tool's held picture and thumbnail, to its rest point.
    void glideBackToPanel(const ToolRule& tool, float seconds) const {
        glideBackToPanel(tool.held, tool.thumb, homeOf(tool), seconds);
    }
    /// A stretched sprite from the file at a design point, added to the parent (the layer
    /// when null) at z; null when the file is missing.
    OVKImage* addSprite(const char* file, engine::Vec2 designPoint, int z,
                        engine::Node* parent = nullptr);

    /// Whether the touch point is in the node's box; whether two nodes' boxes meet.
    bool on(const engine::Node* node) const;
    bool meets(const engine::Node* a, const engine::Node* b) const;
    /// Plays a voice line the first time only; returns its id or 0.
    unsigned sayOnce(Once& said, const char* file);

    /// The controls out of the way while a tool is held, and back again.
    void hideControls();
    void showControls();
    /// The hint hand bobbing at a point (screen points), stroking from a to b, or parked.
    void hintBob(engine::Vec2 at);
    void hintStroke(engine::Vec2 from, engine::Vec2 to);
    void parkHint();
    /// "Partical_small.ogg" and the task burst restarted at the point (screen points).
    void playTaskBurst(engine::Vec2 at);
    /// Counts a task once (`counted` is its flag) and completes the phase when that was the
    /// last one.
    void countTask(Once& counted, bool sayClosingLine);
    /// The same for a tool's own task.
    void countTask(ToolRule& tool);
    /// Once per scene: the closing line (when asked), the overlay's toggle,
    /// "Partical_large.ogg" and the phase burst.
    void completePhase(bool sayClosingLine);

    engine::Size winSize_;
    engine::Vec2 touchPoint_;
    int idleCount_ = 0;
    int doneCount_ = 0;
    bool phaseComplete_ = false;
    unsigned voiceId_ = 0;

    OVKImage* background_ = nullptr;
    OVKImage* bed_ = nullptr;
    OVKImage* panel_ = nullptr;
    OVKImage* hintHand_ = nullptr;
    engine::ParticleSystem* taskBurst_ = nullptr;
    engine::ParticleSystem* phaseBurst_ = nullptr;
    SettingButtons* overlay_ = nullptr;
    OVKButtonImage* menuItem_ = nullptr;
    OVKButtonImage* nextItem_ = nullptr;
    OVKButton* menuMenu_ = nullptr;
    OVKButton* nextMenu_ = nullptr;

private:
    /// The held tool follows the finger; reaching its target lets it go.
    void follow(ToolRule& tool);
    /// Any one touch of the set, in the layer's space.
    engine::Vec2 touchInLayer(const engine::TouchSet& touches) const;
    void leaveTo(ScreenId screen, OVKButtonImage* pressed);
    engine::ParticleSystem* addBurst(const char* file);

    const PhaseFrameTraits& traits_;
    float sx_ = 1, sy_ = 1;
    PatientRig rig_;
    PatientExpressions expressions_;
    std::vector<ToolRule*> tools_;
    ToolRule* held_ = nullptr;
    bool cancelling_ = false;  // a lift that is the system's cancel
};
