#pragma once

#include <vector>

#include "BunnyScene.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine
namespace host {
class GLRenderer;
}

namespace bunnymark {

/// The same bunnies as Sprite nodes of one scene run by the director and drawn by the
/// engine's renderer onto the canvas.
/// @warning Engine thread, with the renderer's context current.
class EngineBunnies {
public:
    EngineBunnies(host::GLRenderer& renderer, int sprites);
    ~EngineBunnies();
    EngineBunnies(const EngineBunnies&) = delete;
    EngineBunnies& operator=(const EngineBunnies&) = delete;

    /// Places the sprites where `bunnies` are and runs one frame of the director.
    void draw(const Bunnies& bunnies);

private:
    engine::Texture2D* texture_;
    std::vector<engine::Sprite*> sprites_;  // owned by the scene
};

}  // namespace bunnymark
