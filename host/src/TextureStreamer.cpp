/*
 * Spreads texture uploads over frames so that a frame with many new textures need not wait for
 * them all. uploadAhead() uploads textures already decoded by the cache until its deadline.
 * drawFrame() uploads what its list still lacks while time remains, and otherwise may skip drawing
 * and mark the frame as held. The other calls mostly pass straight to the GL renderer.
 */
#include "host/TextureStreamer.h"

#include <chrono>

#include "engine/assets/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "host/GLRenderer.h"

namespace host {

double TextureStreamer::now() {
    using namespace std::chrono;
    // Seconds on a steady clock, which changes to the system time do not move; deadlines must be
    // on this same clock.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int TextureStreamer::uploadAhead(double deadline) {
    int uploaded = 0;
    engine::TextureCache& cache = engine::TextureCache::instance();
    // Time is checked before each upload, so the last one may end after the deadline.
    while (now() < deadline) {
        engine::Texture2D* texture = cache.nextDecodedAhead();
        if (!texture) break;
        gl_.upload(*texture);
        ++uploaded;
    }
    return uploaded;
}

void TextureStreamer::drawFrame(const engine::DrawList& list, engine::Color4F clearColor) {
    held_ = false;
    bool waiting = false;
    for (const engine::DrawCommand& command : list.commands()) {
        engine::Texture2D* texture = command.texture;
        if (command.kind != engine::DrawCommand::Kind::Quads || !texture ||
            texture->isRenderTarget() || gl_.isUploaded(*texture))
            continue;
        if (now() < deadline_) {
            gl_.upload(*texture);
        } else if (!texture->hasPixels()) {
            // Out of time for uploads, but the pixels (and any report of a file that does
            // not decode) belong to this frame all the same.
            const double start = now();
            texture->pixels();
            pixelsMs_ += (now() - start) * 1000;
            waiting = true;
        } else {
            waiting = true;
        }
    }
    // Before the first picture there is none to keep: that frame waits for its pictures.
    if (waiting && presentedAny_ && heldInARow_ < kMaxHeldFrames) {
        ++heldInARow_;
        held_ = true;
        return;
    }
    heldInARow_ = 0;
    presentedAny_ = true;
    gl_.drawFrame(list, clearColor);
}

void TextureStreamer::drawIntoTarget(engine::Texture2D& target, const engine::DrawList& list,
                                     bool clear, engine::Color4F clearColor) {
    gl_.drawIntoTarget(target, list, clear, clearColor);
}

bool TextureStreamer::readTarget(engine::Texture2D& target, engine::Image& out) {
    return gl_.readTarget(target, out);
}

bool TextureStreamer::readFrame(engine::Image& out) {
    return gl_.readFrame(out);
}

void TextureStreamer::expectSoon(engine::Texture2D& texture) {
    // Render targets and textures already uploaded have nothing to decode ahead.
    if (!texture.isRenderTarget() && !gl_.isUploaded(texture))
        engine::TextureCache::instance().decodeAheadAgain(texture);
}

bool TextureStreamer::producesPixels() const {
    return gl_.producesPixels();
}

engine::TextureWork TextureStreamer::textureWork() const {
    engine::TextureWork work = gl_.textureWork();
    // Adds the milliseconds drawFrame() spent fetching pixels after its deadline, which are
    // counted here and not by the renderer.
    work.pixelsMs += pixelsMs_;
    return work;
}

}  // namespace host
