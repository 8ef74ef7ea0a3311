#include "driver/Screenshotter.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "host/OffscreenContext.h"
#include "host/PngWriter.h"

namespace driver {

Screenshotter::Screenshotter(int width, int height) : width_(width), height_(height) {}

Screenshotter::~Screenshotter() = default;

bool Screenshotter::take(const std::string& path) {
    if (!context_) context_ = std::make_unique<host::OffscreenContext>(width_, height_);
    host::GLRenderer* renderer = context_->renderer();
    if (!renderer) {
        engine::log("screenshot %s: no GL context", path.c_str());
        return false;
    }
    engine::Director& director = engine::Director::instance();
    renderer->setDesignSize(director.winSize());
    // The list of the last frame may predate the first one; build it from the tree as it is.
    director.buildDrawList();
    engine::Image image;
    if (!context_->renderFrame(director.drawList(), director.clearColor(), image)) {
        engine::log("screenshot %s: the frame could not be drawn", path.c_str());
        return false;
    }
    if (!host::savePng(path, image)) return false;
    return true;
}

}  // namespace driver
