#include "host/DesktopWindow.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstring>

#include "DriverPreload.h"
#include "DriverResidency.h"
#include "engine/assets/DecodeAhead.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "host/GLProfile.h"
#include "host/PictureFit.h"
#include "host/SessionBus.h"

namespace host {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A frame's uploads of new pictures stop this far into it; uploads ahead of need, after the
// frame is presented, a little later, leaving the rest of the interval for the display.
constexpr double kUploadBudgetSeconds = 0.008;
constexpr double kAheadBudgetSeconds = 0.011;
// Blocks this big or bigger (a 512 x 512 picture) get memory of their own.
constexpr int kMapPicturesFrom = 1024 * 1024;
// Desktop GL 2.1 is the most widely offered; ES for machines (and drivers) that prefer it.
constexpr GLProfile kProfiles[] = {GLProfile::Compatibility, GLProfile::Core, GLProfile::ES2};

// Drivers SDL falls back to when there is no display: they "open" a window nobody sees.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether the video driver was named by the hint or SDL_VIDEODRIVER (the tests name one).
bool askedFor(const char* driver) {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return driver && named && std::strstr(named, driver) != nullptr;
}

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
    return openDisplay() && openGL();
}

bool DesktopWindow::openDisplay() {
    if (videoUp_) return true;
    openError_.clear();
    keepSessionBusFromLaunching();  // before the preload thread runs
    if (!driverPreload_) {
        driverPreload_ = std::make_unique<DriverPreload>();
        driverPreload_->start();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        openError_ = std::string("no display or video driver (") + SDL_GetError() + ")";
        return false;
    }
    videoUp_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (showsNothing(driver) && !askedFor(driver)) {
        openError_ = std::string("no display: neither X11 nor Wayland answered, and SDL's \"") +
                     driver + "\" driver would show nothing";
        close();
        return false;
    }
    return true;
}

