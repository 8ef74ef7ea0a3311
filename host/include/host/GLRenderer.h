#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace host {

struct GLFunctions;

/// Draws engine draw lists with OpenGL (desktop 2.1+, 3.3 core, or ES 2.0+): one draw call
/// per list command, once runs of one state that nothing in between overlaps are merged;
/// vertices are streamed into a few buffers taken in turn that only grow. A window's frames
/// go straight into its framebuffer; otherwise into the renderer's own framebuffer object
/// of the output size, so `readFrame` works at any time. Render targets are framebuffer
/// objects. Runs whose texels land one to one on pixels are sampled without filtering, all
/// else bilinearly; untinted runs skip the colour multiply. Textures are uploaded on first
/// use and again when their version changes; their decoded pixels are released after upload.
/// Big pictures (a megabyte or more) that the last frame did not draw are kept on the GPU
/// up to a budget, least recently drawn dropped first, and decoded again when drawn again:
/// an animation of full-screen frames holds a few of them, not all.
/// @warning Construct, use and destroy with its GL context current, on the engine thread.
class GLRenderer : public engine::Renderer {
public:
    using ProcLoader = void* (*)(const char*);

    /// Loads GL entry points with `loader` (null: SDL_GL_GetProcAddress) from the current
    /// context and builds the shader. Check `isValid()`; an invalid renderer draws nothing.
    explicit GLRenderer(ProcLoader loader = nullptr);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    /// Whether the context offered everything needed and the shader built.
    bool isValid() const { return valid_; }
    /// Whether the context is OpenGL ES (else desktop GL).
    bool isES() const { return es_; }
    /// The context's GL_VERSION string.
    const std::string& versionString() const { return version_; }

    /// Size of the output in pixels (the drawable); frames are drawn at this size. The picture
    /// covers the whole output until `setPictureRect` says otherwise.
    void setOutputSize(int width, int height);
    /// Where the design canvas goes in the output, in pixels from the top left (kept inside
    /// the output); the rest is cleared black, bars outside the picture.
    void setPictureRect(int x, int y, int width, int height);
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    /// The design canvas that frame lists are in, stretched exactly onto the picture.
    void setDesignSize(engine::Size design) { design_ = design; }
    /// When set, frames are drawn into the default framebuffer (a window); `readFrame` then
    /// reads it, which is only meaningful before the buffers are swapped.
    void setPresentsToScreen(bool present) { present_ = present; }

    void drawFrame(const engine::DrawList& list, engine::Color4F clearColor) override;
    void drawIntoTarget(engine::Texture2D& target, const engine::DrawList& list, bool clear,
                        engine::Color4F clearColor) override;
    bool readTarget(engine::Texture2D& target, engine::Image& out) override;
    bool readFrame(engine::Image& out) override;
    bool producesPixels() const override { return valid_; }
    engine::TextureWork textureWork() const override { return textureWork_; }

    /// Whether the texture's current pixels are on the GPU (or known not to be producible).
    bool isUploaded(engine::Texture2D& texture);
    /// Uploads a picture now, ahead of its first draw, as that draw would have.
    void upload(engine::Texture2D& texture);

    /// Bytes of big pictures not drawn in the last frame kept on the GPU by default.
    static constexpr size_t kDefaultIdleBudgetBytes = size_t(16) << 20;
    /// Changes the idle budget (tests); it applies from the next frame.
    void setIdleBudget(size_t bytes) { idleBudget_ = bytes; }
    /// Bytes of big pictures on the GPU, drawn lately or not.
    size_t bigTextureBytes() const { return bigBytes_; }

