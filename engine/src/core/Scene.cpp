#include "engine/core/Scene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 1.0f});
    setContentSize(Director::instance().visibleSize());
}

std::string Scene::screenName() const {
    for (const Node* child : getChildren())
        if (*child->className()) return child->className();
    return "Scene";
}

// After the children: a screen that stops its own loop as it leaves does so first.
void Scene::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    AudioEngine::instance().stopLoopsOf(this);
}

void Scene::onExit() {
    Node::onExit();
    AudioEngine::instance().stopLoopsOf(this);
}

}  // namespace engine
