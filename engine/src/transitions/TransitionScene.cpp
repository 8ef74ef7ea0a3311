/*
 * Hands the screen from the scene running at construction to an incoming one over a fixed time.
 * Entering turns touches off and sets both scenes up, each update adds time, and when the time is
 * used up the director is asked to replace the transition with the incoming scene. Leaving
 * restores touches and exits whichever scene should not go on. Drawing passes the progress to
 * drawScenes, and the helpers append a scene whole, faded or clipped. The finished_ flag links
 * these paths: it pins progress at 1 and tells onExit that the incoming scene must stay running.
 */
#include "engine/transitions/TransitionScene.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
namespace {

// With factor at most 255 the result fits a byte: 200 at factor 128 is 25600 / 255, cut to 100.
uint8_t scaled(uint8_t value, unsigned factor) {
    return uint8_t(value * factor / 255);
}

// Under a source factor of one the vertex colour is premultiplied, so fading scales all four
// channels; otherwise the colour is straight and only alpha scales.
void appendFaded(DrawList& out, const DrawList& in, float opacity) {
    // Rounded to the nearest step, so 0.5 becomes 128. A vertex with red 200 and alpha 255 then
    // turns into 100 and 128 when premultiplied, 200 and 128 when straight.
    const unsigned factor = unsigned(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    out.appendEdited(in, [factor](const DrawCommand& command, Quad& quad, ColorMask&) {
        const unsigned rgb = command.blend.src == gl::kOne ? factor : 255;
        for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            v->color = {scaled(v->color.r, rgb), scaled(v->color.g, rgb), scaled(v->color.b, rgb),
                        scaled(v->color.a, factor)};
        }
    });
}

VisitState withEffect(const VisitState& self, const AffineTransform& effect) {
    VisitState state = self;
    state.transform = self.transform.concat(effect);
    return state;
}

}  // namespace

// The outgoing scene and stack depth are read here because onEnter compares this depth with the
// later one. A negative duration becomes zero, which reports full progress at once.
TransitionScene::TransitionScene(float duration, Scene* incoming)
    : inScene_(incoming),
      outScene_(Director::instance().runningScene()),
      duration_(std::max(duration, 0.0f)),
      stackDepthAtCreation_(Director::instance().sceneStackDepth()) {}

TransitionScene::~TransitionScene() = default;

float TransitionScene::progress() const {
    if (finished_ || duration_ <= 0) return 1;
    return float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    TouchDispatcher& touches = Director::instance().touchDispatcher();
    // Remembered so that onExit puts back the earlier state instead of enabling touches that were
    // already off.
    touchesWereEnabled_ = touches.isEnabled();
    touches.setEnabled(false);
    // Replacing keeps the stack's depth; a transition pushed over a scene deepens it.
    cleansUpOutScene_ = Director::instance().sceneStackDepth() <= stackDepthAtCreation_;
    Scene* out = outScene_.get();
    Scene* in = inScene_.get();
    // The outgoing scene is only told that its exit begins; its onExit waits for the transition's
    // own, so it keeps running during the effect. When both pointers name one scene, it must not
    // be told to leave.
    if (out && out != in && out->isRunning()) out->onExitTransitionDidStart();
    if (in && !in->isRunning()) in->onEnter();
    startEffect();
    scheduleUpdate();
}

void TransitionScene::onExit() {
    unscheduleUpdate();
    Director::instance().touchDispatcher().setEnabled(touchesWereEnabled_);
    Scene* out = outScene_.get();
    Scene* in = inScene_.get();
    if (out && out != in) {
        if (out->isRunning()) out->onExit();
        // Depth 1 at creation and 1 on entry means replaced, so the scene is cleaned up; depth 2
        // on entry means pushed, and the scene below is left intact for a return.
        if (cleansUpOutScene_) out->cleanup();
    }
    // Replaced before it could hand over: the incoming scene never becomes the running one.
    if (in && !finished_ && in->isRunning()) {
        in->onExitTransitionDidStart();
        in->onExit();
        in->cleanup();
    }
    // From here the outgoing scene is null, which drawScene and drawSceneClipped skip.
    outScene_.reset();
    Scene::onExit();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The tolerance lets a sum of frame steps that rounds just short of the duration finish now,
    // not a frame later.
    if (elapsed_ + kTimeEpsilon >= duration_) finish();
}

