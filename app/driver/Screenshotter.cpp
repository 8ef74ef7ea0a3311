/*
 * Turns the running scene or a single render texture into pixels through one offscreen GL context
 * that both paths share. Each path gets the renderer first, replays the pending texture passes,
 * and then reads or draws.
 */
#include "driver/Screenshotter.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "host/OffscreenContext.h"
#include "host/PngWriter.h"

namespace driver {

Screenshotter::Screenshotter(int width, int height) : width_(width), height_(height) {}

Screenshotter::~Screenshotter() {
    // The installed provider holds `this`, so it has to be removed before the object goes away; an
    // object that installed none leaves the engine's provider alone.
    if (providing_) engine::RenderTexture::setPixelProvider({});
}

host::GLRenderer* Screenshotter::renderer() {
    // The context is made once and kept even if its renderer turns out null, so callers must test
    // the pointer.
    if (!context_) context_ = std::make_unique<host::OffscreenContext>(width_, height_);
    return context_->renderer();
}

void Screenshotter::installPixelProvider() {
    providing_ = true;
    engine::RenderTexture::setPixelProvider(
        [this](engine::RenderTexture& texture, engine::Image& out) {
            return readRenderTexture(texture, out);
        });
}

bool Screenshotter::readRenderTexture(engine::RenderTexture& texture, engine::Image& out) {
    host::GLRenderer* gl = renderer();
    if (!gl || !texture.getTexture()) return false;
    // Replaying comes before reading, otherwise the target would lack the passes still waiting.
    texture.replayPending(*gl);
    return gl->readTarget(*texture.getTexture(), out);
}

bool Screenshotter::take(const std::string& path) {
    host::GLRenderer* gl = renderer();
    if (!gl) {
        engine::log("screenshot %s: no GL context", path.c_str());
        return false;
    }
    engine::Director& director = engine::Director::instance();
    gl->setDesignSize(director.winSize());
    // Render textures were drawn headless as kept passes: give them their pixels first.
    engine::RenderTexture::replayAllPending(*gl);
    // The list of the last frame may predate the first one; build it from the tree as it is.
    director.buildDrawList();
    engine::Image image;
    // `context_` is set here because renderer() created it above.
    if (!context_->renderFrame(director.drawList(), director.clearColor(), image)) {
        engine::log("screenshot %s: the frame could not be drawn", path.c_str());
        return false;
    }
    return host::savePng(path, image);
}

}  // namespace driver
