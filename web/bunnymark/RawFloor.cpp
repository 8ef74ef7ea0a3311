/*
 * Draws all bunnies with plain GL in one indexed call. The constructor builds what stays fixed:
 * program, indices and texture; draw() rewrites the corner positions and uploads them each frame.
 * The context must be current throughout, the destructor included.
 */
#include "RawFloor.h"

#include <cstring>

namespace bunnymark {
namespace {

// Fills the bound element buffer with two triangles per bunny that share an edge: 0 1 2 and 2 1 3
// for the first, 4 5 6 and 6 5 7 for the second.
template <class Index>
void uploadIndices(int sprites) {
    std::vector<Index> indices(size_t(sprites) * 6);
    for (size_t q = 0; q < size_t(sprites); ++q) {
        const Index v = Index(q * 4);
        const Index quad[6] = {v,           Index(v + 1), Index(v + 2), Index(v + 2), Index(v + 1),
                               Index(v + 3)};
        std::memcpy(&indices[q * 6], quad, sizeof quad);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(Index)),
                 indices.data(), GL_STATIC_DRAW);
}

// GL joins the two strings, which keeps #version on the first line. The compile status is not read
// here; a shader that fails shows up as a failed link in makeProgram().
GLuint compile(GLenum type, const char* body) {
    const GLuint shader = glCreateShader(type);
    const char* sources[] = {"#version 100\nprecision mediump float;\n", body};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

// Sixteen floats per bunny: four corners of x, y, u and v.
RawFloor::RawFloor(int sprites, Motion motion, int webgl) : vertices_(size_t(sprites) * 16) {
    if (webgl >= 2) {
        // Bound before the index buffer, because a vertex array records the element buffer
        // binding.
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
    }
    program_ = makeProgram();
    // 16-bit indices while they reach (all WebGL 1 promises), else 32-bit (an extension there);
    // 65535 is not one of them, WebGL 2 takes it as a primitive restart.
    indexCount_ = GLsizei(size_t(sprites) * 6);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // The highest index decides: 16383 bunnies end at 65531 and fit 16 bits, 16384 would reach
    // 65535 and take 32.
    if (size_t(sprites) * 4 - 1 < 0xffff) {
        indexType_ = GL_UNSIGNED_SHORT;
        uploadIndices<GLushort>(sprites);
    } else {
        indexType_ = GL_UNSIGNED_INT;
        uploadIndices<GLuint>(sprites);
    }
    glGenBuffers(1, &vertexBuffer_);
    engine::Image image;
    bunnyPixels(image);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Sampled as the renderer samples the same motion: nearest at whole pixels, else linear.
    const GLint filter = motion == Motion::Whole ? GL_NEAREST : GL_LINEAR;
    // The default minifying filter wants mipmaps; with only level 0 uploaded, the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
}

RawFloor::~RawFloor() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// `bunnies` must match the constructor's count: the vertex array has room for no more, and the
// draw call covers that many whatever is passed.
void RawFloor::draw(const Bunnies& bunnies) {
    // v = 0 is the picture's top row.
    float* v = vertices_.data();
    for (int i = 0; i < bunnies.size(); ++i) {
        const float x0 = bunnies.left(i), y0 = bunnies.bottom(i);
        const float x1 = x0 + kSide, y1 = y0 + kSide;
        // Bottom-left, bottom-right, top-left, top-right: the order the indices count on.
        const float quad[16] = {x0, y0, 0, 1, x1, y0, 1, 1, x0, y1, 0, 0, x1, y1, 1, 0};
        std::memcpy(v, quad, sizeof quad);
        v += 16;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (vertexArray_) glBindVertexArray(vertexArray_);
    glUseProgram(program_);
    // Maps pixels to clip space: x 0 goes to -1 and 768 to 768 * 2 / 768 - 1 = 1.
    glUniform4f(projection_, 2.0f / kWidth, 2.0f / kHeight, -1, -1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    // The source factor is one because the texture's colours are already multiplied by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A corner takes 16 bytes: position at 0, texture coordinates at 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glDrawElements(GL_TRIANGLES, indexCount_, indexType_, nullptr);
}

// Returns 0 if linking fails, and then leaves projection_ unset.
GLuint RawFloor::makeProgram() {
    const GLuint vs = compile(GL_VERTEX_SHADER,
                              "uniform vec4 u_projection;\n"
                              "attribute vec2 a_position;\nattribute vec2 a_texCoord;\n"
                              "varying highp vec2 v_texCoord;\n"
                              "void main() {\n"
                              "    gl_Position = vec4(a_position * u_projection.xy + "
                              "u_projection.zw, 0.0, 1.0);\n"
                              "    v_texCoord = a_texCoord;\n}\n");
    const GLuint fs = compile(GL_FRAGMENT_SHADER,
                              "uniform sampler2D u_texture;\nvarying highp vec2 v_texCoord;\n"
                              "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n");
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations bound by name take effect at linking, so this comes before it; 0 and 1 are the
    // slots draw() fills.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    // glUniform1i writes to the program in use; the value 0 is texture unit GL_TEXTURE0.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    projection_ = glGetUniformLocation(program, "u_projection");
    return program;
}

}  // namespace bunnymark