bool DesktopWindow::openGL() {
    if (renderer_) return true;
    if (!openDisplay()) return false;
    for (GLProfile profile : kProfiles) {
        applyGLAttributes(profile);
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width_, height_,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            SDL_GL_MakeCurrent(window_, context_);
            keepLoadedLibrariesResident();
            renderer_ = std::make_unique<GLRenderer>();
            if (renderer_->isValid()) break;
            renderer_.reset();
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    driverPreload_->finish();
    if (!renderer_) {
        openError_ = std::string("no usable GL context (") + SDL_GetError() + ")";
        close();
        return false;
    }
    engine::log("window: %s", renderer_->versionString().c_str());
    renderer_->setPresentsToScreen(true);
    renderer_->setWarmsTargets(true);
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
    stop();
    if (driverPreload_) driverPreload_->finish();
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

void DesktopWindow::setFitMode(FitMode mode) {
    fitMode_ = mode;
    if (renderer_ && window_) updateFrameSize();
}

void DesktopWindow::updateFrameSize() {
    int pixelsW = 0, pixelsH = 0, windowW = 0, windowH = 0;
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (pixelsW <= 0 || pixelsH <= 0 || windowW <= 0 || windowH <= 0) return;
    // Touches count from the picture's corner and scale with it, in x and y apart.
    engine::Director& director = engine::Director::instance();
    const PictureRect picture = fitPicture(pixelsW, pixelsH, director.winSize(), fitMode_);
    renderer_->setOutputSize(pixelsW, pixelsH);
    renderer_->setPictureRect(picture.x, picture.y, picture.width, picture.height);
    input_.setPixelScale(float(pixelsW) / float(windowW), float(pixelsH) / float(windowH));
    input_.setPictureOrigin(float(picture.x), float(picture.y));
    director.setFrameSize({float(picture.width), float(picture.height)});
}

// Before there is a window, the director sees the picture the asked-for size would show.
void DesktopWindow::setAskedFrameSize() {
    engine::Director& director = engine::Director::instance();
    const PictureRect picture = fitPicture(width_, height_, director.winSize(), fitMode_);
    director.setFrameSize({float(picture.width), float(picture.height)});
}

int DesktopWindow::run(engine::Application& app) {
    if (!launch(app)) return 1;
    while (frame()) {
    }
    stop();
    return 0;
}

bool DesktopWindow::launch(engine::Application& app) {
#ifdef __GLIBC__
    // Pictures come and go by the megabyte as scenes change. Left to itself the allocator
    // raises its threshold for mapping big blocks after the first is freed and then keeps
    // them in heaps that seldom shrink, so memory only grew; mapped, a freed picture's
    // memory goes back at once.
    mallopt(M_MMAP_THRESHOLD, kMapPicturesFrom);
#endif
    if (!openDisplay()) {
        engine::log("window: %s", openError_.c_str());
        return false;
    }
    engine::DecodeAhead::instance().start(engine::DecodeAhead::suitableWorkers());
    // Loading the GL driver is most of the start-up: with no window yet, the game launches
    // first and its first scene's pictures decode on the workers meanwhile.
    const bool windowOpen = renderer_ != nullptr;
    if (windowOpen)
        startRendering();
    else
        setAskedFrameSize();
    if (!app.applicationDidFinishLaunching() || (!windowOpen && !startRendering())) {
        stopRendering();
        return false;
    }
    updateFrameSize();  // the application may have set its design canvas
    app_ = &app;
    closeRequested_ = false;
    return true;
}

bool DesktopWindow::frame() {
    engine::Director& director = engine::Director::instance();
    if (!app_ || closeRequested_ || director.hasEnded()) return false;
    using Clock = std::chrono::steady_clock;
    auto lap = [mark = Clock::now()](double& phaseMs) mutable {
        const auto now = Clock::now();
        phaseMs = std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };
    FrameTimes times;
    const double frameStart = TextureStreamer::now();
    handleEvents();
    if (closeRequested_) return false;
    if (minimised_) {
        // Like a phone's hidden view: no frames until the window comes back.
        SDL_WaitEventTimeout(nullptr, 100);
        pacer_.restart();
        return true;
    }
    input_.frame();
    lap(times.eventsMs);
    renderer_->setDesignSize(director.winSize());
    streamer_->beginFrame(frameStart + kUploadBudgetSeconds);
    director.mainLoop(kFrameSeconds);
    engine::AudioEngine::instance().update();
    lap(times.directorMs);
    times.held = streamer_->heldLastFrame();
    if (!times.held) SDL_GL_SwapWindow(window_);
    lap(times.swapMs);
    streamer_->uploadAhead(frameStart + kAheadBudgetSeconds);
    // One state a frame at most: preparing one can take a few milliseconds.
    if (TextureStreamer::now() < frameStart + kAheadBudgetSeconds) renderer_->warmTargets();
    giveBackAfterSceneChange();
    lap(times.aheadMs);
    pacer_.frameDone();
    lap(times.waitMs);
    if (onFrameDone) onFrameDone(times);
    return !director.hasEnded();
}

// A scene change frees a scene's worth of small blocks in the middle of the heaps, where the
// allocator keeps them; handing those pages back makes the next scene start from less.
void DesktopWindow::giveBackAfterSceneChange() {
    const void* scene = engine::Director::instance().runningScene();
    if (scene == lastScene_) return;
    lastScene_ = scene;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void DesktopWindow::stop() {
    if (!app_) return;
    stopRendering();
    app_ = nullptr;
}

bool DesktopWindow::startRendering() {
    if (!openGL()) {
        engine::log("window: %s", openError_.c_str());
        return false;
    }
    streamer_ = std::make_unique<TextureStreamer>(*renderer_);
    engine::Director::instance().setRenderer(streamer_.get());
    updateFrameSize();
    return true;
}

void DesktopWindow::stopRendering() {
    engine::DecodeAhead::instance().stop();
    engine::Director::instance().setRenderer(nullptr);
    streamer_.reset();
}

void DesktopWindow::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closeRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(*app_, event.window.event);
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
