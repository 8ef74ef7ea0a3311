#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Types.h"

namespace engine {

class DrawList;
class Texture2D;
struct Image;

/// What a renderer has spent on getting pictures to the GPU since it was made.
struct TextureWork {
    double pixelsMs = 0;   ///< producing pixels on the engine thread (decoding, or waiting for it)
    double uploadMs = 0;   ///< handing pixels to the GPU
    uint64_t uploads = 0;  ///< textures uploaded
    uint64_t bytes = 0;    ///< pixel bytes uploaded
    uint64_t residentBytes = 0;  ///< pixel bytes on the GPU now (pictures and render targets)
};

/// Turns draw lists into pixels. The engine builds the lists; a host supplies the renderer.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws a frame's list onto the screen (design canvas stretched to the output).
    virtual void drawFrame(const DrawList& list, Color4F clearColor) = 0;
    /// Runs one pass into a render target: optional clear, then the list on top of its content.
    /// The list's coordinates are the target's pixels (origin bottom-left).
    virtual void drawIntoTarget(Texture2D& target, const DrawList& list, bool clear,
                                Color4F clearColor) = 0;
    /// Reads a render target back (rows from the top, straight alpha as stored).
    virtual bool readTarget(Texture2D& target, Image& out) = 0;
    /// Reads the last frame drawn (rows from the top). False if there is none.
    virtual bool readFrame(Image& out) = 0;
    /// Whether this renderer produces pixels at all (the null renderer does not).
    virtual bool producesPixels() const = 0;
    /// Totals of texture work so far (none for a renderer without textures).
    virtual TextureWork textureWork() const { return {}; }
    /// The picture is about to be drawn (an animation's next frame): a renderer that may have
    /// dropped it gets it ready ahead. Changes nothing but time.
    virtual void expectSoon(Texture2D& texture) { (void)texture; }
};

/// Counts what would be drawn; produces no pixels. For headless runs and benchmarks.
class NullRenderer : public Renderer {
public:
    void drawFrame(const DrawList& list, Color4F clearColor) override;
    void drawIntoTarget(Texture2D& target, const DrawList& list, bool clear,
                        Color4F clearColor) override;
    bool readTarget(Texture2D&, Image&) override { return false; }
    bool readFrame(Image&) override { return false; }
    bool producesPixels() const override { return false; }

    size_t framesDrawn = 0;
    size_t lastQuadCount = 0;
    size_t lastDrawCalls = 0;
    size_t targetPasses = 0;
};

}  // namespace engine
