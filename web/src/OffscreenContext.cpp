// The browser's side of the pictures the play driver takes: no hidden window to open, so
// they are drawn with a WebGL context on the page's canvas, which then shows the last one.
#include "host/OffscreenContext.h"

#include <emscripten/html5.h>

#include <cstdint>

#include "WebCanvas.h"
#include "engine/core/Log.h"

namespace host {

OffscreenContext::OffscreenContext(int width, int height, GLProfile profile)
    : width_(width), height_(height), profile_(profile) {}

OffscreenContext::~OffscreenContext() {
    close();
}

GLRenderer* OffscreenContext::renderer() {
    if (!tried_) {
        tried_ = true;
        if (!open()) engine::log("offscreen: no GL context for pictures (WebGL)");
    }
    if (renderer_) emscripten_webgl_make_context_current(int(intptr_t(context_)));
    return renderer_.get();
}

bool OffscreenContext::open() {
    const int context = web::WebCanvas::createContext();
    if (!context) return false;
    context_ = reinterpret_cast<void*>(intptr_t(context));
    web::WebCanvas::resizeCanvas(width_, height_);
    renderer_ = std::make_unique<GLRenderer>(web::WebCanvas::procAddress);
    if (!renderer_->isValid()) {
        close();
        return false;
    }
    renderer_->setOutputSize(width_, height_);
    renderer_->setPresentsToScreen(true);
    return true;
}

void OffscreenContext::close() {
    const int context = int(intptr_t(context_));
    if (renderer_) emscripten_webgl_make_context_current(context);
    renderer_.reset();
    web::WebCanvas::destroyContext(context);
    context_ = nullptr;
    window_ = nullptr;  // the desktop's window and video fields have no use here
    videoUp_ = false;
}

void OffscreenContext::setSize(int width, int height) {
    width_ = width;
    height_ = height;
    if (!renderer_) return;
    web::WebCanvas::resizeCanvas(width, height);
    renderer_->setOutputSize(width, height);
}

bool OffscreenContext::renderFrame(const engine::DrawList& list, engine::Color4F clearColor,
                                   engine::Image& out) {
    GLRenderer* gl = renderer();
    if (!gl) return false;
    gl->drawFrame(list, clearColor);
    return gl->readFrame(out);
}

}  // namespace host
