/*
 * Draws frames without a visible window, through a GL context carried by a hidden one. Nothing is
 * opened until renderer() is first called, directly or by renderFrame(); a failed open is undone
 * by close() and not tried again. The object owns the window, the context and the renderer, and
 * close() releases them in the reverse order of their creation.
 */
#include "host/OffscreenContext.h"

#include <SDL.h>

#include <cstdlib>

#include "DriverResidency.h"
#include "engine/core/Log.h"

namespace host {
namespace {

bool initVideo() {
    // SDL counts the users of a subsystem: when video is already up this adds one more, which
    // close() gives back, and the running driver stays as it is.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // A headless run should not depend on a display server: prefer the EGL-backed
    // offscreen driver unless the user chose a driver.
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // A driver the user chose is not replaced by another; only the offscreen preference falls back
    // to SDL's own choice.
    if (chosen) return false;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height, GLProfile profile)
    : width_(width), height_(height), profile_(profile) {}

OffscreenContext::~OffscreenContext() {
    close();
}

GLRenderer* OffscreenContext::renderer() {
    if (!tried_) {
        // Set before open() so that a failure is remembered: later calls return null at once.
        tried_ = true;
        if (!open()) close();
    }
    if (!renderer_) return nullptr;
    // Another context may have become current since the last call.
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
    return renderer_.get();
}

bool OffscreenContext::open() {
    if (!initVideo()) {
        engine::log("offscreen GL: no video driver (%s); pictures cannot be made", SDL_GetError());
        return false;
    }
    // Set before the steps that can still fail, so that close() gives the video subsystem back
    // after any of them.
    videoUp_ = true;
    applyGLAttributes(profile_);
    // Frames go to the renderer's own framebuffer object; the window only carries the context.
    window_ =
        SDL_CreateWindow("Pelvaro offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        engine::log("offscreen GL: no window (%s); pictures cannot be made", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        engine::log("offscreen GL: no %s context (%s); pictures cannot be made",
                    profileName(profile_), SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    keepLoadedLibrariesResident();
    renderer_ = std::make_unique<GLRenderer>();
    if (!renderer_->isValid()) {
        renderer_.reset();
        return false;
    }
    renderer_->setOutputSize(width_, height_);
    return true;
}

void OffscreenContext::close() {
    if (renderer_) {
        // The renderer is destroyed while its own context is current and still exists.
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoUp_ = false;
}

void OffscreenContext::setSize(int width, int height) {
    width_ = width;
    height_ = height;
    // Before the renderer exists the size is only stored; open() passes it on.
    if (renderer_) renderer_->setOutputSize(width, height);
}

bool OffscreenContext::renderFrame(const engine::DrawList& list, engine::Color4F clearColor,
                                   engine::Image& out) {
    GLRenderer* gl = renderer();
    if (!gl) return false;
    gl->drawFrame(list, clearColor);
    return gl->readFrame(out);
}

}  // namespace host
