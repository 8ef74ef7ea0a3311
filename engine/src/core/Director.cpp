/*
 * Runs the game frame by frame: mainLoop carries out a requested scene change, delivers queued
 * input, steps actions and timers, draws, then drains the autorelease pool. Once a scene is
 * running, the scene calls only edit the stack and leave the target in nextScene_; setNextScene
 * acts on it at the start of the next frame. Stack entries, runningScene_ and nextScene_ each hold
 * their own reference to a scene. end() likewise only sets a flag, and the following mainLoop
 * tears everything down through reset().
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Trace.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      accelerometerDispatcher_(std::make_unique<AccelerometerDispatcher>()),
      nullRenderer_(std::make_unique<NullRenderer>()),
      renderer_(nullRenderer_.get()) {
    pendingInput_.reserve(64);
    deliveringInput_.reserve(64);
}

Director::~Director() = default;

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    // An unset frame size gives a scale of 1 instead of a division by zero. With a 720x1280 frame
    // and a 360x640 design, view point (180, 320) becomes (90, 640 - 160) = (90, 480), as y runs
    // down in the view and up in the design.
    const float sx = frameSize_.width > 0 ? designSize_.width / frameSize_.width : 1;
    const float sy = frameSize_.height > 0 ? designSize_.height / frameSize_.height : 1;
    return {viewPoint.x * sx, designSize_.height - viewPoint.y * sy};
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
    const float sx = designSize_.width > 0 ? frameSize_.width / designSize_.width : 1;
    const float sy = designSize_.height > 0 ? frameSize_.height / designSize_.height : 1;
    return {glPoint.x * sx, (designSize_.height - glPoint.y) * sy};
}

// Null selects the built-in null renderer, so mainLoop can draw without checking. The pointer is
// borrowed.
void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : nullRenderer_.get();
}

// Starts the first scene, which enters at once without waiting for a frame; with a scene already
// running the call does nothing.
void Director::runWithScene(Scene* scene) {
    if (!scene || runningScene_) return;
    scene->retain();
    sceneStack_.push_back(scene);
    runningScene_ = scene;
    scene->retain();
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    trace().onScene(scene->screenName());
}

void Director::recordNext(Scene* scene) {
    changeAskedFrame_ = frames_;
    // Retained before the old target is released, so naming the same scene twice cannot free it.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    nextSceneHooked_ = true;
}

void Director::replaceScene(Scene* scene) {
    if (!scene || ended_) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_) return;
    sendCleanupToScene_ = true;
    scene->retain();  // the stack's reference, taken before the old one may go
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    recordNext(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene || ended_) return;
    // The covered scene stays on the stack and can run again, so it exits without cleanup.
    sendCleanupToScene_ = false;
    scene->retain();
    sceneStack_.push_back(scene);
    recordNext(scene);
}

void Director::popScene() {
    if (sceneStack_.empty() || ended_) return;
    sceneStack_.back()->release();
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    Scene* scene = sceneStack_.back();
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    // A scene being returned to skips sceneChangeHook_, which runs for replaced and pushed ones.
    nextSceneHooked_ = false;
    changeAskedFrame_ = frames_;
}

void Director::popToRootScene() {
    if (sceneStack_.size() <= 1) return;
    // Stops at two because popScene below takes off the last one above the root and makes the root
    // the next scene. The running scene only loses its stack entry here; its exit is left to
    // setNextScene.
    while (sceneStack_.size() > 2) {
        Scene* scene = sceneStack_.back();
        sceneStack_.pop_back();
        if (scene != runningScene_) {
            if (scene->isRunning()) {
                scene->onExitTransitionDidStart();
                scene->onExit();
            }
            scene->cleanup();
        }
        scene->release();
    }
    popScene();
}

void Director::end() {
    purgeRequested_ = true;
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

// Needs a non-null nextScene_, which mainLoop checks. The field is emptied first, so a change
// asked for by the hook or by a scene's callbacks is kept for the next frame.
void Director::setNextScene() {
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;
    Scene* outgoing = runningScene_;
    // Run as the change is carried out, not when it was asked for: the incoming scene gets
    // what the hook reads now, and the leaving scene is never drawn as the hook leaves it.
    if (nextSceneHooked_ && sceneChangeHook_) sceneChangeHook_(outgoing, incoming);
    const bool outgoingIsTransition = outgoing && outgoing->isTransition();
    const bool incomingIsTransition = incoming->isTransition();
    // A transition runs the outgoing scene's exit itself; so does handing over from one.
    if (outgoing && !incomingIsTransition) {
        if (outgoing->isRunning()) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
        }
        if (sendCleanupToScene_) outgoing->cleanup();
    }
    if (outgoing) outgoing->release();
    runningScene_ = incoming;  // carries nextScene_'s reference
    touchDispatcher_->cancelAll();
    // Coming out of a transition, the incoming scene may already be running; it then gets only the
    // finishing call, since onEnter would enter it a second time.
    if (!outgoingIsTransition || !incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    } else {
        incoming->onEnterTransitionDidFinish();
    }
    trace().onScene(incoming->screenName());
    evictAfterFrame_ = true;
}

void Director::deliverInput() {
    // Swapping first means events queued while a handler runs wait for the next frame and cannot
    // disturb this loop.
    deliveringInput_.swap(pendingInput_);
    for (const InputEvent& event : deliveringInput_) {
        // Touches are off during a transition; keys and readings reach one scene only.
        const Scene* target = runningScene_ ? runningScene_->inputScene() : nullptr;
        switch (event.kind) {
            case InputEvent::Kind::Touch: {
                const Vec2 p = convertToGL({event.x, event.y});
                touchDispatcher_->dispatch(event.phase, event.touchId, p.x, p.y);
                break;
            }
            case InputEvent::Kind::BackKey:
                keypadDispatcher_->dispatchBack(target);
                break;
            case InputEvent::Kind::Acceleration:
                accelerometerDispatcher_->dispatch(event.ax, event.ay, event.az, totalTime_,
                                                   target);
                break;
        }
    }
    deliveringInput_.clear();
}

void Director::mainLoop(double dt) {
    if (ended_) return;
    if (purgeRequested_) {
        reset();
        // Set after reset(), which clears it.
        ended_ = true;
        return;
    }
    ++frames_;
    // Pausing zeroes dt_ and stops actions and timers, while totalTime_, input and drawing go on.
    dt_ = paused_ ? 0 : dt;
    totalTime_ += dt;
    phases_ = FramePhases{};
    // Read once per frame, so switching it midway cannot leave mark at its empty start value.
    const bool timing = phaseTiming_;
    auto mark = timing ? Clock::now() : Clock::time_point{};
    // Stores the time since the previous lap and restarts from now: readings at 0, 2 and 5 ms give
    // 2 for the first phase and 3 for the second.
    const auto lap = [&mark, timing](double& phaseMs) {
        if (!timing) return;
        const auto now = Clock::now();
        phaseMs = std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };
    if (nextScene_) setNextScene();
    lap(phases_.sceneMs);
    // What the handlers and timers spend on sounds and pictures, told apart from the rest.
    const AudioEngine& audio = AudioEngine::instance();
    const double soundBefore = audio.soundMs(), decodeBefore = Texture2D::decodeMsOnThisThread(),
                 targetBefore = RenderTexture::drawMsTotal();
    deliverInput();
    lap(phases_.inputMs);
    if (!paused_) {
        actionManager_->update(float(dt));
        scheduler_->update(float(dt));
    }
    lap(phases_.updateMs);
    // These are growth in running totals and overlap inputMs and updateMs, so adding them to those
    // would count the time twice.
    phases_.soundMs = std::max(audio.soundMs() - soundBefore, 0.0);
    phases_.decodeMs = std::max(Texture2D::decodeMsOnThisThread() - decodeBefore, 0.0);
    phases_.targetMs = std::max(RenderTexture::drawMsTotal() - targetBefore, 0.0);
    if (drawingEnabled_) {
        buildDrawList();
        lap(phases_.drawListMs);
        renderer_->drawFrame(drawList_, clearColor_);
        lap(phases_.renderMs);
    }
    AutoreleasePool::instance().drain();
    if (evictAfterFrame_) {
        // After the drain: the old scene's last nodes are gone only now.
        evictAfterFrame_ = false;
        // A change asked for by a handler in frame 100 is carried out in frame 101, and 100 is
        // what is passed here.
        TextureCache::instance().removeUnusedTextures(changeAskedFrame_);
    }
    lap(phases_.releaseMs);
}

void Director::buildDrawList() {
    drawList_.clear();
    if (runningScene_) runningScene_->visit(drawList_, VisitState{});
}

// Leaves the Director ready for runWithScene again: scenes are let go, dispatchers, actions and
// timers emptied, and the state flags cleared. frames_ and totalTime_ run on.
void Director::reset() {
    touchDispatcher_->cancelAll();
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        if (runningScene_->isRunning()) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
        }
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    while (!sceneStack_.empty()) {
        Scene* scene = sceneStack_.back();
        sceneStack_.pop_back();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::instance().drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    accelerometerDispatcher_->removeAllDelegates();
    pendingInput_.clear();
    paused_ = false;
    ended_ = false;
    purgeRequested_ = false;
    sceneChangeHook_ = nullptr;
    evictAfterFrame_ = false;
    drawList_.clear();
}

}  // namespace engine
