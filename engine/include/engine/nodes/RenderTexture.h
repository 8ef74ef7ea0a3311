#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer;
class Sprite;
class Texture2D;
struct Image;

/// A picture drawn at run time: a render target of a fixed pixel size, shown by its sprite
/// (a child, centred on the node; the node's anchor is its centre). Draw into it in passes:
///
///     rt->beginWithClear(0, 0, 0, 1);   // or begin() to draw over what is there
///     rt->visitNode(background);        // each node with its children, as in a frame
///     rt->setColorMask({false, false, false, true});
///     rt->visitNode(eraser);
///     rt->end();
///
/// A visited node is placed by its own transform to its parent, read as target pixels
/// (origin bottom-left): a node of a screen-sized layer lands where it shows on screen. The
/// colour mask applies to the quads visited after it is set, until `end()` restores all four
/// channels; a clear always clears all four. With a renderer that produces pixels a pass is
/// drawn at `end()` and nothing is kept; with one that does not (headless), the passes since
/// the last clear are kept, with the textures they use, until a host replays them.
/// @warning Engine thread only; passes do not nest across render textures.
class RenderTexture : public Node {
public:
    /// Reads the pixels of a render texture when the renderer produces none (a host sets it
    /// to draw the kept passes offscreen); false when it cannot.
    using PixelProvider = std::function<bool(RenderTexture&, Image&)>;

    /// A transparent target of width × height pixels; null when a side is not positive.
    static RenderTexture* create(int width, int height);
    /// "RenderTexture".
    const char* typeName() const override { return "RenderTexture"; }

    /// The sprite showing the target; owned by this node.
    Sprite* getSprite() const { return sprite_; }
    /// The render target (held by this node and its sprite).
    Texture2D* getTexture() const { return texture_.get(); }

    /// Starts a pass that draws over the present content.
    void begin();
    /// Starts a pass that first clears the target to the colour (straight alpha, 0..1).
    void beginWithClear(float r, float g, float b, float a);
    /// Ends the pass: draws it, or keeps it when the renderer produces no pixels.
    void end();
    /// Milliseconds spent so far in `end` handing passes to the renderer (drawing into the
    /// target where the renderer produces pixels), on the engine thread.
    static double drawMsTotal();
    /// Clears to the colour: inside a pass, also drops what the pass drew so far; outside
    /// one, a pass of its own.
    void clear(float r, float g, float b, float a);
    /// Draws the node and its visible children into the pass; outside a pass, a pass of
    /// its own. The node is not changed or retained beyond the pass.
    void visitNode(Node* node);
    /// Which channels the following quads of this pass write.
    void setColorMask(ColorMask mask) { mask_ = mask; }
    /// The mask for the following quads.
    ColorMask getColorMask() const { return mask_; }
    /// True between begin and end.
    bool isDrawing() const { return drawing_; }
    /// The render texture between its begin and end, or null.
    static RenderTexture* current();

    /// Passes kept for a later replay (headless); 0 once drawn by a pixel renderer.
    size_t pendingPassCount() const { return passCount_; }
    /// Draws the kept passes into `renderer` from a transparent start, so the target there
    /// ends up as it would have been drawn all along. They stay kept (it may be replayed again).
    void replayPending(Renderer& renderer) const;
    /// replayPending for every live render texture (before a screenshot of a frame).
    static void replayAllPending(Renderer& renderer);

    /// The target's pixels (rows from the top): from the renderer, else the pixel provider.
    bool readPixels(Image& out);
    /// Writes the target as a PNG under that name in the writable folder; false (and
    /// logged) when there are no pixels or the file cannot be written.
    bool saveToFile(std::string_view name);
    /// Installs the host's pixel provider (empty function: none).
    static void setPixelProvider(PixelProvider provider);

protected:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

private:
    struct Pass {
        bool clear = false;
        Color4F clearColor;
        DrawList list;
        std::vector<RefPtr<Texture2D>> textures;  // what the list draws from, kept alive
    };
    Pass& currentPass() { return passes_[passCount_]; }
    void keepTextures(Pass& pass);
    void dropPasses(size_t from, size_t to);

    RefPtr<Texture2D> texture_;
    Sprite* sprite_ = nullptr;  // a child
    std::vector<Pass> passes_;  // storage reused; the first passCount_ are kept
    size_t passCount_ = 0;
    DrawList masked_;  // scratch for visits under a colour mask
    ColorMask mask_;
    bool drawing_ = false;
};

}  // namespace engine
