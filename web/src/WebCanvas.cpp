/*
 * Ties a GL renderer to the page's canvas. `open` makes the context, builds the renderer on it and
 * hands over the canvas size, which `syncSize` refreshes later. `close` undoes this in reverse and
 * serves both a failed `open` and the destructor.
 */
#include "WebCanvas.h"

#include <emscripten/html5.h>

#include "WebGLContext.h"
#include "engine/core/Log.h"

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

void* WebCanvas::procAddress(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

int WebCanvas::createContext() {
    return WebGLContext::create(kCanvas);
}

void WebCanvas::destroyContext(int context) {
    if (context > 0) emscripten_webgl_destroy_context(context);
}

void WebCanvas::resizeCanvas(int width, int height) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
}

WebCanvas::~WebCanvas() {
    close();
}

bool WebCanvas::open() {
    if (renderer_) return true;
    context_ = createContext();
    if (!context_) return false;
    renderer_ = std::make_unique<host::GLRenderer>(procAddress);
    if (!renderer_->isValid()) {
        engine::log("page: the WebGL context cannot run the renderer");
        close();
        return false;
    }
    renderer_->setPresentsToScreen(true);
    syncSize();
    return true;
}

bool WebCanvas::syncSize() {
    int width = 0, height = 0;
    // A failed read, an empty canvas or an unchanged size keeps the stored size: after 800x600, a
    // reading of 800x0 returns false.
    if (emscripten_get_canvas_element_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS ||
        width <= 0 || height <= 0 || (width == width_ && height == height_))
        return false;
    width_ = width;
    height_ = height;
    if (renderer_) renderer_->setOutputSize(width, height);
    return true;
}

void WebCanvas::close() {
    // GL calls act on the current context, so this one is selected before the renderer goes, and
    // destroyed last.
    if (context_ > 0) emscripten_webgl_make_context_current(context_);
    renderer_.reset();
    destroyContext(context_);
    context_ = 0;
}

}  // namespace web
