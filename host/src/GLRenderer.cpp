/*
 * Draws the engine's draw lists with OpenGL, on desktop, ES and WebGL contexts, into the window's
 * framebuffer or into one of its own. A pass first uploads the pictures and creates the targets
 * its list names, then fills a vertex buffer and walks the commands, changing GL state where it
 * differs. Textures live in slots that they refer to by handle, and a version number tells when
 * their contents must be sent again. Names of dead textures wait in pending lists until a pass,
 * with the context current, deletes them. The context must be current for construction, drawing,
 * reading and destruction.
 */
#include "host/GLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "GLFunctions.h"
#include "engine/core/Log.h"

namespace host {
namespace {

// Two position floats, two texture floats and four colour bytes make 8 + 8 + 4 = 20 bytes, which
// leaves no room for padding.
static_assert(sizeof(engine::Vertex) == 20, "vertices are uploaded as they are");
// drawList finds the corners of quad q at vertices 4q to 4q + 3, so quads must be four vertices
// back to back with nothing between.
static_assert(sizeof(engine::Quad) == 4 * sizeof(engine::Vertex));

// Fixed attribute numbers, bound by name before a program links, so the programs can share vertex
// arrays. The instanced layout puts its rectangle in 0 and its texture rectangle in 1.
constexpr GLuint kPositionAttribute = 0, kTexCoordAttribute = 1, kColorAttribute = 2;
// 16-bit indices (all ES 2.0 guarantees) reach 65536 vertices, but ES 3 and WebGL 2 take
// index 65535 as a primitive restart and drop that triangle: one quad fewer. Each command's
// vertex pointers start at its first quad, so only a single command beyond this is split.
constexpr size_t kMaxQuadsPerDraw = 16383;
// Desktop values that the ES header does not declare.
constexpr GLenum kContextProfileMask = 0x9126, kContextCoreProfileBit = 0x1;
constexpr GLenum kQuads = 0x0007;  // GL_QUADS, desktop compatibility contexts only

// Bodies shared by every context; a per-context preamble supplies the dialect.
constexpr const char* kVertexBody = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;  // scale xy, offset zw: list units to clip space
uniform vec2 u_flip;        // v' = v * x + y; framebuffer textures store rows bottom-up
varying TEXCOORDP vec2 v_texCoord;
#ifdef TINTED
varying LOWP vec4 v_color;
#endif
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = vec2(a_texCoord.x, a_texCoord.y * u_flip.x + u_flip.y);
#ifdef TINTED
    v_color = a_color;
#endif
}
)";

// TINTED multiplies by the vertex colour; untinted runs leave it out, which is cheaper and
// exact (a software rasteriser's 8-bit multiply by white can lose a step), and do without
// the colour's varying too: a software rasteriser interpolates every varying at every pixel.
constexpr const char* kFragmentBody = R"(
uniform sampler2D u_texture;
varying TEXCOORDP vec2 v_texCoord;
#ifdef TINTED
varying LOWP vec4 v_color;
#endif
void main() {
#ifdef TINTED
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
#else
    gl_FragColor = texture2D(u_texture, v_texCoord);
#endif
}
)";

// Texture coordinates want high precision where the GPU has it: at medium (16-bit) a sample
// across a 1024-pixel picture can stray by half a texel and blur it. ES 2 vertex shaders
// always have it; fragment shaders say so by defining GL_FRAGMENT_PRECISION_HIGH.
constexpr const char* kEsVertexPreamble =
    "#version 100\nprecision mediump float;\n#define LOWP lowp\n#define TEXCOORDP highp\n";
// A fragment shader in GLSL ES has no default precision for floats, so it does not compile without
// the precision line.
constexpr const char* kEsFragmentPreamble =
    "#version 100\nprecision mediump float;\n#define LOWP lowp\n"
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n#define TEXCOORDP highp\n#else\n"
    "#define TEXCOORDP mediump\n#endif\n";
// Serves both stages: GLSL 1.20 knows attribute, varying, texture2D and gl_FragColor itself, so
// only the two precision words have to vanish.
constexpr const char* kLegacyPreamble = "#version 120\n#define TEXCOORDP\n#define LOWP\n";
// In the vertex stage varying means an output and in the fragment stage an input, so the two
// stages cannot share a preamble here.
constexpr const char* kCoreVertexPreamble =
    "#version 150\n#define TEXCOORDP\n#define LOWP\n#define attribute in\n#define varying out\n";
// The shared body writes gl_FragColor, so that word is redirected to an output declared at the end
// of the preamble.
constexpr const char* kCoreFragmentPreamble =
    "#version 150\n#define TEXCOORDP\n#define LOWP\n#define varying in\n"
    "#define texture2D texture\n#define gl_FragColor fragColor\nout vec4 fragColor;\n";

// Instanced runs (GL ES 3.0, desktop GL 3.3): one instance a quad, its corners picked from two
// opposite ones by the vertex id. Corners 0..3 are bl, br, tl, tr, drawn as a strip: the same
// two triangles with their corners in the same order as the indexed path, so the same pixels.
constexpr const char* kInstancedVertexBody = R"(
in vec4 a_rect;     // bottom-left x, y; top-right x, y
in vec4 a_texRect;  // texture coordinates at those corners
in vec4 a_color;
uniform vec4 u_projection;
uniform vec2 u_flip;
out TEXCOORDP vec2 v_texCoord;
#ifdef TINTED
out LOWP vec4 v_color;
#endif
void main() {
    bvec2 far = bvec2((gl_VertexID & 1) != 0, gl_VertexID >= 2);
    vec2 position = mix(a_rect.xy, a_rect.zw, far);
    vec2 texCoord = mix(a_texRect.xy, a_texRect.zw, far);
    gl_Position = vec4(position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = vec2(texCoord.x, texCoord.y * u_flip.x + u_flip.y);
#ifdef TINTED
    v_color = a_color;
#endif
}
)";
// The instanced vertex body is written with in and out already, so only the precision words need a
// meaning.
constexpr const char* kEs3VertexPreamble =
    "#version 300 es\nprecision mediump float;\n#define LOWP lowp\n#define TEXCOORDP highp\n";
// GLSL ES 3.00 requires highp in fragment shaders, so this needs no test for it as the ES 2
// preamble does.
constexpr const char* kEs3FragmentPreamble =
    "#version 300 es\nprecision mediump float;\n#define LOWP lowp\n#define TEXCOORDP highp\n"
    "#define varying in\n#define texture2D texture\n#define gl_FragColor fragColor\n"
    "out vec4 fragColor;\n";
// initialise builds the instanced programs from desktop GL 3.3 on, the version this GLSL dialect
// belongs to.
constexpr const char* kGl33VertexPreamble = "#version 330\n#define TEXCOORDP\n#define LOWP\n";
constexpr const char* kGl33FragmentPreamble =
    "#version 330\n#define TEXCOORDP\n#define LOWP\n#define varying in\n"
    "#define texture2D texture\n#define gl_FragColor fragColor\nout vec4 fragColor;\n";

