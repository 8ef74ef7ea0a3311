#pragma once

#include "engine/core/Node.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegates.h"

namespace engine {

/// A full-screen node that can receive touches (all-at-once by default, or one by one with a
/// priority and swallowing), the back key and the accelerometer. Registrations are active
/// only while the layer is in the running scene, and dropped when it leaves.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate,
              public AccelerometerDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    /// Sets up a layer as `create()` does; false when that fails (subclasses override).
    virtual bool init();
    const char* typeName() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    /// Registers with the touch dispatcher as the mode says; subclasses may register otherwise.
    virtual void registerWithTouchDispatcher();
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setAccelerometerEnabled(bool enabled);

    // One by one (targeted): claim by returning true.
    bool touchBegan(Touch*) override { return false; }
    // Accelerometer.
    void didAccelerate(double, double, double, double) override {}
    /// The layer itself: keys and readings go to the scene it is in.
    const Node* inputNode() const override { return this; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    ~Layer() override;

private:
    void registerAll();
    void unregisterAll();
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

/// A layer filled with one colour (with opacity).
class LayerColor : public Layer {
public:
    /// Visible size by default.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(DrawList& list, const VisitState& state) override;
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

protected:
    LayerColor(Color4B color, float width, float height);

private:
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
