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

protected:
    Scene();
};

}  // namespace engine