using Clock = std::chrono::steady_clock;
// Measured on the steady clock, so setting the system's time cannot distort a figure.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The loader used when the constructor is given none; SDL looks the names up for the current
// context.
void* sdlLoader(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Renderers whose entry points loaded. The constructor adds to the list, the destructor takes out,
// and textureDestroyed walks it without a lock, so renderers and textures must be made and
// destroyed on one thread. Being local to the function, the list exists as soon as it is first
// asked for.
std::vector<GLRenderer*>& liveRenderers() {
    static std::vector<GLRenderer*> renderers;
    return renderers;
}

// "3.3 ...", "OpenGL ES 3.2 ...", "OpenGL ES 3.0 (WebGL 2.0)": major * 10 + minor.
int versionNumber(const std::string& version) {
    // "4.6.0 ..." gives 4 * 10 + 6 = 46: atoi stops at the first character that is no digit, and
    // only the first dot counts. An empty string gives 0.
    const char* text = version.c_str();
    // The prefix is 10 characters long; left in place, atoi would find no digit at the start and
    // return 0.
    if (version.rfind("OpenGL ES ", 0) == 0) text += 10;
    const int major = std::atoi(text);
    const char* dot = std::strchr(text, '.');
    return major * 10 + (dot ? std::atoi(dot + 1) : 0);
}

// Swaps rows in place from both ends through one spare row. Of five rows, 0 trades with 4 and 1
// with 3, and row 2 stays. An image without rows never enters the loop.
void flipRows(engine::Image& image) {
    const size_t stride = size_t(image.width) * 4;
    std::vector<uint8_t> row(stride);
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image.rgba.data() + size_t(top) * stride;
        uint8_t* b = image.rgba.data() + size_t(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace

// Two flags record how far construction got: loaded_ means GL can be called, so the destructor has
// objects to delete, and valid_ means drawing is possible. A renderer that failed still exists,
// and its drawing methods return without doing anything.
GLRenderer::GLRenderer(ProcLoader loader) : gl_(std::make_unique<GLFunctions>()) {
    const char* missing = nullptr;
    if (!gl_->load(loader ? loader : sdlLoader, &missing)) {
        engine::log("GL renderer: the context lacks %s; nothing will be drawn", missing);
        return;
    }
    // Set before initialise, so that what a setup failing halfway has made is still deleted by the
    // destructor.
    loaded_ = true;
    valid_ = initialise();
    // Registered even when setup failed, as the destructor takes the renderer out again in either
    // case.
    liveRenderers().push_back(this);
    engine::Texture2D::setDestroyHook(&GLRenderer::textureDestroyed);
}

// Deletes GL objects at once, so the context must be current here. Leaving the live list comes
// first, so that a texture dying during the clean-up no longer reaches this renderer.
GLRenderer::~GLRenderer() {
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The hook serves all renderers together, so only the last one to go removes it. Removed
    // earlier, the others would keep slots pointing at dead textures.
    if (live.empty()) engine::Texture2D::setDestroyHook(nullptr);
    if (!loaded_) return;  // no GL objects were made

    // Slots of textures still alive. The names of those that died since the last pass are in the
    // pending lists already and go along with these.
    for (Slot& slot : slots_) {
        if (!slot.texture) continue;
        // A later renderer must upload afresh.
        if (slotOf(*slot.texture) == &slot) {
            // A handle that does not lead back to this slot is left alone, as another renderer may
            // have given it out.
            slot.texture->rendererHandle = 0;
            slot.texture->rendererVersion = 0;
        }
        pendingTextures_.push_back(slot.glTexture);
        pendingFramebuffers_.push_back(slot.framebuffer);
    }
    // Names that were never generated are 0, which deletePending drops.
    pendingTextures_.push_back(frameTexture_);
    pendingTextures_.push_back(whiteTexture_);
    pendingFramebuffers_.push_back(frameFramebuffer_);
    deletePending();
    gl_->DeleteBuffers(GLsizei(std::size(vertexBuffers_)), vertexBuffers_);
    gl_->DeleteBuffers(GLsizei(std::size(instanceBuffers_)), instanceBuffers_);
    if (instanceArray_) gl_->DeleteVertexArrays(1, &instanceArray_);
    gl_->DeleteBuffers(1, &indexBuffer_);
    if (vertexArray_ && gl_->DeleteVertexArrays) gl_->DeleteVertexArrays(1, &vertexArray_);
    for (Program& program : programs_)
        if (program.id) gl_->DeleteProgram(program.id);
    for (Program& program : instancedPrograms_)
        if (program.id) gl_->DeleteProgram(program.id);
    // Should this destroy the texture, the destroy hook no longer finds this renderer in the live
    // list.
    if (scratch_) scratch_->release();  // its GL names went with the slots above
}

// Finds out what the context can do, builds the programs, picks a way to draw quads and makes the
// shared buffers and the white texture. On false nothing may be drawn, and what was made up to
// then is left for the destructor.
bool GLRenderer::initialise() {
    GLFunctions& gl = *gl_;
    // GetString gives null on an error; the empty version then counts as 0 and is treated as an
    // old desktop context.
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    version_ = version ? version : "";
    es_ = version_.rfind("OpenGL ES", 0) == 0;
    bool core = false;
    const int versionNo = versionNumber(version_);
    // Profiles came with desktop GL 3.2. Asking an older context for the mask raises a GL error,
    // which the check at the end of setup would take for a failure.
    if (!es_ && versionNo >= 32) {
        GLint mask = 0;
        gl.GetIntegerv(kContextProfileMask, &mask);
        core = (mask & kContextCoreProfileBit) != 0;
    }
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // The framebuffer bound at this moment is the one presented frames will go to, so the caller
    // must not leave some other one bound.
    GLint binding = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    defaultFramebuffer_ = GLuint(binding);

    // A core profile draws nothing without a vertex array object; elsewhere it is harmless.
    if (gl.GenVertexArrays && gl.BindVertexArray) {
        // Bound from here on, so the attribute and index buffer settings made below are stored in
        // it.
        gl.GenVertexArrays(1, &vertexArray_);
        gl.BindVertexArray(vertexArray_);
    } else if (core) {
        engine::log("GL renderer: core profile without vertex array objects");
        return false;
    }

    // Index 0 is the untinted program and index 1 the tinted one; drawList picks by the same
    // order.
    for (bool tinted : {false, true}) {
        Program& program = programs_[tinted];
        program.id = compileProgram(core, tinted);
        if (!program.id || !locateUniforms(program)) return false;
    }
    // Instanced runs where the context has them; a program that does not build leaves the
    // indexed path alone.
    canInstance_ = (es_ ? versionNo >= 30 : versionNo >= 33) && vertexArray_ &&
                   gl.DrawArraysInstanced && gl.VertexAttribDivisor;
    // The flag can only fall here: the first program that fails ends the loop and rules out
    // instancing as a whole. One that was linked before it keeps its id, so the destructor still
    // deletes it.
    for (bool tinted : {false, true}) {
        if (!canInstance_) break;
        Program& program = instancedPrograms_[tinted];
        program.id = compileInstancedProgram(tinted);
        canInstance_ = program.id && locateUniforms(program);
    }
    // Instances get a vertex array of their own because a divisor is part of the array's state; in
    // a shared one, ordinary vertices would advance once an instance too.
    if (canInstance_) {
        gl.GenBuffers(GLsizei(std::size(instanceBuffers_)), instanceBuffers_);
        gl.GenVertexArrays(1, &instanceArray_);
        gl.BindVertexArray(instanceArray_);
        for (GLuint attribute : {kPositionAttribute, kTexCoordAttribute, kColorAttribute}) {
            gl.EnableVertexAttribArray(attribute);
            // A divisor of 1 steps the attribute once an instance, so all four corners of a strip
            // see the same rectangle.
            gl.VertexAttribDivisor(attribute, 1);
        }
        // Back to the quads' array before the index buffer is bound below, as that binding is
        // stored in whichever array is current.
        gl.BindVertexArray(vertexArray_);
    }
    // GL_QUADS was dropped from core profiles and never was part of ES.
    canQuads_ = !es_ && !core;
    // Instances where WebGL 2 has them; natively the software rasteriser here (llvmpipe) draws
    // instances of four vertices slower than indexed triangles (1.1-1.2x at 10k sprites).
#ifdef __EMSCRIPTEN__
    constexpr bool kInstancesPay = true;
#else
    constexpr bool kInstancesPay = false;
#endif
    path_ = canQuads_                       ? QuadPath::Quads
            : canInstance_ && kInstancesPay ? QuadPath::Instanced
                                            : QuadPath::Indexed;
    // The words are those of pathName; one that matches none of them leaves the choice above as it
    // is.
    if (const char* chosen = std::getenv("PELVARO_GL_QUADS")) {
        for (QuadPath path : {QuadPath::Indexed, QuadPath::Instanced, QuadPath::Quads})
            if (std::strcmp(chosen, pathName(path)) == 0) setQuadPath(path);
    }

    // Two triangles per quad over the corners bl, br, tl, tr.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    // Quad 1 gets the indices 4, 5, 6, 6, 5, 7. The last quad, 16382, ends at vertex 16382 * 4 + 3
    // = 65531, which still fits 16 bits and stays clear of the restart index.
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        const GLushort v = GLushort(q * 4);
        const GLushort quad[6] = {
            v, GLushort(v + 1), GLushort(v + 2), GLushort(v + 2), GLushort(v + 1), GLushort(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    // Filled once with 98298 indices and not changed again: draws move the vertex pointers instead
    // of the indices.
    gl.GenBuffers(1, &indexBuffer_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                  indices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(GLsizei(std::size(vertexBuffers_)), vertexBuffers_);

    // Quads without a texture sample this one pixel, so the same programs serve them, and a tinted
    // quad shows its plain vertex colour.
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &whiteTexture_);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete
    // and sample as black.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Images hold their rows without padding, so neither uploads nor reads may skip bytes at the
    // end of a row.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.EnableVertexAttribArray(kPositionAttribute);
    gl.EnableVertexAttribArray(kTexCoordAttribute);
    gl.EnableVertexAttribArray(kColorAttribute);
    gl.Enable(GL_BLEND);
    clips_.reserve(16);
    // One check for the whole setup. An error still pending from before it would count as well, so
    // the context should come with none.
    if (GLenum error = gl.GetError(); error != GL_NO_ERROR) {
        engine::log("GL renderer: setting up failed (GL error 0x%x)", error);
        return false;
    }
    return true;
}

// Leaves the program in use. The sampler is set to unit 0, the one beginPass selects, and needs no
// setting again because uniform values stay with their program. A location of -1 means that the
// linked program has no such uniform, and the program is then refused.
bool GLRenderer::locateUniforms(Program& program) {
    GLFunctions& gl = *gl_;
    gl.UseProgram(program.id);
    program.projection = gl.GetUniformLocation(program.id, "u_projection");
    program.flip = gl.GetUniformLocation(program.id, "u_flip");
    gl.Uniform1i(gl.GetUniformLocation(program.id, "u_texture"), 0);
    return program.projection >= 0 && program.flip >= 0;
}

// The indexed path needs nothing beyond the required entry points, so it can be used on whatever
// context setup accepted.
bool GLRenderer::canDraw(QuadPath path) const {
    switch (path) {
        case QuadPath::Indexed:
            return true;
        case QuadPath::Instanced:
            return canInstance_;
        case QuadPath::Quads:
            return canQuads_;
    }
    return false;
}

// initialise compares the environment variable with these words, so a changed word changes that
// setting too.
const char* GLRenderer::pathName(QuadPath path) {
    switch (path) {
        case QuadPath::Indexed:
            return "indexed";
        case QuadPath::Instanced:
            return "instanced";
        case QuadPath::Quads:
            return "quads";
    }
    return "?";
}

// ES contexts get the GLSL 1.00 preambles even at version 3, which still accepts them, so one
// indexed program covers both.
uint32_t GLRenderer::compileProgram(bool core, bool tinted) {
    const char* vertexPreamble = es_    ? kEsVertexPreamble
                                 : core ? kCoreVertexPreamble
                                        : kLegacyPreamble;
    const char* fragmentPreamble = es_    ? kEsFragmentPreamble
                                   : core ? kCoreFragmentPreamble
                                          : kLegacyPreamble;
    return linkProgram(vertexPreamble, kVertexBody, fragmentPreamble, tinted);
}

// Called only when the context's version is at least the one these preambles ask for.
uint32_t GLRenderer::compileInstancedProgram(bool tinted) {
    return linkProgram(es_ ? kEs3VertexPreamble : kGl33VertexPreamble, kInstancedVertexBody,
                       es_ ? kEs3FragmentPreamble : kGl33FragmentPreamble, tinted);
}

// Builds one program from a vertex body and the shared fragment body. A stage that does not
// compile or a program that does not link is logged and deleted, and 0 comes back, which callers
// take for "no program".
uint32_t GLRenderer::linkProgram(const char* vertexPreamble, const char* vertexBody,
                                 const char* fragmentPreamble, bool tinted) {
    GLFunctions& gl = *gl_;
    const char* variant = tinted ? "#define TINTED\n" : "\n";
    auto compile = [&gl, variant](GLenum type, const char* preamble, const char* body) -> GLuint {
        GLuint shader = gl.CreateShader(type);
        // GL joins the three strings in this order. The preamble must lead because nothing but
        // comments and blank space may stand before #version; TINTED must be settled before the
        // body tests it.
        const char* sources[] = {preamble, variant, body};
        gl.ShaderSource(shader, 3, sources, nullptr);
        gl.CompileShader(shader);
        GLint ok = 0;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char info[1024] = {};
            gl.GetShaderInfoLog(shader, sizeof info, nullptr, info);
            engine::log("GL renderer: shader does not compile: %s", info);
            gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    };
    // Both stages are compiled before either result is looked at, so one run logs the errors of
    // both.
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexPreamble, vertexBody);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentPreamble, kFragmentBody);
    if (!vertex || !fragment) {
        if (vertex) gl.DeleteShader(vertex);
        if (fragment) gl.DeleteShader(fragment);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    // Locations take effect at the next link, so they are bound before it. Binding a name that the
    // program does not have is allowed, which lets both layouts be listed here: a_position and
    // a_rect share 0 but do not occur in one program.
    gl.BindAttribLocation(program, kPositionAttribute, "a_position");
    gl.BindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    gl.BindAttribLocation(program, kPositionAttribute, "a_rect");
    gl.BindAttribLocation(program, kTexCoordAttribute, "a_texRect");
    gl.BindAttribLocation(program, kColorAttribute, "a_color");
    gl.LinkProgram(program);
    // Only marked for deletion: attached shaders live on until the program itself is deleted.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        gl.GetProgramInfoLog(program, sizeof info, nullptr, info);
        engine::log("GL renderer: shader does not link: %s", info);
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

// Resets the picture to the whole output, so setPictureRect has to come after this, as it does in
// the window's updateFrameSize. Sizes below 1 become 1, which keeps later ranges and divisions
// valid.
void GLRenderer::setOutputSize(int width, int height) {
    outputWidth_ = std::max(width, 1);
    outputHeight_ = std::max(height, 1);
    picture_ = {0, 0, outputWidth_, outputHeight_};
}

void GLRenderer::setPictureRect(int x, int y, int width, int height) {
    // Kept inside the output; GL counts rows from the bottom.
    const int x0 = std::clamp(x, 0, outputWidth_ - 1), y0 = std::clamp(y, 0, outputHeight_ - 1);
    // x0 and y0 are at most the output's size minus 1, so each upper bound is at least 1 and the
    // clamps never get a reversed range.
    const int w = std::clamp(width, 1, outputWidth_ - x0),
              h = std::clamp(height, 1, outputHeight_ - y0);
    // With an output 800 high, a picture 600 high that starts 50 from the top starts 800 - 50 -
    // 600 = 150 from the bottom.
    picture_ = {x0, outputHeight_ - y0 - h, w, h};
}

// A handle is the slot's index plus one, and 0 means none. The slot must also point back at the
// texture, which refuses a handle from another renderer or one whose slot has gone to another
// texture since.
GLRenderer::Slot* GLRenderer::slotOf(engine::Texture2D& texture) {
    const uint32_t handle = texture.rendererHandle;
    if (handle == 0 || handle > slots_.size()) return nullptr;
    Slot& slot = slots_[handle - 1];
    return slot.texture == &texture ? &slot : nullptr;
}

// Finds or makes the texture's slot and brings its contents up to date. The slot may come back not
// ready, so callers test that. A later call that adds a slot can move them all, so the reference
// must not be kept across one.
GLRenderer::Slot& GLRenderer::prepareTexture(engine::Texture2D& texture) {
    Slot* slot = slotOf(texture);
    if (!slot) {
        uint32_t index;
        // Slots of dead or dropped textures are used again first, so slots_ grows no further than
        // the most textures held at one time.
        if (!freeSlots_.empty()) {
            index = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        slot = &slots_[index];
        *slot = Slot{&texture};
        // The version starts over as well: one left by another renderer could equal the current
        // version, and the upload below would be skipped.
        texture.rendererHandle = index + 1;
        texture.rendererVersion = 0;
    }
    if (texture.rendererVersion != texture.version()) {
        // Recorded before the attempt, so a picture that cannot be uploaded is tried once a
        // version and not again in each frame.
        texture.rendererVersion = texture.version();
        if (texture.isRenderTarget())
            createTarget(*slot, texture);
        else
            uploadPixels(*slot, texture);
    }
    return *slot;
}

// Tells whether work is left, not whether there is something to draw: a failed upload has its
// version recorded and counts as done.
bool GLRenderer::isUploaded(engine::Texture2D& texture) {
    return slotOf(texture) && texture.rendererVersion == texture.version();
}

// Does nothing for a render target, which gets its storage when it is first drawn, drawn into or
// read.
void GLRenderer::upload(engine::Texture2D& texture) {
    // Uploaded ahead of its first draw: as young as what the last frame drew.
    if (valid_ && !texture.isRenderTarget()) prepareTexture(texture).lastFrame = frame_;
}

// Takes the picture's pixels, checks them and copies them to the slot's GL texture. With each
// early return the slot stays not ready, and drawList then leaves out the quads that use it.
void GLRenderer::uploadPixels(Slot& slot, engine::Texture2D& texture) {
    GLFunctions& gl = *gl_;
    slot.ready = false;
    auto mark = Clock::now();
    // Timed apart from the GL copy further down, so the figures separate the cost of getting
    // pixels from that of handing them over.
    const engine::Image* image = texture.pixels();
    textureWork_.pixelsMs += millisecondsSince(mark);
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < size_t(image->width) * size_t(image->height) * 4) {
        // Whoever made the texture reported the missing file; it is simply not drawn.
        return;
    }
    if (image->width > maxTextureSize_ || image->height > maxTextureSize_) {
        engine::log("GL renderer: \"%s\" is %dx%d, larger than this GPU's %d",
                    texture.name().c_str(), image->width, image->height, maxTextureSize_);
        return;
    }
    // The GL name outlives a change of version, so a changed picture refills the same texture.
    if (!slot.glTexture) gl.GenTextures(1, &slot.glTexture);
    gl.BindTexture(GL_TEXTURE_2D, slot.glTexture);
    // No mipmaps are made, so the default filter would leave the texture incomplete. drawList
    // changes to nearest where a run allows it.
    setFilter(slot, false);
    // ES 2 demands clamping for sizes that are not powers of two, and repeating would let
    // filtering at one edge mix in texels from the opposite one.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mark = Clock::now();
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, image->rgba.data());
    textureWork_.uploadMs += millisecondsSince(mark);
    ++textureWork_.uploads;
    // Taken before releasePixels, after which the image may no longer be there to ask.
    const size_t bytes = image->rgba.size();
    textureWork_.bytes += bytes;
    texture.releasePixels();
    slot.ready = true;
    setStorageBytes(slot, bytes);
    // The old share goes out before the new one comes in, so a second upload is not counted twice.
    // A picture below kBigPictureBytes has a share of 0 and is passed over by trimIdlePictures.
    bigBytes_ -= slot.bigBytes;
    slot.bigBytes = bytes >= engine::Texture2D::kBigPictureBytes ? bytes : 0;
    bigBytes_ += slot.bigBytes;
}

// Gives the slot storage and a framebuffer of the texture's size. It leaves that framebuffer
// bound, the scissor test off and the mask open, so it has to run before a pass sets its own
// state; prepareList sees to that.
void GLRenderer::createTarget(Slot& slot, engine::Texture2D& texture) {
    GLFunctions& gl = *gl_;
    slot.ready = false;
    const int w = texture.pixelsWide(), h = texture.pixelsHigh();
    if (w <= 0 || h <= 0 || w > maxTextureSize_ || h > maxTextureSize_) {
        engine::log("GL renderer: no render target of %dx%d", w, h);
        return;
    }
    if (!slot.glTexture) gl.GenTextures(1, &slot.glTexture);
    gl.BindTexture(GL_TEXTURE_2D, slot.glTexture);
    setFilter(slot, false);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Four bytes a pixel, so a target of 64 x 64 counts as 16384.
    setStorageBytes(slot, size_t(w) * size_t(h) * 4);
    // The scratch target of warmTargets is left out: only targets made for the engine switch on
    // the noting of states in drawFrame.
    if (&texture != scratch_) madeTargets_ = true;
    if (!slot.framebuffer) gl.GenFramebuffers(1, &slot.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, slot.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot.glTexture, 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::log("GL renderer: render target of %dx%d is not usable", w, h);
        return;
    }
    // A new target starts fully transparent; GL leaves new storage undefined.
    gl.Disable(GL_SCISSOR_TEST);
    // A clear obeys the colour mask as well as the scissor box, so either could leave part of the
    // target unset.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearColor(0, 0, 0, 0);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    slot.ready = true;
}

void GLRenderer::setFilter(Slot& slot, bool nearest) {
    // The texture must be bound; the filter is the texture's own state in GL ES 2.
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Remembered so that drawList sets the filter only when a run wants the other one.
    slot.nearest = nearest;
}

// Also marks what the list uses, which is how trimIdlePictures knows what to keep. No slot is
// added after this in the pass, so the slot pointers drawList takes stay good.
void GLRenderer::prepareList(const engine::DrawList& list) {
    // Uploads and new targets first: they rebind textures and framebuffers.
    for (const engine::DrawCommand& command : list.commands())
        if (command.kind == engine::DrawCommand::Kind::Quads && command.texture)
            markDrawn(prepareTexture(*command.texture));
}

// Replaces the slot's share of the total, so calling it again with a new size is right without
// clearing first, and 0 takes the slot out.
void GLRenderer::setStorageBytes(Slot& slot, size_t bytes) {
    textureWork_.residentBytes = textureWork_.residentBytes - slot.bytes + bytes;
    slot.bytes = bytes;
}

// Counts a picture once a frame however many commands use it. drawnBigBytes_ is the part of
// bigBytes_ that the frame needs; the difference is idle.
void GLRenderer::markDrawn(Slot& slot) {
    if (slot.lastFrame == frame_) return;
    slot.lastFrame = frame_;
    drawnBigBytes_ += slot.bigBytes;
}

// Runs after a frame's draws: what it drew stays; the rest, least recently drawn first, goes
// until the budget holds. Only pictures that decoded before are dropped, so drawing one again
// decodes the same file to the same pixels (and reports nothing new).
void GLRenderer::trimIdlePictures() {
    // Say 90 MB are held, the frame drew 50 and the budget is 32: 40 idle is too much, so the
    // oldest goes. If that was 10 MB, 30 are left and the loop ends.
    while (bigBytes_ - drawnBigBytes_ > idleBudget_) {
        Slot* oldest = nullptr;
        for (Slot& slot : slots_)
            if (slot.bigBytes && slot.lastFrame != frame_ &&
                (!oldest || slot.lastFrame < oldest->lastFrame))
                oldest = &slot;
        // Nothing is left that may be dropped; without this return the loop would not end.
        if (!oldest) return;
        release(*oldest);
    }
}

// Drops a picture whose texture lives on, which gets a new slot and a new upload when it is next
// drawn. Only slots with big bytes that this frame did not draw come here, so there is no
// framebuffer to queue and drawnBigBytes_ needs no change.
void GLRenderer::release(Slot& slot) {
    slot.texture->rendererHandle = 0;
    slot.texture->rendererVersion = 0;
    pendingTextures_.push_back(slot.glTexture);
    bigBytes_ -= slot.bigBytes;
    setStorageBytes(slot, 0);
    freeSlots_.push_back(uint32_t(&slot - slots_.data()));
    // A warming draw still queued would upload the picture again and undo the release. This must
    // come before the slot is reset, as the test reads its texture.
    std::erase_if(toWarm_, [&slot](const WarmItem& item) { return item.texture == slot.texture; });
    slot = Slot{};
}

// Makes the framebuffer for frames that go to no window, or gives it new storage when the output's
// size has changed; otherwise it returns at once. False means the frame cannot be drawn.
bool GLRenderer::ensureFrameTarget() {
    GLFunctions& gl = *gl_;
    if (frameFramebuffer_ && frameWidth_ == outputWidth_ && frameHeight_ == outputHeight_)
        return true;
    if (outputWidth_ > maxTextureSize_ || outputHeight_ > maxTextureSize_) {
        engine::log("GL renderer: output of %dx%d exceeds this GPU's %d", outputWidth_,
                    outputHeight_, maxTextureSize_);
        return false;
    }
    if (!frameTexture_) gl.GenTextures(1, &frameTexture_);
    gl.BindTexture(GL_TEXTURE_2D, frameTexture_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, outputWidth_, outputHeight_, 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, nullptr);
    if (!frameFramebuffer_) gl.GenFramebuffers(1, &frameFramebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    frameWidth_ = outputWidth_;
    frameHeight_ = outputHeight_;
    // New storage has undefined contents, so readFrame must refuse until a frame has been drawn
    // into it.
    hasFrame_ = false;
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::log("GL renderer: frame target of %dx%d is not usable", outputWidth_,
                    outputHeight_);
        // The output is at least 1 x 1, so a size of 0 cannot match it and the next frame tries
        // again.
        frameWidth_ = frameHeight_ = 0;
        return false;
    }
    return true;
}

// Copies the list into the next buffers in the form the current path draws, and leaves their names
// in vertexBuffer_ and instanceBuffer_ for drawList. It must get the same list that drawList
// walks, as the positions noted here go by command index.
void GLRenderer::uploadVertices(const engine::DrawList& list) {
    // Passes take turns over a few buffers, each refilled in place: the one written now was
    // last drawn from passes ago, so the driver need not wait for it, and no new storage
    // (fresh pages to fault in and zero) is asked for once a buffer is big enough.
    const size_t index = nextVertexBuffer_;
    nextVertexBuffer_ = (nextVertexBuffer_ + 1) % std::size(vertexBuffers_);
    const bool instanced = path_ == QuadPath::Instanced;
    bool triangles = !instanced;
    if (path_ == QuadPath::Quads) {
        // Corners go round for GL_QUADS, which splits them along the same diagonal (bl, br,
        // tl and br, tr, tl) as the index buffer does.
        loops_.resize(list.quadCount());
        engine::Quad* out = loops_.data();
        for (const engine::Quad& q : list.quads()) *out++ = {q.bl, q.br, q.tr, q.tl};
        vertexBuffer_ = vertexBuffers_[index];
        fillBuffer(vertexBuffer_, vertexCapacities_[index], loops_.data(),
                   loops_.size() * sizeof(engine::Quad));
        return;
    }
    if (instanced) {
        // Rectangles become instances (two corners each); only other runs need the quads.
        instances_.clear();
        // One entry a command, so drawList can look up where a run starts by the command's index.
        // Commands that make no instances keep 0, which is not read for them.
        firstInstances_.assign(list.commands().size(), 0);
        const engine::Quad* quads = list.quads().data();
        for (size_t i = 0; i < list.commands().size(); ++i) {
            const engine::DrawCommand& command = list.commands()[i];
            if (command.kind != engine::DrawCommand::Kind::Quads || command.quadCount == 0)
                continue;
            if (!command.rectangles) {
                triangles = true;
                continue;
            }
            // Two rectangle runs of 3 and 5 quads start at instances 0 and 3, whatever commands
            // lie between them.
            firstInstances_[i] = uint32_t(instances_.size());
            // Two opposite corners and the colour of one are all that is kept, so a run flagged as
            // rectangles must have upright edges and one colour a quad.
            for (const engine::Quad *q = quads + command.firstQuad, *end = q + command.quadCount;
                 q < end; ++q)
                instances_.push_back({q->bl.x, q->bl.y, q->tr.x, q->tr.y, q->bl.u, q->bl.v, q->tr.u,
                                      q->tr.v, q->bl.color});
        }
        instanceBuffer_ = instanceBuffers_[index];
        fillBuffer(instanceBuffer_, instanceCapacities_[index], instances_.data(),
                   instances_.size() * sizeof(Instance));
    }
    vertexBuffer_ = vertexBuffers_[index];
    // The whole quad array goes up even if only some runs need it, since commands address quads by
    // their place in the list. Filled last, this buffer stays bound, and drawList starts out
    // counting on that.
    if (triangles)
        fillBuffer(vertexBuffer_, vertexCapacities_[index], list.quads().data(),
                   list.quadCount() * sizeof(engine::Quad));
}

// Asks for storage only when the data does not fit, and then for at least double: from 1000 bytes,
// a need of 1200 gives 2000 and a need of 2500 gives 2500. The buffer stays bound, as the
// attribute pointers require.
void GLRenderer::fillBuffer(uint32_t buffer, size_t& capacity, const void* data, size_t bytes) {
    GLFunctions& gl = *gl_;
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

// A GL pointer call records the buffer bound at that moment, so the instance buffer must be bound.
// The starting instance goes into the offset because DrawArraysInstanced takes none.
void GLRenderer::setInstancePointers(size_t firstInstance) {
    GLFunctions& gl = *gl_;
    const GLsizei stride = sizeof(Instance);
    const uintptr_t base = firstInstance * sizeof(Instance);
    gl.VertexAttribPointer(kPositionAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(base + offsetof(Instance, x0)));
    gl.VertexAttribPointer(kTexCoordAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(base + offsetof(Instance, u0)));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(base + offsetof(Instance, color)));
}

// Moving the pointers lets the indices start from 0 for each draw. Quad 20000 starts at vertex
// 80000, too high for a 16-bit index, but as an offset it is simply 80000 * 20 = 1600000 bytes.
void GLRenderer::setVertexPointers(size_t firstVertex) {
    GLFunctions& gl = *gl_;
    const GLsizei stride = sizeof(engine::Vertex);
    const uintptr_t base = firstVertex * sizeof(engine::Vertex);
    gl.VertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(base + offsetof(engine::Vertex, x)));
    gl.VertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(base + offsetof(engine::Vertex, u)));
    gl.VertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(base + offsetof(engine::Vertex, color)));
}

void GLRenderer::beginPass() {
    GLFunctions& gl = *gl_;
    // Other GL code may share the context (a host's overlay, a benchmark's own loop).
    if (vertexArray_) gl.BindVertexArray(vertexArray_);
    // Enabled attributes are stored in the vertex array, so that has to be bound before these
    // calls.
    gl.EnableVertexAttribArray(kPositionAttribute);
    gl.EnableVertexAttribArray(kTexCoordAttribute);
    gl.EnableVertexAttribArray(kColorAttribute);
    gl.Enable(GL_BLEND);
    gl.ActiveTexture(GL_TEXTURE0);
}

// The area is in framebuffer pixels counted from the bottom left. If it does not cover the
// framebuffer, everything is painted opaque black first, and then the area alone gets the
// asked-for colour.
void GLRenderer::clearTarget(uint32_t framebuffer, const PixelRect& area, int width, int height,
                             engine::Color4F color) {
    GLFunctions& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Clearing writes only the channels the mask lets through, and a mask may be left from
    // elsewhere.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool whole = area.x0 == 0 && area.y0 == 0 && area.x1 == width && area.y1 == height;
    if (!whole) {
        // Bars around the picture.
        gl.Disable(GL_SCISSOR_TEST);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    } else {
        gl.Disable(GL_SCISSOR_TEST);
    }
    gl.ClearColor(color.r, color.g, color.b, color.a);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);
}

