#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/InputEvent.h"
#include "host/FramePacer.h"
#include "host/GLRenderer.h"
#include "host/InputMapper.h"
#include "host/PictureFit.h"
#include "host/TextureStreamer.h"

struct SDL_Window;

namespace host {

class DriverPreload;

/// The desktop host: a resizable portrait window with a GL context, running the director
/// one fixed 1/60 s step per displayed frame. The mouse is the touch, Escape/Backspace the
/// back key, the arrows (A/D) tilt; losing focus or minimising sends the application to
/// the background, getting it back brings it to the foreground. The design canvas fills a
/// portrait window exactly, stretched in x and y, and keeps its shape between black bars in
/// a landscape one (`setFitMode` forces either).
/// While it runs, pictures are decoded ahead on worker threads and uploaded between frames
/// (`TextureStreamer`).
/// @warning Create, run and destroy on the main thread.
class DesktopWindow {
public:
    /// Nothing is opened until `open` or `run`.
    explicit DesktopWindow(std::string title = "Pelvaro", int width = 576, int height = 768);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Opens the window, a GL context (desktop GL 2.1, 3.3 core or ES 2.0, whichever the
    /// machine gives first) and the renderer. False (see `openError`) when none can
    /// be had, and when there is no display: SDL's offscreen and dummy drivers count only
    /// when named by SDL_VIDEODRIVER or its hint.
    bool open();
    /// The first half of `open`: the video system and the display, without which there is
    /// no window at all (the same `openError`). `launch` opens the rest itself.
    bool openDisplay();
    /// Why the last `open` failed, in words; empty after a success.
    const std::string& openError() const { return openError_; }
    /// Hands the renderer and frame size to the director, launches `app`, then runs frames
    /// until the window is closed or the director has ended. Returns 0, or 1 when the window
    /// could not be opened (logged) or the application did not launch.
    int run(engine::Application& app);
    /// The steps of `run` for a caller that drives the frames itself (a script played in
    /// the window): `launch` opens and launches (false as `run` fails; not yet open, the
    /// application launches before the window and its GL context exist), each `frame` runs
    /// one paced frame (false, running none, once the window is closed or the director
    /// ended), `stop` lets the director go of the renderer. `app` must outlive the frames.
    bool launch(engine::Application& app);
    bool frame();
    void stop();
    /// How the canvas meets the window's shape (before `open` or at any time after).
    void setFitMode(FitMode mode);
    /// Makes `run` return after the current frame.
    void requestClose() { closeRequested_ = true; }

    /// The renderer (owned), null before `open`.
    GLRenderer* renderer() { return renderer_.get(); }
    SDL_Window* sdlWindow() { return window_; }
    /// Whether frames are paced by vsync (else by the frame limiter).
    bool hasVsync() const { return vsync_; }

    /// Keys the host does not take itself (SDL key codes), e.g. for platform-side entries.
    std::function<void(int sdlKeycode)> onKey;
    /// Sees every input event as it is queued for the director (to record a session).
    std::function<void(const engine::InputEvent&)> onInput;
    /// Sees every trip to the background (false) and back (true), after the application.
    std::function<void(bool foreground)> onForeground;

    /// Milliseconds of one frame's parts outside the director, and the wait after it.
    struct FrameTimes {
        double eventsMs = 0;    ///< reading the window's events and mapping them to input
        double directorMs = 0;  ///< the director's frame (its own parts in `lastPhases`)
        double swapMs = 0;      ///< presenting (includes any vsync wait)
        double aheadMs = 0;     ///< uploading pictures decoded ahead, after presenting
        double waitMs = 0;      ///< the pacer's wait after the frame (not frame work)
        bool held = false;      ///< the last picture stayed: new pictures were still going up
        double frameMs() const { return eventsMs + directorMs + swapMs + aheadMs; }
    };
    /// Sees every frame run, after its pacing wait.
    std::function<void(const FrameTimes&)> onFrameDone;

private:
    void handleEvents();
    void handleWindowEvent(engine::Application& app, int windowEvent);
    void setBackground(engine::Application& app, bool background);
    bool openGL();
    void updateFrameSize();
    void setAskedFrameSize();
    bool startRendering();
    void stopRendering();
    void giveBackAfterSceneChange();
    void close();

    engine::Application* app_ = nullptr;  // launched, not owned
    std::string title_;
    std::string openError_;
    int width_, height_;
    FitMode fitMode_ = FitMode::Auto;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoUp_ = false;
    std::unique_ptr<GLRenderer> renderer_;
    std::unique_ptr<TextureStreamer> streamer_;  // the director's renderer, over renderer_
    std::unique_ptr<DriverPreload> driverPreload_;
    InputMapper input_;
    FramePacer pacer_;
    bool vsync_ = false;
    bool closeRequested_ = false;
    bool background_ = false;
    bool minimised_ = false;
    const void* lastScene_ = nullptr;  // the running scene after the last frame
    bool focused_ = true;
};

}  // namespace host
