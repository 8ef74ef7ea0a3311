#pragma once

#include <memory>
#include <string>

namespace host {
class GLRenderer;
class OffscreenContext;
}  // namespace host

namespace engine {
class RenderTexture;
struct Image;
}  // namespace engine

namespace driver {

/// Takes pictures in a headless run: of the current frame, and of render textures the game
/// saves (the share picture). Their kept passes are replayed into the offscreen GL context,
/// which is opened the first time a picture is asked for, so runs without any never touch GL.
class Screenshotter {
public:
    /// Pictures are `width` x `height` pixels (the frame size).
    Screenshotter(int width, int height);
    ~Screenshotter();
    Screenshotter(const Screenshotter&) = delete;
    Screenshotter& operator=(const Screenshotter&) = delete;

    /// Draws the running scene as it stands and writes it to `path` as PNG. False (and
    /// logged) when no GL context can be had or the file cannot be written.
    bool take(const std::string& path);
    /// The pixels of a render texture, its kept passes drawn offscreen; false without GL.
    bool readRenderTexture(engine::RenderTexture& texture, engine::Image& out);
    /// Makes this the engine's source of render-texture pixels until it is destroyed.
    void installPixelProvider();

private:
    host::GLRenderer* renderer();

    int width_, height_;
    std::unique_ptr<host::OffscreenContext> context_;
    bool providing_ = false;
};

}  // namespace driver
