#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

/// The root of what the director runs. Its size is the visible size; its anchor, the pivot
/// of its scale, is its top centre (0.5, 1.0), so a squeezed scene keeps its top edge.
class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }
    /// The screen class this scene shows: its first child's class name, or "Scene".
    virtual std::string screenName() const;
    /// True for transition scenes.
    virtual bool isTransition() const { return false; }
    /// The scene the back key and accelerometer readings go to while this one runs: itself,
    /// or for a transition the scene it hands over to.
    virtual const Scene* inputScene() const { return this; }
    /// Leaving (at the start of a transition, or at once): the looping effects started
    /// under this scene stop, whichever way it goes.
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    Scene();
};

}  // namespace engine
