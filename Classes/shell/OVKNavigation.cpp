/*
 * Forwards scene changes and run control to the director singleton and keeps no state of its own.
 * The overload with a transition does one step more: it wraps the scene first and hands over the
 * wrapper instead.
 */
#include "shell/OVKNavigation.h"

#include "engine/core/Director.h"
#include "engine/transitions/TransitionKinds.h"

void OVKNavigation::presentView(engine::Scene* scene, OVKTransition transition, float duration) {
    // The enum crosses as a plain int, so its values must agree with the numbers createTransition
    // expects.
    if (engine::Scene* wrapped =
            engine::createTransition(static_cast<int>(transition), duration, scene))
        engine::Director::instance().replaceScene(wrapped);
}

void OVKNavigation::presentView(engine::Scene* scene) {
    engine::Director::instance().replaceScene(scene);
}

void OVKNavigation::pushView(engine::Scene* scene) {
    engine::Director::instance().pushScene(scene);
}

void OVKNavigation::popView() {
    engine::Director::instance().popScene();
}

void OVKNavigation::popToRootView() {
    engine::Director::instance().popToRootScene();
}

void OVKNavigation::end() {
    engine::Director::instance().end();
}

void OVKNavigation::pause() {
    engine::Director::instance().pause();
}

void OVKNavigation::resume() {
    engine::Director::instance().resume();
}
