/*
 * Keeps a texture's size, id and pixel source, and produces the pixels only when they are first
 * asked for. A ticket decoded ahead is tried before the source, and the result is cached until it
 * is released or the source is replaced.
 */
#include "engine/render/Texture2D.h"

#include "engine/assets/DecodeTicket.h"
#include "engine/core/TimeSpent.h"

namespace engine {
namespace {
uint64_t gNextTextureId = 1;
// A static inside a function is built on first use, so the hook exists even for a texture
// destroyed during static initialisation elsewhere.
std::function<void(Texture2D&)>& destroyHook() {
    static std::function<void(Texture2D&)> hook;
    return hook;
}
}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, PixelSource source)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      source_(std::move(source)),
      id_(gNextTextureId++) {}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
    auto* texture = new Texture2D("", width, height, [width, height](Image& image) {
        image.width = width;
        image.height = height;
        // Widening before multiplying keeps large sizes from overflowing int.
        image.rgba.assign(size_t(width) * size_t(height) * 4, 0);
        return true;
    });
    texture->renderTarget_ = true;
    return texture;
}

Texture2D::~Texture2D() {
    if (destroyHook()) destroyHook()(*this);
}

namespace {
thread_local double decodeMs = 0;
}  // namespace

double Texture2D::decodeMsOnThisThread() {
    return decodeMs;
}

const Image* Texture2D::pixels() {
    if (decoded_) return &image_;
    const TimeSpent timed(decodeMs);
    if (ahead_) {
        // Moving the ticket out means it is tried once at most, whatever the outcome.
        const std::shared_ptr<DecodeTicket> ticket = std::move(ahead_);
        if (ticket->take(image_)) {
            decoded_ = true;
            return &image_;
        }
        // Undecodable: the source tries again and reports it as it always does.
    }
    // A failure leaves decoded_ false, so the next call runs the source again.
    if (!source_ || !source_(image_)) return nullptr;
    decoded_ = true;
    return &image_;
}

void Texture2D::setDecodedAhead(std::shared_ptr<DecodeTicket> ticket) {
    ahead_ = std::move(ticket);
}

void Texture2D::releasePixels() {
    image_ = Image{};
    decoded_ = false;
}

// The pending ticket is dropped too, as it would otherwise supply pixels of the former source.
void Texture2D::setSource(int width, int height, PixelSource source) {
    width_ = width;
    height_ = height;
    source_ = std::move(source);
    ahead_.reset();
    releasePixels();
    ++version_;
}

void Texture2D::setDestroyHook(std::function<void(Texture2D&)> hook) {
    destroyHook() = std::move(hook);
}

}  // namespace engine
