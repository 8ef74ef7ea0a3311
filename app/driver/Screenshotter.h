#pragma once

#include <memory>
#include <string>

namespace host {
class OffscreenContext;
}

namespace driver {

/// Takes pictures of the current frame in a headless run. The offscreen GL context is opened
/// the first time a picture is asked for, so runs without screenshots never touch GL.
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

private:
    int width_, height_;
    std::unique_ptr<host::OffscreenContext> context_;
};

}  // namespace driver
