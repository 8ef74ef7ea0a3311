/*
 * Connects a node to the touch, keypad and accelerometer dispatchers, and draws a plain coloured
 * rectangle in the derived class. Each input has a flag that outlives the registration: setters
 * record it at once but touch the dispatcher only while the node runs, and entering or leaving the
 * running state registers or unregisters according to the flags. Dispatchers and screen size come
 * from the Director, which must be usable before a layer is built.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawList.h"

namespace engine {

// A layer whose init() fails is deleted directly, before it reaches the autorelease pool, so the
// pool never holds a dead pointer. The caller must retain or add the result to keep it past the
// next drain.
Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    // The position then means the bottom left corner, while scaling and rotation still turn about
    // the centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().visibleSize());
}

Layer::~Layer() {
    // Removes every registration regardless of the flags, so no dispatcher keeps a pointer to a
    // destroyed layer.
    unregisterAll();
}

bool Layer::init() {
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
    if (touchMode_ == TouchMode::AllAtOnce) {
        dispatcher.addStandardDelegate(this, touchPriority_);
    } else {
        dispatcher.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    // Stored before the running check, so a layer enabled while off stage is registered later by
    // onEnter().
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
        // Both delegate kinds are removed because touchMode_ may already hold the new mode when
        // setTouchMode() gets here, and so no longer tells which kind was registered.
        dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    // Switching off and on again registers anew under the new mode. A single call with true would
    // return early, as the flag is already set.
    if (touchEnabled_) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    if (touchEnabled_) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

// Stores the flag only; registerWithTouchDispatcher() passes it on, and just in the targeted mode.
void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        Director::instance().keypadDispatcher().addDelegate(this);
    else
        Director::instance().keypadDispatcher().removeDelegate(this);
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == accelerometerEnabled_) return;
    accelerometerEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        Director::instance().accelerometerDispatcher().addDelegate(this);
    else
        Director::instance().accelerometerDispatcher().removeDelegate(this);
}

void Layer::registerAll() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::instance().keypadDispatcher().addDelegate(this);
    if (accelerometerEnabled_) Director::instance().accelerometerDispatcher().addDelegate(this);
}

void Layer::unregisterAll() {
    Director& director = Director::instance();
    director.touchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    director.touchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    director.keypadDispatcher().removeDelegate(this);
    director.accelerometerDispatcher().removeDelegate(this);
}

// The layer registers before Node::onEnter() enters the children, so it comes ahead of them in the
// order of registration.
void Layer::onEnter() {
    registerAll();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterAll();
    Node::onExit();
}

// --- LayerColor --------------------------------------------------------------------------

LayerColor* LayerColor::create(Color4B color) {
    const Size size = Director::instance().visibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor(color, width, height);
    layer->autorelease();
    return layer;
}

LayerColor::LayerColor(Color4B color, float width, float height) {
    setColor({color.r, color.g, color.b});
    // The alpha becomes the node's opacity, so later opacity changes act on the same value that
    // draw() uses.
    setOpacity(color.a);
    setContentSize({width, height});
}

void LayerColor::draw(DrawList& list, const VisitState& state) {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const uint8_t opacity = displayedOpacity(state);
    if (opacity == 0) return;
    const Color3B c = displayedColor(state);
    // Solid quads carry straight colour with the layer's opacity in alpha.
    const Color4B color{c.r, c.g, c.b, opacity};
    const AffineTransform& t = state.transform;
    Quad q;
    // Corners are transformed here, on the CPU. The v coordinate runs against y: the bottom edge
    // gets 1 and the top edge 0.
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = t.apply({x, y});
        return Vertex{p.x, p.y, u, v, color};
    };
    q.bl = corner(0, 0, 0, 1);
    q.br = corner(size.width, 0, 1, 1);
    q.tl = corner(0, size.height, 0, 0);
    q.tr = corner(size.width, size.height, 1, 0);
    list.addQuad(nullptr, blend_, q);
}

}  // namespace engine
