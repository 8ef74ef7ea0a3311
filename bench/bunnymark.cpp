// N bouncing 32 x 32 sprites from one texture in 768 x 1024, drawn through the engine
// (Sprite nodes, the scene graph, the director, the GL renderer) and, in the same process and
// context, by a plain raw-GL loop: the floor any GL ES 2 / WebGL renderer can reach (4
// vertices and 6 indices a sprite, one buffer refilled each frame, one glDrawElements). On a
// desktop compatibility context a second floor draws GL_QUADS (4 vertices a sprite, no
// indices), which a software rasteriser handles with less vertex work. All draw the same
// picture (checked pixel for pixel first); every frame ends with a one-pixel read (which
// waits for the GPU, where glFinish need not) and a swap. Prints, last, one JSON line with
// the median milliseconds a frame of each.
//
//   bunnymark [--sprites N] [--frames F] [--warmup W] [--repetitions R] [--profile es2|gl21|core]
//             [--motion whole|fractional] [benchmark flags]
//
// `--motion whole` (the default) draws the bunnies at whole pixels, where the engine samples
// without filtering; `fractional` where they are, which the engine samples bilinearly. The
// floors sample the same way as the engine in each.
// Engine and floor runs take turns (R of each, F frames a run, W warm-up frames first).
// A real window when a display is there (or SDL_VIDEODRIVER says so), else SDL's offscreen
// driver (EGL, no display server). When the pictures differ it says where and exits 1;
// BUNNYMARK_DUMP=PREFIX also writes both as PREFIX-engine.png and PREFIX-floor.png.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"

#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include "engine/render/Texture2D.h"
#include "host/GLProfile.h"
#include "host/GLRenderer.h"
#include "host/PngWriter.h"

// The page bunnymark's bunnies and engine scene.
#include "BunnyScene.h"
#include "EngineBunnies.h"

namespace {

using namespace bunnymark;

struct Options {
    int sprites = 10000;
    Motion motion = Motion::Whole;
    int frames = 600;
    int warmup = 120;
    int repetitions = 3;
    host::GLProfile profile = host::GLProfile::ES2;
};

// The raw-GL entry points the floor uses, from the current context.
struct RawGL {
#define RAW_GL_FUNCTIONS(X)                                      \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
    X(PFNGLCOLORMASKPROC, ColorMask)                             \
    X(PFNGLVIEWPORTPROC, Viewport)                               \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)
#define RAW_GL_MEMBER(type, name) type name = nullptr;
    RAW_GL_FUNCTIONS(RAW_GL_MEMBER)
    using GenVertexArrays = void(GL_APIENTRY*)(GLsizei, GLuint*);
    using BindVertexArray = void(GL_APIENTRY*)(GLuint);
    GenVertexArrays genVertexArrays = nullptr;
    BindVertexArray bindVertexArray = nullptr;

    // Needs a current context. It carries on after a miss and returns false if even one listed
    // function was not found.
    bool load() {
        bool ok = true;
// The name is turned into text and joined to the prefix, so CreateShader is looked up as
// glCreateShader.
#define RAW_GL_LOAD(type, name)                                       \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    ok = ok && name != nullptr;
        RAW_GL_FUNCTIONS(RAW_GL_LOAD)
        genVertexArrays =
            reinterpret_cast<GenVertexArrays>(SDL_GL_GetProcAddress("glGenVertexArrays"));
        bindVertexArray =
            reinterpret_cast<BindVertexArray>(SDL_GL_GetProcAddress("glBindVertexArray"));
        return ok;
    }
};

// How a floor hands GL its quads.
enum class Primitive {
    Triangles,  // 4 vertices and 6 indices a sprite (all GL ES 2 / WebGL 1 has)
    Quads,      // GL_QUADS, 4 vertices a sprite (desktop compatibility contexts only)
};
constexpr GLenum kQuads = 0x0007;  // GL_QUADS, not in the ES headers

