#pragma once

#include "shell/OVKTransition.h"

namespace engine {
class Scene;
}

/// Scene presentation on the director. Every change is carried out at the start of the next
/// frame, and the banner scale rule applies to what replace and push present.
class OVKNavigation {
public:
    /// Replaces the running scene by the scene wrapped in the transition; a kind outside the
    /// table presents nothing and the running scene stays.
    static void presentView(engine::Scene* scene, OVKTransition transition, float duration);
    /// Replaces the running scene by the scene at once.
    static void presentView(engine::Scene* scene);
    /// Pushes the scene on the director's stack.
    static void pushView(engine::Scene* scene);
    /// Pops the top scene.
    static void popView();
    /// Pops down to the first scene.
    static void popToRootView();
    /// Ends the director.
    static void end();
    static void pause();
    static void resume();
};
