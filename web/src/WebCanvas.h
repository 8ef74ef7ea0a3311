#pragma once

#include <memory>

#include "host/GLRenderer.h"

namespace web {

/// The page's canvas ("#canvas") with a WebGL context (2 where there, else 1) and the shared
/// GL renderer on it, presenting every frame to the canvas. The canvas's pixel size is set by the
/// page (its CSS box times the device pixel ratio); `syncSize` reads it.
/// @warning Engine thread; one canvas a page.
class WebCanvas {
public:
    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Creates the context and renderer; false (logged) when WebGL cannot be had.
    bool open();
    /// Reads the canvas's pixel size into the renderer; true when it changed.
    bool syncSize();
    int width() const { return width_; }
    int height() const { return height_; }
    /// The renderer (owned), null before `open` or when it failed.
    host::GLRenderer* renderer() { return renderer_.get(); }
    /// Releases the renderer and the context.
    void close();

    /// A WebGL context on the canvas (see WebGLContext), made current; 0 (logged) when none can be
    /// had.
    static int createContext();
    /// Releases a context made by `createContext`.
    static void destroyContext(int context);
    /// Sets the canvas to `width` x `height` pixels.
    static void resizeCanvas(int width, int height);
    /// GL entry points of the current context, for the renderer.
    static void* procAddress(const char* name);

private:
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width_ = 0, height_ = 0;
    std::unique_ptr<host::GLRenderer> renderer_;
};

}  // namespace web