// A floor: one program (position and texture coordinate), one texture, one index buffer
// made once (triangles), one vertex buffer refilled every frame, one draw call. Positions go
// in as pixels and are scaled to clip space in the shader, as the engine's are, so that
// fractional positions land on the same samples.
class RawLoop {
public:
    RawLoop(RawGL& gl, bool es, int sprites, Motion motion, Primitive primitive)
        : gl_(gl), primitive_(primitive), vertices_(size_t(sprites) * 16) {
        if (gl.genVertexArrays && gl.bindVertexArray) {
            gl.genVertexArrays(1, &vertexArray_);
            gl.bindVertexArray(vertexArray_);
        }
        program_ = makeProgram(es);
        vertexCount_ = GLsizei(size_t(sprites) * 4);
        indexCount_ = GLsizei(size_t(sprites) * 6);
        if (primitive == Primitive::Triangles) {
            // 16-bit indices while they reach (all GL ES 2 has), else 32-bit (an extension
            // there).
            gl.GenBuffers(1, &indexBuffer_);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
            if (size_t(sprites) * 4 <= 65536) {
                indexType_ = GL_UNSIGNED_SHORT;
                uploadIndices<GLushort>(sprites);
            } else {
                indexType_ = GL_UNSIGNED_INT;
                uploadIndices<GLuint>(sprites);
            }
        }
        gl.GenBuffers(1, &vertexBuffer_);
        engine::Image image;
        bunnyPixels(image);
        gl.GenTextures(1, &texture_);
        gl.BindTexture(GL_TEXTURE_2D, texture_);
        const GLint filter = motion == Motion::Whole ? GL_NEAREST : GL_LINEAR;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.rgba.data());
    }
    ~RawLoop() {
        if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
        gl_.DeleteBuffers(1, &vertexBuffer_);
        gl_.DeleteTextures(1, &texture_);
        gl_.DeleteProgram(program_);
    }
    bool isValid() const { return program_ != 0; }

    void draw(const Bunnies& bunnies) {
        RawGL& gl = gl_;
        // Corners in pixels; v = 0 is the picture's top row. Triangles take the corners
        // bl, br, tl, tr; quads go round: bl, br, tr, tl.
        float* v = vertices_.data();
        const bool quads = primitive_ == Primitive::Quads;
        for (int i = 0; i < bunnies.size(); ++i) {
            const float x0 = bunnies.left(i), y0 = bunnies.bottom(i);
            const float x1 = x0 + kSide, y1 = y0 + kSide;
            const float triangles[16] = {x0, y0, 0, 1, x1, y0, 1, 1, x0, y1, 0, 0, x1, y1, 1, 0};
            const float around[16] = {x0, y0, 0, 1, x1, y0, 1, 1, x1, y1, 1, 0, x0, y1, 0, 0};
            std::memcpy(v, quads ? around : triangles, sizeof triangles);
            v += 16;
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, kWidth, kHeight);
        gl.Disable(GL_SCISSOR_TEST);
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        if (vertexArray_) gl.bindVertexArray(vertexArray_);
        gl.UseProgram(program_);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, texture_);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)),
                      vertices_.data(), GL_STREAM_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        if (primitive_ == Primitive::Quads) {
            gl.DrawArrays(kQuads, 0, vertexCount_);
        } else {
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
            gl.DrawElements(GL_TRIANGLES, indexCount_, indexType_, nullptr);
        }
    }

private:
    // Index has to agree with indexType_, which the constructor sets beside each call; otherwise
    // DrawElements would misread the buffer.
    template <class Index>
    void uploadIndices(int sprites) {
        std::vector<Index> indices(size_t(sprites) * 6);
        for (size_t q = 0; q < size_t(sprites); ++q) {
            const Index v = Index(q * 4);
            // Sprite 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 10, 9, 11, which
            // share the edge from 9 to 10. The casts are needed because adding 1 to a GLushort
            // yields an int, which braces refuse to narrow.
            const Index quad[6] = {
                v, Index(v + 1), Index(v + 2), Index(v + 2), Index(v + 1), Index(v + 3)};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(Index)),
                       indices.data(), GL_STATIC_DRAW);
    }

    GLuint makeProgram(bool es) {
        RawGL& gl = gl_;
        const char* header = es ? "#version 100\nprecision mediump float;\n" : "#version 120\n";
        const char* vertex =
            "attribute vec2 a_position;\nattribute vec2 a_texCoord;\nuniform vec4 u_projection;\n"
            "varying vec2 v_texCoord;\nvoid main() {\n"
            "  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);\n"
            "  v_texCoord = a_texCoord;\n}\n";
        const char* fragment =
            "uniform sampler2D u_texture;\nvarying vec2 v_texCoord;\n"
            "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";
        auto compile = [&](GLenum type, const char* body) {
            GLuint shader = gl.CreateShader(type);
            const char* sources[] = {header, body};
            gl.ShaderSource(shader, 2, sources, nullptr);
            gl.CompileShader(shader);
            return shader;
        };
        const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
        GLuint program = gl.CreateProgram();
        gl.AttachShader(program, vs);
        gl.AttachShader(program, fs);
        gl.BindAttribLocation(program, 0, "a_position");
        gl.BindAttribLocation(program, 1, "a_texCoord");
        gl.LinkProgram(program);
        gl.DeleteShader(vs);
        gl.DeleteShader(fs);
        GLint linked = 0;
        gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            gl.DeleteProgram(program);
            return 0;
        }
        gl.UseProgram(program);
        gl.Uniform1i(gl.GetUniformLocation(program, "u_texture"), 0);
        gl.Uniform4f(gl.GetUniformLocation(program, "u_projection"), 2.0f / kWidth, 2.0f / kHeight,
                     -1, -1);
        return program;
    }

    RawGL& gl_;
    Primitive primitive_;
    std::vector<float> vertices_;
    GLuint program_ = 0, vertexArray_ = 0, indexBuffer_ = 0, vertexBuffer_ = 0, texture_ = 0;
    GLsizei vertexCount_ = 0, indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
};

