#pragma once

#include <memory>

#include "engine/render/Texture2D.h"
#include "host/GLProfile.h"
#include "host/GLRenderer.h"

struct SDL_Window;

namespace host {

/// A GL context with no visible window, for pictures in headless runs. Nothing is opened
/// until a renderer is first asked for; unless SDL_VIDEODRIVER says otherwise, SDL's
/// "offscreen" driver (EGL, no display server needed) is tried first, then the default one.
/// @warning One thread; the context is made current whenever the renderer is handed out.
class OffscreenContext {
public:
    /// Frames are `width` x `height` pixels (the design canvas stretched onto them).
    explicit OffscreenContext(int width = 768, int height = 1024,
                              GLProfile profile = GLProfile::ES2);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// Opens the context on the first call and makes it current. Null when no GL context
    /// can be had (logged once; later calls return null at once). Owned by this object.
    GLRenderer* renderer();
    /// Whether the context is open (a renderer was asked for and it worked).
    bool isOpen() const { return renderer_ != nullptr; }
    /// Changes the size of the frames drawn from now on.
    void setSize(int width, int height);
    GLProfile profile() const { return profile_; }

    /// Draws `list` as a frame and reads it back (rows from the top). False without GL.
    bool renderFrame(const engine::DrawList& list, engine::Color4F clearColor, engine::Image& out);

private:
    bool open();
    void close();

    int width_, height_;
    GLProfile profile_;
    bool tried_ = false;
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<GLRenderer> renderer_;
};

}  // namespace host