void TransitionScene::finish() {
    // Set before the replacement, so that the onExit it brings about does not shut down the
    // incoming scene.
    finished_ = true;
    unscheduleUpdate();
    if (inScene_) Director::instance().replaceScene(inScene_.get());
}

void TransitionScene::visit(DrawList& list, const VisitState& parent) {
    if (!isVisible() || !inScene_) return;
    VisitState self = childState(parent);
    // Overrides what childState worked out, so the transition's own opacity and tint do not reach
    // the scenes.
    self.opacity = 255;
    self.color = Color3B::white();
    drawScenes(list, self, progress());
}

void TransitionScene::drawScene(Scene* scene, DrawList& list, const VisitState& self,
                                const AffineTransform& effect, float opacity) {
    if (!scene || opacity <= 0) return;
    if (opacity >= 1) {
        scene->visit(list, withEffect(self, effect));
        return;
    }
    // Fading edits finished vertices, so the scene is first drawn into a scratch list; at full
    // opacity it goes straight into the output.
    appendFaded(list, sceneList(scene, self, effect), opacity);
}

void TransitionScene::drawSceneClipped(Scene* scene, DrawList& list, const VisitState& self,
                                       const Rect& clip, const AffineTransform& effect,
                                       float opacity) {
    if (!scene || opacity <= 0 || clip.size.width <= 0 || clip.size.height <= 0) return;
    // The clip is in the scene's coordinates and takes the same effect as its content, so both
    // move together.
    list.pushClip(self.transform.concat(effect).applyToRect(clip));
    drawScene(scene, list, self, effect, opacity);
    list.popClip();
}

// The incoming scene has its own scratch list and any other scene uses the second, so both can be
// held at once. The returned reference is overwritten by the next call for the same slot.
const DrawList& TransitionScene::sceneList(Scene* scene, const VisitState& self,
                                           const AffineTransform& effect) {
    DrawList& scratch = scratch_[scene == inScene_.get() ? 0 : 1];
    scratch.clear();
    if (scene) scene->visit(scratch, withEffect(self, effect));
    return scratch;
}

// Unlike drawSceneClipped, the clip is used as given, without a transform. One recorded list can
// be appended repeatedly with different clips, without visiting the scene again.
void TransitionScene::appendClipped(DrawList& list, const DrawList& scene, const Rect& clip,
                                    float opacity) {
    if (opacity <= 0 || clip.size.width <= 0 || clip.size.height <= 0) return;
    list.pushClip(clip);
    if (opacity >= 1)
        list.append(scene);
    else
        appendFaded(list, scene, opacity);
    list.popClip();
}

void TransitionScene::drawRect(DrawList& list, const VisitState& self, const Rect& rect,
                               Color4F color) {
    const auto channel = [&](float c) {
        // Colour is multiplied by alpha to suit the premultiplied blend below: white at alpha 0.5
        // gives 128 in all four channels.
        return uint8_t(std::clamp(c * color.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const Color4B c{channel(color.r), channel(color.g), channel(color.b),
                    uint8_t(std::clamp(color.a, 0.0f, 1.0f) * 255.0f + 0.5f)};
    const AffineTransform& t = self.transform;
    const auto corner = [&](float x, float y) {
        const Vec2 p = t.apply({x, y});
        return Vertex{p.x, p.y, 0, 0, c};
    };
    const Quad quad{corner(rect.minX(), rect.minY()), corner(rect.maxX(), rect.minY()),
                    corner(rect.minX(), rect.maxY()), corner(rect.maxX(), rect.maxY())};
    list.addQuad(nullptr, BlendFunc::premultiplied(), quad);
}

}  // namespace engine