// Walks the commands and returns the number of draw calls made. listSize is the extent in list
// units that fills the viewport. prepareList must have run for the list, because a texture whose
// slot is not ready is skipped here, not uploaded.
size_t GLRenderer::drawList(const engine::DrawList& unbatched, uint32_t framebuffer,
                            const PixelRect& viewport, engine::Size listSize) {
    GLFunctions& gl = *gl_;
    const int viewportWidth = viewport.x1 - viewport.x0, viewportHeight = viewport.y1 - viewport.y0;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(viewport.x0, viewport.y0, viewportWidth, viewportHeight);
    if (unbatched.quadCount() == 0) return 0;
    // From here on, command indices and quad positions refer to whichever list is chosen, so
    // uploadVertices must be given this one.
    const engine::DrawList& list = batcher_.batch(unbatched, batched_) ? batched_ : unbatched;
    beginPass();
    const bool instanced = path_ == QuadPath::Instanced;
    uploadVertices(list);
    // The index buffer binding is kept by the vertex array that beginPass bound, and is set again
    // in case other code changed it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (Program* programs : {programs_, instancedPrograms_}) {
        for (size_t i = 0; i < std::size(programs_); ++i) {
            Program& program = programs[i];
            if (!program.id) continue;
            gl.UseProgram(program.id);
            // Maps list units to clip space: with a width of 480, x = 240 becomes 240 * 2 / 480 -
            // 1 = 0, the middle.
            gl.Uniform4f(program.projection, 2.0f / listSize.width, 2.0f / listSize.height, -1, -1);
            // Neither 0 nor 1, so the first draw with each program sends the flip.
            program.flipValue = -1;
        }
    }
    // The vertex array whose buffer and pointers are set: the quads' (false) or the instances'.
    bool instanceArrayBound = false;

    const float toPixelsX = float(viewportWidth) / listSize.width;
    const float toPixelsY = float(viewportHeight) / listSize.height;
    // Units drawn as whole pixels: texel-aligned runs need no filtering.
    const bool unitPixels = toPixelsX == 1 && toPixelsY == 1;
    clips_.clear();
    gl.Disable(GL_SCISSOR_TEST);

    // Force every piece of state on the first command.
    Program* program = nullptr;
    GLuint boundTexture = ~0u;
    engine::BlendFunc blend{~0u, ~0u};
    engine::ColorMask mask{};
    // Any mask can really occur, so no value can stand for "not set yet" and a flag has to.
    bool maskSet = false;
    size_t calls = 0;

    for (size_t index = 0; index < list.commands().size(); ++index) {
        const engine::DrawCommand& command = list.commands()[index];
        switch (command.kind) {
            case engine::DrawCommand::Kind::PushClip: {
                const engine::Rect& r = command.clip;
                // The edges are rounded, not the sizes, so clips that touch still touch in pixels.
                // At 1.5 pixels a unit, 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9.
                PixelRect rect{viewport.x0 + int(std::lround(r.minX() * toPixelsX)),
                               viewport.y0 + int(std::lround(r.minY() * toPixelsY)),
                               viewport.x0 + int(std::lround(r.maxX() * toPixelsX)),
                               viewport.y0 + int(std::lround(r.maxY() * toPixelsY))};
                if (!clips_.empty()) {
                    const PixelRect& outer = clips_.back();
                    // A nested clip can only shrink the one around it. If the two do not overlap,
                    // the right edge lands left of the left one; the rectangle is kept like that,
                    // and the scissor call cuts its size to 0, as GL rejects negative sizes.
                    rect = {std::max(rect.x0, outer.x0), std::max(rect.y0, outer.y0),
                            std::min(rect.x1, outer.x1), std::min(rect.y1, outer.y1)};
                }
                clips_.push_back(rect);
                gl.Enable(GL_SCISSOR_TEST);
                gl.Scissor(rect.x0, rect.y0, std::max(rect.x1 - rect.x0, 0),
                           std::max(rect.y1 - rect.y0, 0));
                break;
            }
            case engine::DrawCommand::Kind::PopClip:
                // A pop without a matching push is ignored.
                if (clips_.empty()) break;
                clips_.pop_back();
                if (clips_.empty()) {
                    gl.Disable(GL_SCISSOR_TEST);
                } else {
                    // The entry below already holds the cut with the clips around it, so it is set
                    // as it stands.
                    const PixelRect& rect = clips_.back();
                    gl.Scissor(rect.x0, rect.y0, std::max(rect.x1 - rect.x0, 0),
                               std::max(rect.y1 - rect.y0, 0));
                }
                break;
            case engine::DrawCommand::Kind::Quads: {
                if (command.quadCount == 0) break;
                GLuint texture = whiteTexture_;
                Slot* slot = nullptr;
                int wantFlip = 0;
                if (command.texture) {
                    slot = slotOf(*command.texture);
                    // The run is skipped altogether, so a picture that could not be uploaded
                    // leaves a gap and not a white box.
                    if (!slot || !slot->ready) break;
                    texture = slot->glTexture;
                    wantFlip = command.texture->isRenderTarget() ? 1 : 0;
                }
                if (texture != boundTexture) {
                    gl.BindTexture(GL_TEXTURE_2D, texture);
                    boundTexture = texture;
                }
                if (slot) {
                    const bool nearest = unitPixels && command.texelAligned;
                    if (nearest != slot->nearest) setFilter(*slot, nearest);
                }
                const bool asInstances = instanced && command.rectangles;
                // The index is true, so 1, for a run that needs its vertex colours.
                Program* wanted =
                    &(asInstances ? instancedPrograms_ : programs_)[!command.untinted];
                if (wanted != program) {
                    gl.UseProgram(wanted->id);
                    program = wanted;
                }
                // Uniform values belong to a program, so the last flip is kept in the program and
                // not once for the pass.
                if (wantFlip != program->flipValue) {
                    // A target's rows run the other way from a picture's, so v becomes 1 - v: 0.25
                    // reads at 0.75.
                    gl.Uniform2f(program->flip, wantFlip ? -1.0f : 1.0f, wantFlip ? 1.0f : 0.0f);
                    program->flipValue = wantFlip;
                }
                if (!(command.blend == blend)) {
                    gl.BlendFunc(command.blend.src, command.blend.dst);
                    blend = command.blend;
                }
                if (!maskSet || !(command.mask == mask)) {
                    gl.ColorMask(command.mask.r, command.mask.g, command.mask.b, command.mask.a);
                    mask = command.mask;
                    maskSet = true;
                }
                // The vertex array does not hold the GL_ARRAY_BUFFER binding, so the buffer must
                // be bound along with it; otherwise the pointers set next would read from the
                // other layout's buffer.
                if (asInstances != instanceArrayBound) {
                    gl.BindVertexArray(asInstances ? instanceArray_ : vertexArray_);
                    gl.BindBuffer(GL_ARRAY_BUFFER, asInstances ? instanceBuffer_ : vertexBuffer_);
                    instanceArrayBound = asInstances;
                }
                if (asInstances) {
                    setInstancePointers(firstInstances_[index]);
                    // Four corners an instance and no indices, so a run of whatever length goes
                    // out in one call.
                    gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(command.quadCount));
                    ++calls;
                    break;
                }
                if (path_ == QuadPath::Quads) {
                    // The start goes into the draw call here: without indices there is no 16-bit
                    // limit to work around.
                    setVertexPointers(0);
                    gl.DrawArrays(kQuads, GLint(command.firstQuad * 4),
                                  GLsizei(command.quadCount * 4));
                    ++calls;
                    break;
                }
                // A run of 20000 quads goes out as 16383 and then 3617, with the pointers moved on
                // before the second draw.
                for (size_t first = command.firstQuad, left = command.quadCount; left > 0;) {
                    const size_t count = std::min(left, kMaxQuadsPerDraw);
                    setVertexPointers(first * 4);
                    gl.DrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
                    ++calls;
                    first += count;
                    left -= count;
                }
                break;
            }
        }
    }
    // Otherwise attribute changes made between passes would land in the instances' array.
    if (instanceArrayBound) gl.BindVertexArray(vertexArray_);
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return calls;
}