    /// How runs of quads reach GL. Indexed: two triangles a quad from a shared index buffer
    /// (every context; all GL ES 2 and WebGL 1 have). Instanced: one instance a quad with its
    /// corners from the vertex id, for runs of upright rectangles (GL ES 3.0, WebGL 2, desktop
    /// 3.3). Quads: GL_QUADS, four vertices a quad and no indices (desktop compatibility
    /// contexts), where a software rasteriser does the least vertex work. All give the same
    /// pixels: the same two triangles, corners in the same order.
    enum class QuadPath { Indexed, Instanced, Quads };
    /// The path frames are drawn by: Quads where the context has it, else Instanced in the
    /// browser (WebGL 2), else Indexed (PELVARO_GL_QUADS=indexed|instanced|quads in the
    /// environment chooses).
    QuadPath quadPath() const { return path_; }
    /// Whether the context can draw by `path`.
    bool canDraw(QuadPath path) const;
    /// Chooses the path for the next frames (to compare them); one the context lacks gives
    /// the indexed path.
    void setQuadPath(QuadPath path) { path_ = canDraw(path) ? path : QuadPath::Indexed; }
    /// "indexed", "instanced" or "quads".
    static const char* pathName(QuadPath path);

    /// Between frames, once a render target has been made: prepares the driver's code for
    /// drawing into render targets one state the last frame drew on screen (its texture,
    /// tint and blend, with either filter, all channels written; an erasing blend with alpha
    /// only too) that was not prepared before, so that the first pass into a target (a film redrawn
    /// as a finger starts to move) finds it ready: a software rasteriser compiles it on first use,
    /// which takes milliseconds. Returns whether it drew anything.
    bool warmTargets();
    /// Whether frames note the states `warmTargets` prepares (off by default: only a host
    /// that calls it between frames wants them).
    void setWarmsTargets(bool warms) {
        warmsTargets_ = warms;
        if (!warms) toWarm_.clear();
    }
    /// States prepared by `warmTargets` so far, and states of the last frame still to prepare.
    size_t warmedStates() const { return warmed_.size(); }
    size_t statesToWarm() const { return toWarm_.size(); }

    /// Draw calls issued for the list of the last `drawFrame` (after merging runs).
    size_t lastDrawCalls() const { return lastDrawCalls_; }
    /// Waits until the GPU has finished everything issued (benchmarks, tests), by reading one
    /// pixel of the frame: a read waits where glFinish may not.
    void finish();

private:
    struct Slot {
        engine::Texture2D* texture = nullptr;  // null: free
        uint32_t glTexture = 0;
        uint32_t framebuffer = 0;  // render targets only
        bool ready = false;        // false: pixels could not be produced
        bool nearest = false;      // the filter the GL texture is set to
        size_t bigBytes = 0;       // the upload's size when it is a big picture, else 0
        size_t bytes = 0;          // the storage's size, whatever it holds
        uint64_t lastFrame = 0;    // the frame that last drew it
    };
    struct Program {
        uint32_t id = 0;
        int projection = -1, flip = -1;
        int flipValue = -1;  // the flip last set in this pass; -1: not yet
    };
    struct Area {
        int x, y, width, height;  // GL pixels, rows from the bottom
    };
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    // A state drawn on screen, to be prepared for render targets.
    struct WarmState {
        uint64_t texture;  // Texture2D::id(), never reused
        bool nearest, untinted;
        uint32_t blendSource, blendDestination;
        auto operator<=>(const WarmState&) const = default;
    };
    struct WarmItem {
        WarmState state;
        engine::Texture2D* texture;
        engine::BlendFunc blend;
    };
    // One upright rectangle: bottom-left and top-right corners, their texture coordinates.
    struct Instance {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        engine::Color4B color;
    };

