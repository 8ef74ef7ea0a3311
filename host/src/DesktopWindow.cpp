#include "host/DesktopWindow.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "host/GLProfile.h"
#include "host/PictureFit.h"

namespace host {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Desktop GL 2.1 is the most widely offered; ES for machines (and drivers) that prefer it.
constexpr GLProfile kProfiles[] = {GLProfile::Compatibility, GLProfile::Core, GLProfile::ES2};

}  // namespace

DesktopWindow::DesktopWindow(std::string title, int width, int height)
    : title_(std::move(title)),
      width_(width),
      height_(height),
      input_([this](const engine::InputEvent& event) {
          engine::Director::instance().queueInput(event);
          if (onInput) onInput(event);
      }),
      pacer_(kFrameSeconds) {
    input_.onKey = [this](int key) {
        if (onKey) onKey(key);
    };
}

DesktopWindow::~DesktopWindow() {
    close();
}

bool DesktopWindow::open() {
    if (renderer_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("window: no video (%s)", SDL_GetError());
        return false;
    }
    videoUp_ = true;
    for (GLProfile profile : kProfiles) {
        applyGLAttributes(profile);
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width_, height_,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            SDL_GL_MakeCurrent(window_, context_);
            renderer_ = std::make_unique<GLRenderer>();
            if (renderer_->isValid()) break;
            renderer_.reset();
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!renderer_) {
        engine::log("window: no usable GL context (%s)", SDL_GetError());
        close();
        return false;
    }
    engine::log("window: %s", renderer_->versionString().c_str());
    renderer_->setPresentsToScreen(true);
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode{};
    if (vsync_ && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
        mode.refresh_rate > 62) {
        vsync_ = false;  // one step a refresh would run the game too fast
    }
    pacer_.setVsync(vsync_);
    SDL_ShowWindow(window_);
    updateFrameSize();
    return true;
}

void DesktopWindow::close() {
    if (renderer_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoUp_ = false;
}

void DesktopWindow::updateFrameSize() {
    int pixelsW = 0, pixelsH = 0, windowW = 0, windowH = 0;
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (pixelsW <= 0 || pixelsH <= 0 || windowW <= 0 || windowH <= 0) return;
    // The picture keeps the design's shape, whole and centred; touches count from its corner.
    engine::Director& director = engine::Director::instance();
    const PictureRect picture = fitPicture(pixelsW, pixelsH, director.winSize());
    renderer_->setOutputSize(pixelsW, pixelsH);
    renderer_->setPictureRect(picture.x, picture.y, picture.width, picture.height);
    input_.setPixelScale(float(pixelsW) / float(windowW), float(pixelsH) / float(windowH));
    input_.setPictureOrigin(float(picture.x), float(picture.y));
    director.setFrameSize({float(picture.width), float(picture.height)});
}

int DesktopWindow::run(engine::Application& app) {
    if (!open()) return 1;
    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer_.get());
    updateFrameSize();
    if (!app.applicationDidFinishLaunching()) {
        director.setRenderer(nullptr);
        return 1;
    }
    updateFrameSize();  // the application may have set its design canvas
    closeRequested_ = false;
    while (!closeRequested_ && !director.hasEnded()) {
        handleEvents(app);
        if (closeRequested_) break;
        if (minimised_) {
            // Like a phone's hidden view: no frames until the window comes back.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_.restart();
            continue;
        }
        input_.frame();
        renderer_->setDesignSize(director.winSize());
        director.mainLoop(kFrameSeconds);
        SDL_GL_SwapWindow(window_);
        pacer_.frameDone();
    }
    director.setRenderer(nullptr);
    return 0;
}

void DesktopWindow::handleEvents(engine::Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closeRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(app, event.window.event);
        } else {
            input_.handle(event);
        }
    }
}

void DesktopWindow::handleWindowEvent(engine::Application& app, int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            input_.cancelTouch();
            input_.releaseTilt();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        default:
            return;
    }
    setBackground(app, minimised_ || !focused_);
}

void DesktopWindow::setBackground(engine::Application& app, bool background) {
    if (background == background_) return;
    background_ = background;
    if (background)
        app.applicationDidEnterBackground();
    else
        app.applicationWillEnterForeground();
    if (onForeground) onForeground(!background);
}

}  // namespace host