// Draws one frame and leaves presenting it to the caller. The frame number must advance, and the
// drawn bytes go back to 0, before prepareList marks pictures; trimming comes last, when it is
// known what the frame used.
void GLRenderer::drawFrame(const engine::DrawList& list, engine::Color4F clearColor) {
    lastDrawCalls_ = 0;
    if (!valid_) return;
    deletePending();
    // A window gets the frame straight into its own framebuffer; elsewhere the frame goes
    // into a framebuffer object, so that it can be read back at any time.
    if (!present_ && !ensureFrameTarget()) return;
    const uint32_t framebuffer = present_ ? defaultFramebuffer_ : frameFramebuffer_;
    ++frame_;
    drawnBigBytes_ = 0;
    prepareList(list);
    const PixelRect area{picture_.x, picture_.y, picture_.x + picture_.width,
                         picture_.y + picture_.height};
    clearTarget(framebuffer, area, outputWidth_, outputHeight_, clearColor);
    lastDrawCalls_ = drawList(list, framebuffer, area, design_);
    hasFrame_ = true;
    // Until the engine has made a target of its own there is none to prepare states for, so
    // nothing is noted.
    if (warmsTargets_ && madeTargets_) noteStatesToWarm(list);
    trimIdlePictures();
}

// Queues the combinations of picture, filter, tint and blend that this frame drew and that have
// not been warmed yet. The queue starts afresh each frame, so it follows what is on the screen
// now.
void GLRenderer::noteStatesToWarm(const engine::DrawList& list) {
    toWarm_.clear();
    for (const engine::DrawCommand& command : list.commands()) {
        if (command.kind != engine::DrawCommand::Kind::Quads || !command.texture) continue;
        const Slot* slot = slotOf(*command.texture);
        if (!slot || !slot->ready) continue;
        // The filter it was drawn with first, then the other: a target drawn at another
        // scale than the screen filters where the screen did not, or the other way round.
        for (const bool nearest : {slot->nearest, !slot->nearest}) {
            // The state is the key that is looked up and remembered, while the queued item also
            // carries the texture and blend needed to draw it.
            const WarmState state{command.texture->id(), nearest, command.untinted,
                                  command.blend.src, command.blend.dst};
            if (warmed_.count(state)) continue;
            // Several commands of a frame can share one state, and it should be queued once.
            if (std::none_of(toWarm_.begin(), toWarm_.end(),
                             [&state](const WarmItem& item) { return item.state == state; }))
                toWarm_.push_back({state, command.texture, command.blend});
        }
    }
}