    bool initialise();
    uint32_t compileProgram(bool core, bool tinted);
    uint32_t compileInstancedProgram(bool tinted);
    uint32_t linkProgram(const char* vertexPreamble, const char* vertexBody,
                         const char* fragmentPreamble, bool tinted);
    bool locateUniforms(Program& program);
    Slot* slotOf(engine::Texture2D& texture);
    Slot& prepareTexture(engine::Texture2D& texture);
    void uploadPixels(Slot& slot, engine::Texture2D& texture);
    void createTarget(Slot& slot, engine::Texture2D& texture);
    void setFilter(Slot& slot, bool nearest);
    void prepareList(const engine::DrawList& list);
    bool ensureFrameTarget();
    void beginPass();
    void clearTarget(uint32_t framebuffer, const PixelRect& area, int width, int height,
                     engine::Color4F color);
    size_t drawList(const engine::DrawList& list, uint32_t framebuffer, const PixelRect& viewport,
                    engine::Size listSize);
    void uploadVertices(const engine::DrawList& list);
    void fillBuffer(uint32_t buffer, size_t& capacity, const void* data, size_t bytes);
    void setVertexPointers(size_t firstVertex);
    void setInstancePointers(size_t firstInstance);
    void deletePending();
    bool readPixels(uint32_t framebuffer, int width, int height, engine::Image& out);
    void forget(engine::Texture2D& texture);
    void release(Slot& slot);
    void markDrawn(Slot& slot);
    void setStorageBytes(Slot& slot, size_t bytes);
    void trimIdlePictures();
    void noteStatesToWarm(const engine::DrawList& list);
    static void textureDestroyed(engine::Texture2D& texture);

    std::unique_ptr<GLFunctions> gl_;
    bool loaded_ = false;  // every entry point found
    bool valid_ = false;
    bool es_ = false;
    std::string version_;
    int maxTextureSize_ = 0;

    Program programs_[2];           // untinted, tinted
    Program instancedPrograms_[2];  // the same for instanced runs
    bool canInstance_ = false;      // the context draws instanced and the programs built
    bool canQuads_ = false;         // a desktop compatibility context
    QuadPath path_ = QuadPath::Indexed;
    uint32_t vertexArray_ = 0, instanceArray_ = 0;
    uint32_t vertexBuffers_[3] = {}, instanceBuffers_[3] = {};
    size_t vertexCapacities_[3] = {}, instanceCapacities_[3] = {};  // bytes
    size_t nextVertexBuffer_ = 0;
    uint32_t vertexBuffer_ = 0, instanceBuffer_ = 0;  // the pass's
    std::vector<Instance> instances_;                 // the pass's rectangles
    std::vector<engine::Quad> loops_;  // the pass's quads with corners round: bl, br, tr, tl
    bool warmsTargets_ = false;
    bool madeTargets_ = false;              // a render target has been made
    std::set<WarmState> warmed_;            // prepared for render targets
    std::vector<WarmItem> toWarm_;          // of the last frame, not prepared yet
    engine::Texture2D* scratch_ = nullptr;  // the target warm-up passes draw into (owned)
    engine::DrawList warmList_;
    std::vector<uint32_t> firstInstances_;  // by command: its first instance
    uint32_t indexBuffer_ = 0;
    uint32_t whiteTexture_ = 0;
    uint32_t defaultFramebuffer_ = 0;

    uint32_t frameTexture_ = 0;
    uint32_t frameFramebuffer_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;  // size the frame target was made at
    bool hasFrame_ = false;

    int outputWidth_ = 768, outputHeight_ = 1024;
    Area picture_{0, 0, 768, 1024};
    engine::Size design_{768, 1024};
    bool present_ = false;
    size_t lastDrawCalls_ = 0;
    engine::TextureWork textureWork_;
    uint64_t frame_ = 0;        // frames drawn (drawFrame calls)
    size_t bigBytes_ = 0;       // big pictures on the GPU
    size_t drawnBigBytes_ = 0;  // of which drawn in the current frame
    size_t idleBudget_ = kDefaultIdleBudgetBytes;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingTextures_, pendingFramebuffers_;  // freed at the next pass
    std::vector<PixelRect> clips_;
    engine::DrawBatcher batcher_;
    engine::DrawList batched_;  // the pass's list with runs merged, when any could be
};

}  // namespace host
