#include "shell/SceneScaleRule.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/storage/Settings.h"

void SceneScaleRule::install() {
    engine::Director::instance().setSceneChangeHook(&apply);
}

void SceneScaleRule::apply(engine::Scene* outgoing, engine::Scene* incoming) {
    if (outgoing) {
        // A banner squeeze still animating must not carry on over the leaving scene.
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    if (!incoming) return;
    incoming->setScaleY(1.0f);
    // The launch always writes the ratio; should the store lack it, full height beats none.
    incoming->setScaleY(engine::Settings::instance().getFloat("Scale_Ratio", 1.0f));
}