// Draws one queued state into a small target between frames, so that the driver's work for a first
// such draw does not fall into a frame that needs it. Returns false when nothing was waiting.
bool GLRenderer::warmTargets() {
    if (!valid_ || toWarm_.empty()) return false;
    // A copy, because the erase that follows ends the queued item.
    const WarmItem item = toWarm_.front();
    toWarm_.erase(toWarm_.begin());
    // Textures come and go; the set is a cache, so a long session starts it over now and then.
    if (warmed_.size() >= 4096) warmed_.clear();
    warmed_.insert(item.state);
    // Made once and kept. A picture larger than this is cut off at the edges, which does no harm
    // as the result is not used.
    if (!scratch_) scratch_ = engine::Texture2D::createRenderTarget(64, 64);
    // The picture at its own size for the nearest filter (texels one to one), else a little
    // larger (filtered); drawn with every channel, and an erasing blend (one that takes
    // nothing of the source's colour) with alpha alone too, as an eraser draws.
    const float w = float(item.texture->pixelsWide()), h = float(item.texture->pixelsHigh());
    const float grow = item.state.nearest ? 0 : 0.5f;
    // An alpha of 254 keeps the tinted case from being plain white, which the untinted program
    // would serve.
    const engine::Color4B colour = item.state.untinted ? engine::Color4B{255, 255, 255, 255}
                                                       : engine::Color4B{255, 255, 255, 254};
    const engine::Vertex bl{0, 0, 0, 1, colour}, br{w + grow, 0, 1, 1, colour},
        tl{0, h + grow, 0, 0, colour}, tr{w + grow, h + grow, 1, 0, colour};
    warmList_.clear();
    warmList_.addQuad(item.texture, item.blend, {bl, br, tl, tr});
    if (item.blend.src == engine::gl::kZero)
        warmList_.addQuad(item.texture, item.blend, {bl, br, tl, tr}, {false, false, false, true});
    // Not cleared first: what piles up in the scratch target is not shown.
    drawIntoTarget(*scratch_, warmList_, false, {});
    return true;
}

