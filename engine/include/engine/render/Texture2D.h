#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class DecodeTicket;

/// RGBA8 pixels, rows from the top, premultiplied alpha.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

/// A picture the renderer can draw from. Its size is known from the start; the pixels are
/// produced only when a renderer first asks for them (headless runs never do, unless a
/// picture is taken), by a source function (a PNG decoder, a text rasteriser).
/// Owned by reference count: the texture cache holds one, every sprite showing it holds one.
class Texture2D : public Ref {
public:
    using PixelSource = std::function<bool(Image&)>;

    /// A texture of a known size whose pixels come from `source` on demand.
    Texture2D(std::string name, int width, int height, PixelSource source);
    /// A render target (render texture) of that size; starts fully transparent.
    static Texture2D* createRenderTarget(int width, int height);

    const std::string& name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {float(width_), float(height_)}; }
    /// Bytes of its decoded pixels.
    size_t bytes() const { return size_t(width_) * size_t(height_) * 4; }
    /// A picture of at least this many bytes is big: renderers keep few of them idle.
    static constexpr size_t kBigPictureBytes = size_t(1) << 20;
    uint64_t id() const { return id_; }
    bool isRenderTarget() const { return renderTarget_; }

    /// Decodes the pixels if not done yet (taking them from a worker that decoded them
    /// ahead, if any); null when they cannot be produced.
    const Image* pixels();
    /// Milliseconds the calling thread has spent in `pixels()` producing pixels (decoding, or
    /// waiting for a worker's decoding) so far.
    static double decodeMsOnThisThread();
    /// Pixels being decoded ahead by a worker: `pixels()` takes them from the ticket first.
    void setDecodedAhead(std::shared_ptr<DecodeTicket> ticket);
    /// The ticket of pixels decoded ahead and not taken yet, or null.
    DecodeTicket* decodedAhead() const { return ahead_.get(); }
    bool hasPixels() const { return decoded_; }
    /// Drops decoded pixels (after upload to a GPU, say); they can be produced again.
    void releasePixels();
    /// Replaces the pixel source (a label whose text changed); bumps the version.
    void setSource(int width, int height, PixelSource source);
    /// Changes whenever the pixels change; renderers re-upload when it differs.
    uint32_t version() const { return version_; }

    /// Renderer-private slot (a GL name, say); 0 means nothing uploaded.
    uint32_t rendererHandle = 0;
    uint32_t rendererVersion = 0;

    /// Called when any texture is destroyed, so a renderer can free its GPU copy.
    static void setDestroyHook(std::function<void(Texture2D&)> hook);

protected:
    ~Texture2D() override;

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    PixelSource source_;
    std::shared_ptr<DecodeTicket> ahead_;
    Image image_;
    bool decoded_ = false;
    bool renderTarget_ = false;
    uint64_t id_ = 0;
    uint32_t version_ = 1;
};

}  // namespace engine