// The page bunnymark's engine scene, drawn by the quad path asked for.
class EngineLoop {
public:
    EngineLoop(host::GLRenderer& renderer, int sprites)
        : renderer_(renderer), bunnies_(renderer, sprites) {}
    // By the renderer's own choice, or by `path`.
    void draw(const Bunnies& bunnies) { draw(bunnies, ownPath_); }
    host::GLRenderer::QuadPath ownPath() const { return ownPath_; }
    void draw(const Bunnies& bunnies, host::GLRenderer::QuadPath path) {
        renderer_.setQuadPath(path);
        bunnies_.draw(bunnies);
    }

private:
    host::GLRenderer& renderer_;
    const host::GLRenderer::QuadPath ownPath_ = renderer_.quadPath();
    EngineBunnies bunnies_;
};

struct Context {
    SDL_Window* window = nullptr;
    void* gl = nullptr;
    std::unique_ptr<host::GLRenderer> renderer;
    RawGL raw;
    std::unique_ptr<RawLoop> floor;
    std::unique_ptr<RawLoop> quads;  // desktop compatibility contexts only
    std::unique_ptr<EngineLoop> engine;
    std::string failure;

    bool open(const Options& options) {
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
            !std::getenv("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("no video");
        host::applyGLAttributes(options.profile);
        window = SDL_CreateWindow("bunnymark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window) return fail("no window");
        gl = SDL_GL_CreateContext(window);
        if (!gl) return fail("no GL context");
        SDL_GL_MakeCurrent(window, gl);
        SDL_GL_SetSwapInterval(0);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w != kWidth || h != kHeight) return fail("the drawable is not 768x1024");
        renderer = std::make_unique<host::GLRenderer>();
        if (!renderer->isValid()) return fail("the engine's renderer does not work here");
        if (!raw.load()) return fail("GL entry points missing");
        floor = std::make_unique<RawLoop>(raw, renderer->isES(), options.sprites, options.motion,
                                          Primitive::Triangles);
        if (!floor->isValid()) return fail("the floor's shader does not build");
        if (options.profile == host::GLProfile::Compatibility) {
            quads = std::make_unique<RawLoop>(raw, false, options.sprites, options.motion,
                                              Primitive::Quads);
            if (!quads->isValid()) return fail("the quads floor's shader does not build");
        }
        engine = std::make_unique<EngineLoop>(*renderer, options.sprites);
        return true;
    }
    bool fail(const char* what) {
        failure = std::string(what) + " (" + SDL_GetError() + ")";
        return false;
    }
    void endFrame() {
        uint8_t pixel[4];
        raw.BindFramebuffer(GL_FRAMEBUFFER, 0);
        raw.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        SDL_GL_SwapWindow(window);
    }
    engine::Image read() {
        engine::Image image;
        image.width = kWidth;
        image.height = kHeight;
        image.rgba.resize(size_t(kWidth) * kHeight * 4);
        raw.BindFramebuffer(GL_FRAMEBUFFER, 0);
        raw.PixelStorei(GL_PACK_ALIGNMENT, 1);
        raw.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        return image;
    }
    ~Context() {
        engine.reset();
        floor.reset();
        quads.reset();
        renderer.reset();
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Set once in main, and used by the comparison and the benchmark runs to reach the shared window
// and loops.
Context* context = nullptr;

// Pixels of the engine and a floor after the same frames: the first difference, or -1.
long firstDifference(const Options& options, host::GLRenderer::QuadPath path, RawLoop& floor,
                     const char* name) {
    Bunnies a(options.sprites, options.motion), b(options.sprites, options.motion);
    for (int i = 0; i < 30; ++i) a.step(), b.step();
    context->engine->draw(a, path);
    const engine::Image fromEngine = context->read();
    context->endFrame();
    floor.draw(b);
    const engine::Image fromFloor = context->read();
    context->endFrame();
    const auto mismatch =
        std::mismatch(fromEngine.rgba.begin(), fromEngine.rgba.end(), fromFloor.rgba.begin());
    if (mismatch.first == fromEngine.rgba.end()) return -1;
    if (const char* dump = std::getenv("BUNNYMARK_DUMP")) {
        host::savePng(std::string(dump) + "-engine.png", fromEngine);
        host::savePng(std::string(dump) + "-" + name + ".png", fromFloor);
    }
    const size_t at = size_t(mismatch.first - fromEngine.rgba.begin()) / 4 * 4;
    size_t differing = 0;
    for (size_t i = 0; i < fromEngine.rgba.size(); i += 4)
        differing += std::memcmp(&fromEngine.rgba[i], &fromFloor.rgba[i], 4) != 0;
    std::fprintf(stderr,
                 "bunnymark: %zu pixels differ; first: engine %d %d %d %d, %s %d %d %d %d\n",
                 differing, fromEngine.rgba[at], fromEngine.rgba[at + 1], fromEngine.rgba[at + 2],
                 fromEngine.rgba[at + 3], name, fromFloor.rgba[at], fromFloor.rgba[at + 1],
                 fromFloor.rgba[at + 2], fromFloor.rgba[at + 3]);
    return long(at / 4);
}

// Warms up fully on the first repetition; later ones draw a few frames first, so that what
// the loop before left (the driver's code for another vertex layout) is not timed. Every
// repetition replays the same frames.
template <class Loop>
void runFrames(benchmark::State& state, Loop& loop, const Options& options, int& warmup) {
    const int sprites = options.sprites;
    Bunnies bunnies(sprites, options.motion);
    for (int left = warmup > 0 ? 0 : std::min(options.warmup, 5); left > 0; --left) {
        loop.draw(bunnies);
        context->endFrame();
    }
    for (; warmup > 0; --warmup) {
        bunnies.step();
        loop.draw(bunnies);
        context->endFrame();
    }
    const size_t allocationsBefore = bench::allocations.load();
    for (auto _ : state) {
        bunnies.step();
        loop.draw(bunnies);
        context->endFrame();
    }
    state.counters["allocs_per_frame"] =
        double(bench::allocations.load() - allocationsBefore) / double(state.iterations());
    state.counters["sprites"] = sprites;
}

// Collects each run's milliseconds a frame, by loop.
class FrameTimeReporter : public benchmark::ConsoleReporter {
public:
    FrameTimeReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            const std::string key = name.substr(0, name.find('/'));
            (key == "engine"  ? engineMs
             : key == "floor" ? floorMs
             : key == "quads" ? quadsMs
                              : byPath[key])
                .push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    static double median(std::vector<double> values) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }
    std::vector<double> engineMs, floorMs, quadsMs;
    std::map<std::string, std::vector<double>> byPath;  // "engine_indexed" ...
};

bool parse(int& argc, char** argv, Options& options) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto number = [&](int& out, int minimum) {
            if (i + 1 >= argc) return false;
            out = std::atoi(argv[++i]);
            return out >= minimum;
        };
        bool ok = true;
        if (arg == "--sprites")
            ok = number(options.sprites, 1);
        else if (arg == "--frames")
            ok = number(options.frames, 1);
        else if (arg == "--warmup")
            ok = number(options.warmup, 0);
        else if (arg == "--repetitions")
            ok = number(options.repetitions, 1);
        else if (arg == "--motion" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (name == "whole")
                options.motion = Motion::Whole;
            else if (name == "fractional")
                options.motion = Motion::Fractional;
            else
                ok = false;
        } else if (arg == "--profile" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (name == "es2")
                options.profile = host::GLProfile::ES2;
            else if (name == "gl21")
                options.profile = host::GLProfile::Compatibility;
            else if (name == "core")
                options.profile = host::GLProfile::Core;
            else
                ok = false;
        } else
            argv[kept++] = argv[i];
        if (!ok) {
            std::fprintf(stderr, "bunnymark: bad value for %s\n", arg.c_str());
            return false;
        }
    }
    argc = kept;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    benchmark::Initialize(&argc, argv);
    Context ctx;
    context = &ctx;
    if (!ctx.open(options)) {
        std::fprintf(stderr, "bunnymark: %s\n", ctx.failure.c_str());
        return 1;
    }
    std::printf("bunnymark: %d sprites, %s\n", options.sprites,
                ctx.renderer->versionString().c_str());
    struct Floor {
        const char* name;
        RawLoop* loop;
    };
    std::vector<Floor> floors{{"floor", context->floor.get()}};
    if (context->quads) floors.push_back({"quads", context->quads.get()});
    // Every path the engine can draw by, against every floor.
    for (host::GLRenderer::QuadPath path :
         {host::GLRenderer::QuadPath::Indexed, host::GLRenderer::QuadPath::Instanced,
          host::GLRenderer::QuadPath::Quads}) {
        if (!context->renderer->canDraw(path)) continue;
        for (const Floor& floor : floors) {
            const long pixel = firstDifference(options, path, *floor.loop, floor.name);
            if (pixel < 0) continue;
            std::fprintf(stderr, "bunnymark: the engine (%s) and the %s differ at pixel %ld, %ld\n",
                         host::GLRenderer::pathName(path), floor.name, pixel % kWidth,
                         kHeight - 1 - pixel / kWidth);
            return 1;
        }
    }
    struct Run {
        std::string name;
        std::function<void(benchmark::State&)> body;
    };
    int engineWarmup = options.warmup;
    std::vector<Run> loops{{"engine", [&](benchmark::State& state) {
                                runFrames(state, *context->engine, options, engineWarmup);
                            }}};
    // Every other path the context offers the engine is timed beside its own.
    using Path = host::GLRenderer::QuadPath;
    struct EngineBy {
        EngineLoop& engine;
        Path path;
        void draw(const Bunnies& bunnies) { engine.draw(bunnies, path); }
    };
    const Path path = context->engine->ownPath();
    std::vector<EngineBy> others;
    for (Path other : {Path::Indexed, Path::Instanced, Path::Quads})
        if (other != path && context->renderer->canDraw(other))
            others.push_back({*context->engine, other});
    std::vector<int> otherWarmups(others.size(), options.warmup);
    for (size_t i = 0; i < others.size(); ++i)
        loops.push_back({std::string("engine_") + host::GLRenderer::pathName(others[i].path),
                         [&, i](benchmark::State& state) {
                             runFrames(state, others[i], options, otherWarmups[i]);
                         }});
    std::vector<int> floorWarmups(floors.size(), options.warmup);
    for (size_t i = 0; i < floors.size(); ++i)
        loops.push_back({floors[i].name, [&, i](benchmark::State& state) {
                             runFrames(state, *floors[i].loop, options, floorWarmups[i]);
                         }});
    // The loops take turns, so a machine that gets busier slows all alike, and who goes first
    // moves round each time, so none always runs straight after the warm-up.
    for (int repetition = 0; repetition < options.repetitions; ++repetition) {
        for (size_t k = 0; k < loops.size(); ++k) {
            const Run& run = loops[(k + size_t(repetition)) % loops.size()];
            benchmark::RegisterBenchmark((run.name + "/" + std::to_string(repetition)).c_str(),
                                         run.body)
                ->Iterations(options.frames)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double engineMs = FrameTimeReporter::median(reporter.engineMs);
    const double floorMs = FrameTimeReporter::median(reporter.floorMs);
    // A ratio with a side missing is no figure: it fails the run.
    if (engineMs <= 0 || floorMs <= 0 || (context->quads && reporter.quadsMs.empty())) {
        std::fprintf(stderr, "bunnymark: a loop gave no time\n");
        return 1;
    }
    std::printf(
        "{\"sprites\":%d,\"motion\":\"%s\",\"host\":\"native\",\"gl\":\"%s\","
        "\"path\":\"%s\",\"engine_ms\":%.3f,\"floor_ms\":%.3f,\"ratio\":%.3f",
        options.sprites, options.motion == Motion::Whole ? "whole" : "fractional",
        host::profileName(options.profile), host::GLRenderer::pathName(path), engineMs, floorMs,
        engineMs / floorMs);
    // The engine by its other paths, each against the triangle floor.
    for (const EngineBy& other : others) {
        const std::string name = host::GLRenderer::pathName(other.path);
        const double ms = FrameTimeReporter::median(reporter.byPath["engine_" + name]);
        std::printf(",\"engine_%s_ms\":%.3f,\"engine_%s_ratio\":%.3f", name.c_str(), ms,
                    name.c_str(), ms / floorMs);
    }
    if (context->quads) {
        const double quadsMs = FrameTimeReporter::median(reporter.quadsMs);
        std::printf(",\"quads_ms\":%.3f,\"quads_ratio\":%.3f", quadsMs, engineMs / quadsMs);
    }
    std::printf("}\n");
    return 0;
}