// The target's content size in list units is stretched over all its pixels. The frame number does
// not advance, so pictures used here count as drawn by the last frame begun.
void GLRenderer::drawIntoTarget(engine::Texture2D& target, const engine::DrawList& list, bool clear,
                                engine::Color4F clearColor) {
    if (!valid_) return;
    if (!target.isRenderTarget()) {
        engine::log("GL renderer: \"%s\" is not a render target", target.name().c_str());
        return;
    }
    deletePending();
    const Slot& slot = prepareTexture(target);
    if (!slot.ready) return;
    // Copied now, because prepareList may add slots and move the one that the reference names.
    const GLuint framebuffer = slot.framebuffer;
    prepareList(list);
    const int w = target.pixelsWide(), h = target.pixelsHigh();
    if (clear) clearTarget(framebuffer, {0, 0, w, h}, w, h, clearColor);
    drawList(list, framebuffer, {0, 0, w, h}, target.contentSize());
}

// Reads the framebuffer from its bottom-left corner and returns the rows top first. A GL error
// still pending from an earlier call makes this false too, though the image has been sized by
// then.
bool GLRenderer::readPixels(uint32_t framebuffer, int width, int height, engine::Image& out) {
    GLFunctions& gl = *gl_;
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * size_t(height) * 4);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    flipRows(out);  // GL rows start at the bottom
    return gl.GetError() == GL_NO_ERROR;
}

