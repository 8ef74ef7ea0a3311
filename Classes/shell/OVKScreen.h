#pragma once

#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "shell/ScreenFactory.h"

/// The shape every screen shares: a layer alone in its own scene, made by `scene()` and
/// `create()`, named by its class for the event log and analytics, remembering the last touch
/// and sending the back key to its parent screen.
///
/// A screen derives as `class Phase1 : public OVKScreen<Phase1, ScreenId::Phase1>` and
/// overrides `build()`. Its members take their build values from default member initialisers
/// (the class declares no constructor), so `create()` gets them zero-filled or as written.
template <class T, ScreenId Id>
class OVKScreen : public engine::Layer {
public:
    static constexpr ScreenId kScreen = Id;

    /// A new scene holding a new layer of the screen (autoreleased). A layer whose build
    /// failed is left out and the scene is empty.
    static engine::Scene* scene() {
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = T::create()) scene->addChild(layer);
        return scene;
    }

    /// A new layer, built (autoreleased); null when its build failed.
    static T* create() {
        T* layer = new T();  // value-initialised: members without an initialiser are zero
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    /// The screen class, as the event log names it.
    const char* className() const override { return screenClassName(Id); }

    /// Initialises the layer, sends the analytics name (where the screen table has one) and
    /// builds.
    bool init() override {
        if (!engine::Layer::init()) return false;
        if (const char* name = screenAnalyticsName(Id)) GoogleAnalytics::sendScreen(name);
        return build();
    }

    /// The touch point becomes the touch's position on the screen (scene coordinates).
    void touchesBegan(const engine::TouchSet& touches) override { rememberTouch(touches); }
    void touchesMoved(const engine::TouchSet& touches) override { rememberTouch(touches); }
    void touchesEnded(const engine::TouchSet& touches) override { rememberTouch(touches); }

    /// Replaces the running scene at once with the parent screen; on the splash and the main
    /// menu the platform side decides.
    void keyBackClicked() override {
        if (const auto parent = backTarget(Id)) {
            if (engine::Scene* s = makeScene(*parent)) engine::Director::instance().replaceScene(s);
        } else {
            demoClass::getInstance();
        }
    }

protected:
    /// Makes the screen's calls to the platform side and creates its content; false fails
    /// the create.
    virtual bool build() = 0;

    /// Back key on, touches on in all-at-once mode at the default priority.
    void enableBackAndTouches() {
        setKeypadEnabled(true);
        setTouchMode(TouchMode::AllAtOnce);
        setTouchEnabled(true);
    }

    /// Stores any one touch of the set as the touch point.
    void rememberTouch(const engine::TouchSet& touches) {
        if (!touches.empty()) touchPoint = touches.front()->getLocation();
    }

    /// The visible size (768 × 1024 once the design canvas is set).
    static engine::Size winSize() { return engine::Director::instance().visibleSize(); }
    /// A design-grid point on the visible size.
    static engine::Vec2 grid(float x, float y) {
        const engine::Size size = winSize();
        return {size.width / 768.0f * x, size.height / 1024.0f * y};
    }
    /// The stretched grid scale in x and y, and the mean of both.
    static float gridScaleX() { return winSize().width / 768.0f; }
    static float gridScaleY() { return winSize().height / 1024.0f; }
    static float gridScale() { return (gridScaleX() + gridScaleY()) / 2; }

    /// The last touch, in scene coordinates.
    engine::Vec2 touchPoint;
};
