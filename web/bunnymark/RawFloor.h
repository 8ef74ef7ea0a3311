#pragma once

#include <GLES2/gl2.h>

#include <vector>

#include "BunnyScene.h"

namespace bunnymark {

/// The floor any WebGL 1 renderer can reach: one program (position and texture coordinate),
/// one texture, one index buffer made once, one vertex buffer refilled every frame (4
/// vertices and 6 indices a sprite), one glDrawElements. Positions go in as pixels and the
/// vertex shader maps them to clip space, so the rounding is the renderer's.
/// @warning Make, use and destroy with its WebGL context current.
class RawFloor {
public:
    RawFloor(int sprites, Motion motion);
    ~RawFloor();
    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    bool isValid() const { return program_ != 0; }
    /// Draws one frame of `bunnies` onto the canvas.
    void draw(const Bunnies& bunnies);

private:
    GLuint makeProgram();

    std::vector<float> vertices_;
    GLuint program_ = 0, indexBuffer_ = 0, vertexBuffer_ = 0, texture_ = 0;
    GLint projection_ = -1;
    GLsizei indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
};

}  // namespace bunnymark