// A target that nothing was drawn into yet is created here and reads as fully transparent.
bool GLRenderer::readTarget(engine::Texture2D& target, engine::Image& out) {
    if (!valid_ || !target.isRenderTarget()) return false;
    const Slot& slot = prepareTexture(target);
    if (!slot.ready) return false;
    return readPixels(slot.framebuffer, target.pixelsWide(), target.pixelsHigh(), out);
}

// When frames go to the window, read before it is presented: a swap leaves the contents of the
// back buffer undefined.
bool GLRenderer::readFrame(engine::Image& out) {
    if (!valid_ || !hasFrame_) return false;
    if (present_) return readPixels(defaultFramebuffer_, outputWidth_, outputHeight_, out);
    return readPixels(frameFramebuffer_, frameWidth_, frameHeight_, out);
}

void GLRenderer::finish() {
    if (!valid_) return;
    // A read must wait for the pixels it returns; some drivers return from glFinish at once
    // (WebGL's finish in Chromium does). One pixel of the last frame's target is enough.
    uint8_t pixel[4];
    gl_->BindFramebuffer(GL_FRAMEBUFFER, present_ ? defaultFramebuffer_ : frameFramebuffer_);
    gl_->ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// Runs where the context is known to be current. The lists are emptied afterwards because GL may
// give a deleted name out again, and deleting it twice would then destroy a new object.
void GLRenderer::deletePending() {
    GLFunctions& gl = *gl_;
    std::erase(pendingTextures_, 0u);
    std::erase(pendingFramebuffers_, 0u);
    if (!pendingTextures_.empty())
        gl.DeleteTextures(GLsizei(pendingTextures_.size()), pendingTextures_.data());
    if (!pendingFramebuffers_.empty())
        gl.DeleteFramebuffers(GLsizei(pendingFramebuffers_.size()), pendingFramebuffers_.data());
    pendingTextures_.clear();
    pendingFramebuffers_.clear();
}

void GLRenderer::forget(engine::Texture2D& texture) {
    // A texture drawn by several renderers carries only the last one's handle, so look at
    // every slot; this runs when a texture dies, not per frame.
    for (Slot& slot : slots_) {
        if (slot.texture != &texture) continue;
        // The context may not be current inside a destructor; free the names at the next pass.
        pendingTextures_.push_back(slot.glTexture);
        // Plain pictures have 0 here, which deletePending drops.
        pendingFramebuffers_.push_back(slot.framebuffer);
        bigBytes_ -= slot.bigBytes;
        if (slot.lastFrame == frame_) drawnBigBytes_ -= slot.bigBytes;
        setStorageBytes(slot, 0);
        // An item left in the queue would have warmTargets draw a texture that no longer exists.
        std::erase_if(toWarm_,
                      [&texture](const WarmItem& item) { return item.texture == &texture; });
        freeSlots_.push_back(uint32_t(&slot - slots_.data()));
        slot = Slot{};
    }
}

// Called while a texture is being destroyed. It makes no GL calls, only notes, so no context has
// to be current.
void GLRenderer::textureDestroyed(engine::Texture2D& texture) {
    for (GLRenderer* renderer : liveRenderers()) renderer->forget(texture);
}

}  // namespace host
