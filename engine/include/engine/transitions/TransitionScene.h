#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace engine {

/// A scene that plays an effect between the scene running when it was made (outgoing) and
/// the scene it carries (incoming), then hands over: on the frame its duration is reached it
/// calls `Director::replaceScene(incoming)`. Pass it to `Director::replaceScene` like any
/// scene. Both scenes are drawn by the effect while it plays; they are not its children.
/// Touches are off while it plays. The outgoing scene leaves when the transition is replaced,
/// and is cleaned up too unless the transition was pushed over it.
/// @warning Make it in the frame it is passed to the director: the outgoing scene is the
/// one running when it is made.
class TransitionScene : public Scene {
public:
    /// "TransitionScene".
    const char* typeName() const override { return "TransitionScene"; }
    /// "Transition", what the event log names while a transition plays.
    std::string screenName() const override { return "Transition"; }
    /// Always true.
    bool isTransition() const override { return true; }
    /// The incoming scene: it has entered and is the one the player will use, while the
    /// outgoing one has begun to leave and must start nothing new (a back key answered by
    /// both would change the scene twice).
    const Scene* inputScene() const override { return inScene_ ? inScene_.get() : this; }

    /// The scene handed over to at the end (retained by the transition).
    Scene* inScene() const { return inScene_.get(); }
    /// The scene running when the transition was made; null if none (retained).
    Scene* outScene() const { return outScene_.get(); }
    /// Seconds the effect lasts.
    float duration() const { return duration_; }
    /// Seconds played so far.
    double elapsed() const { return elapsed_; }
    /// Progress of the effect, 0 at the start to 1 at the end.
    float progress() const;
    /// True once the hand-over has been asked of the director.
    bool isFinished() const { return finished_; }

    /// Starts the effect: the incoming scene enters, the outgoing one starts leaving.
    void onEnter() override;
    /// The outgoing scene leaves; the incoming one too unless it was handed over.
    void onExit() override;
    /// Advances the effect; hands over when the duration is reached.
    void update(float dt) override;
    /// Draws both scenes as the effect has them at the current progress.
    void visit(DrawList& list, const VisitState& parent) override;

protected:
    TransitionScene(float duration, Scene* incoming);
    ~TransitionScene() override;

    /// Adds both scenes to the list at progress t (0..1). `self` maps this scene's space
    /// (its content size, origin bottom-left) to the list.
    virtual void drawScenes(DrawList& list, const VisitState& self, float t) = 0;
    /// Called once when the effect starts (random choices, say).
    virtual void startEffect() {}

    /// Draws a scene through an extra transform (in this scene's space) at an opacity 0..1.
    void drawScene(Scene* scene, DrawList& list, const VisitState& self,
                   const AffineTransform& effect = AffineTransform::identity(), float opacity = 1);
    /// Like drawScene, clipped to `clip` (this scene's space, moved by `effect` too).
    void drawSceneClipped(Scene* scene, DrawList& list, const VisitState& self, const Rect& clip,
                          const AffineTransform& effect = AffineTransform::identity(),
                          float opacity = 1);
    /// Builds the scene's quads once into a scratch list owned by the transition (0: incoming,
    /// 1: outgoing), for effects that show one scene through many clips.
    const DrawList& sceneList(Scene* scene, const VisitState& self,
                              const AffineTransform& effect = AffineTransform::identity());
    /// Appends a scratch list clipped to `clip` (already in list space), at an opacity 0..1.
    static void appendClipped(DrawList& list, const DrawList& scene, const Rect& clip,
                              float opacity);
    /// Appends a scratch list through a grid of cells over this scene, each at the opacity
    /// `opacityOf(column, row)` gives (row 0 at the bottom); whole cells next to each other in
    /// a row share one clip, cells at 0 are left out.
    template <class OpacityOf>
    void appendCells(DrawList& list, const DrawList& scene, const VisitState& self, int columns,
                     int rows, OpacityOf&& opacityOf) const;
    /// A rectangle of one colour (straight alpha) in this scene's space.
    static void drawRect(DrawList& list, const VisitState& self, const Rect& rect, Color4F color);
    /// This scene's size.
    Size size() const { return getContentSize(); }

private:
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
    bool touchesWereEnabled_ = true;
    size_t stackDepthAtCreation_ = 0;
    bool cleansUpOutScene_ = true;
    DrawList scratch_[2];
    DrawList faded_;
};

template <class OpacityOf>
void TransitionScene::appendCells(DrawList& list, const DrawList& scene, const VisitState& self,
                                  int columns, int rows, OpacityOf&& opacityOf) const {
    const Size s = size();
    const auto cell = [&](int c0, int c1, int row) {
        const float x0 = s.width * float(c0) / float(columns);
        const float x1 = s.width * float(c1) / float(columns);
        const float y0 = s.height * float(row) / float(rows);
        const float y1 = s.height * float(row + 1) / float(rows);
        return self.transform.applyToRect(Rect(x0, y0, x1 - x0, y1 - y0));
    };
    for (int row = 0; row < rows; ++row) {
        int runStart = -1;
        for (int column = 0; column <= columns; ++column) {
            const float opacity = column < columns ? opacityOf(column, row) : 0.0f;
            if (opacity >= 1) {
                if (runStart < 0) runStart = column;
                continue;
            }
            if (runStart >= 0) appendClipped(list, scene, cell(runStart, column, row), 1);
            runStart = -1;
            if (opacity > 0) appendClipped(list, scene, cell(column, column + 1, row), opacity);
        }
    }
}

}  // namespace engine
