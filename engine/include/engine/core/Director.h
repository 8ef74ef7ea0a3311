#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeypadDispatcher;
class AccelerometerDispatcher;
class Renderer;

/// Runs the scenes: one running scene, a stack for push/pop, and the frame loop.
/// Frame order inside `mainLoop`: pending scene change; queued input; actions; per-frame
/// updates and timers; the draw list is built and handed to the renderer; autoreleased
/// objects are released. Carrying out a scene change drops the cached textures no scene uses
/// (keeping those asked for since the change was asked: the new scene's preloads).
/// @warning One thread: every call on the engine thread, never inside a destructor of a node.
class Director {
public:
    static Director& instance();

    /// Visible size of the design canvas (768 × 1024 once set, exact fit).
    Size visibleSize() const { return designSize_; }
    Size winSize() const { return designSize_; }
    Vec2 visibleOrigin() const { return {}; }
    /// The design canvas; the whole canvas is stretched to the frame in x and y.
    void setDesignResolution(Size design) { designSize_ = design; }
    /// Size of the output in pixels (window or offscreen picture); view touches use it.
    void setFrameSize(Size frame) { frameSize_ = frame; }
    Size frameSize() const { return frameSize_; }
    /// View pixels (y down) → design points (y up).
    Vec2 convertToGL(Vec2 viewPoint) const;
    /// Design points (y up) → view pixels (y down).
    Vec2 convertToUI(Vec2 glPoint) const;

    /// Starts the first scene at once (no scale rule).
    void runWithScene(Scene* scene);
    /// Makes the scene the next one; the change happens at the start of the next frame.
    void replaceScene(Scene* scene);
    /// Pushes the running scene down and makes this one the next (at the next frame).
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    /// Ends the director: the scenes are cleaned up and the loop reports it should stop.
    void end();
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    bool hasEnded() const { return ended_; }

    Scene* runningScene() const { return runningScene_; }
    /// The scene recorded to become the running one at the next frame, if any.
    Scene* nextScene() const { return nextScene_; }
    size_t sceneStackDepth() const { return sceneStack_.size(); }

    /// Called when a scene recorded by replace or push (also when a transition hands over)
    /// takes over, at the start of the frame that carries the change out, before the scenes
    /// leave and enter: outgoing is the running scene (may be null), incoming the new one.
    using SceneChangeHook = std::function<void(Scene* outgoing, Scene* incoming)>;
    void setSceneChangeHook(SceneChangeHook hook) { sceneChangeHook_ = std::move(hook); }

    /// One frame of `dt` seconds (the hosts always pass 1/60).
    void mainLoop(double dt);
    /// Input to deliver at the start of the next frame.
    void queueInput(const InputEvent& event) { pendingInput_.push_back(event); }

    uint64_t frameCount() const { return frames_; }
    /// Virtual seconds since the first frame.
    double totalTime() const { return totalTime_; }
    /// The dt of the frame being run.
    float deltaTime() const { return float(dt_); }

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actionManager_; }
    TouchDispatcher& touchDispatcher() { return *touchDispatcher_; }
    KeypadDispatcher& keypadDispatcher() { return *keypadDispatcher_; }
    AccelerometerDispatcher& accelerometerDispatcher() { return *accelerometerDispatcher_; }

    /// The renderer the frame list goes to (not owned; a null renderer when none is set).
    void setRenderer(Renderer* renderer);
    Renderer& renderer() { return *renderer_; }
    const Renderer& renderer() const { return *renderer_; }
    /// The list built for the last frame.
    const DrawList& drawList() const { return drawList_; }
    /// Rebuilds the draw list of the running scene without stepping time.
    void buildDrawList();
    /// Skip building the draw list (benchmarks of update alone).
    void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    Color4F clearColor() const { return clearColor_; }

    /// Milliseconds the last frame spent in each of its parts, in frame order.
    struct FramePhases {
        double sceneMs = 0;     ///< carrying out a scene change (old scene out, new one in)
        double inputMs = 0;     ///< delivering input (where handlers build scenes)
        double updateMs = 0;    ///< actions and timers
        double drawListMs = 0;  ///< building the draw list
        double renderMs = 0;    ///< the renderer with the list (decode, upload, submit)
        double releaseMs = 0;   ///< releasing the frame's autoreleased objects
        /// Of inputMs and updateMs: starting, stopping and loading sounds (AudioEngine).
        double soundMs = 0;
        /// Of inputMs and updateMs: producing pictures' pixels (decoding, or waiting for a
        /// decoder), where a handler needs them before the renderer does.
        double decodeMs = 0;
        /// Of inputMs and updateMs: drawing into render targets (RenderTexture).
        double targetMs = 0;
        double totalMs() const {
            return sceneMs + inputMs + updateMs + drawListMs + renderMs + releaseMs;
        }
    };
    const FramePhases& lastPhases() const { return phases_; }
    /// Whether frames time their parts (on by default). Off, `lastPhases` stays zero and a
    /// frame reads no clock: in the browser each reading is a call out to the page.
    void setPhaseTiming(bool on) { phaseTiming_ = on; }
    /// Milliseconds the last frame spent in update (actions and timers) and in the draw list.
    double lastUpdateMs() const { return phases_.updateMs; }
    double lastDrawMs() const { return phases_.drawListMs; }

    /// Drops every scene and queued input and starts over (tests, new runs).
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    void deliverInput();
    void recordNext(Scene* scene);

    Size designSize_{768, 1024};
    Size frameSize_{768, 1024};
    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // retained
    bool nextSceneHooked_ = false;   // recorded by replace or push: the hook runs at take-over
    bool sendCleanupToScene_ = false;
    uint64_t changeAskedFrame_ = 0;   // when the pending change was asked for
    bool evictAfterFrame_ = false;    // a change was carried out this frame
    std::vector<Scene*> sceneStack_;  // retained, bottom first; top is the running scene
    bool paused_ = false;
    bool ended_ = false;
    bool purgeRequested_ = false;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
    double dt_ = 0;
    FramePhases phases_;
    bool drawingEnabled_ = true;
    bool phaseTiming_ = true;
    Color4F clearColor_{0, 0, 0, 1};
    SceneChangeHook sceneChangeHook_;
    std::vector<InputEvent> pendingInput_;
    std::vector<InputEvent> deliveringInput_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<AccelerometerDispatcher> accelerometerDispatcher_;
    std::unique_ptr<Renderer> nullRenderer_;
    Renderer* renderer_ = nullptr;
    DrawList drawList_;
};

}  // namespace engine
