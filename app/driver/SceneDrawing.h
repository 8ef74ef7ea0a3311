#pragma once

namespace host {
class GLRenderer;
}

namespace driver {

/// Drawing the running scene as it stands with a GL renderer, for timing a frame (the
/// desktop's benchmark and the browser's figure time the same thing this way).
/// @warning Engine thread, with the renderer's context current.
class SceneDrawing {
public:
    /// Readies `renderer` for the running scene: the design size, the kept passes of render
    /// textures, a fresh draw list, and one frame drawn so every texture is uploaded.
    static void prepare(host::GLRenderer& renderer);
    /// Draws the last built list once and waits for the GPU to finish it.
    static void drawFrame(host::GLRenderer& renderer);
};

}  // namespace driver
