#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "BunnyScene.h"

namespace bunnymark {

/// The floor any WebGL 1 renderer can reach: one program (position and texture coordinate),
/// one texture, one index buffer made once, one vertex buffer refilled every frame (4
/// vertices and 6 indices a sprite), one glDrawElements. Positions go in as pixels and the
/// vertex shader maps them to clip space, so the rounding is the renderer's. On WebGL 2 it
/// keeps its own vertex array object, as the renderer may leave one of its own bound (its
/// instanced runs' attributes step by instance).
/// @warning Make, use and destroy with its WebGL context current.
class RawFloor {
public:
    /// `webgl` is the context's version (1 or 2).
    RawFloor(int sprites, Motion motion, int webgl);
    ~RawFloor();
    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    bool isValid() const { return program_ != 0; }
    /// Draws one frame of `bunnies` onto the canvas.
    void draw(const Bunnies& bunnies);

private:
    GLuint makeProgram();

    std::vector<float> vertices_;
    GLuint program_ = 0, indexBuffer_ = 0, vertexBuffer_ = 0, texture_ = 0, vertexArray_ = 0;
    GLint projection_ = -1;
    GLsizei indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
};

}  // namespace bunnymark
