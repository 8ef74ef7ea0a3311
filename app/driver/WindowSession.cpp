/*
 * Runs the game in a desktop window, driven by the player or by a script. The work hangs on
 * callbacks set on the window before the game is launched: keys become native entries, inputs go
 * to the recorder when there is one, and finished frames fill the statistics. A script is then
 * played through ScriptRunner, whose frames are the window's own; without one, frames run until
 * the window reports that there are no more. The window is stopped before the recording is
 * finished.
 */
#include "driver/WindowSession.h"

#include <SDL.h>

#include <chrono>
#include <memory>

#include "driver/FrameStats.h"
#include "driver/ScriptRecorder.h"
#include "driver/ScriptRunner.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "host/DesktopWindow.h"
#include "host/GLRenderer.h"
#include "host/PngWriter.h"

namespace driver {
namespace {

// The window's frame as the scene stands, drawn once more into the back buffer (the one
// shown is already swapped away) and read back, written to `path` as PNG.
bool windowScreenshot(host::DesktopWindow& window, const std::string& path) {
    host::GLRenderer* gl = window.renderer();
    if (!gl || !gl->producesPixels()) {
        engine::log("screenshot %s: no GL context", path.c_str());
        return false;
    }
    engine::Director& director = engine::Director::instance();
    // The list has to be built before drawFrame is handed it, and the read must follow the drawing
    // before another swap takes the back buffer away.
    director.buildDrawList();
    gl->drawFrame(director.drawList(), director.clearColor());
    engine::Image image;
    if (!gl->readFrame(image)) {
        engine::log("screenshot %s: the frame could not be read", path.c_str());
        return false;
    }
    return host::savePng(path, image);
}

// The frame an input queued now reaches the game in.
uint64_t nextFrame() {
    // With 120 frames counted, an input queued now belongs to frame 121.
    return engine::Director::instance().frameCount() + 1;
}

}  // namespace

WindowSession::WindowSession(engine::Application& game, NativeEntry native, Config config)
    : game_(game), native_(std::move(native)), config_(config) {}

const char* WindowSession::developerEntry(int sdlKeycode, bool ctrl) {
    if (!ctrl) return nullptr;
    switch (sdlKeycode) {
        case SDLK_b:
            return "ScaleMyView";
        case SDLK_v:
            return "isAdColonyAdAvailable";
        case SDLK_c:
            return "AdColonyVideoShown";
        case SDLK_s:
            return "saveShareCallback";
        default:
            return nullptr;
    }
}

std::string WindowSession::keyHelp() {
    std::string text =
        "keys: mouse = touch, Escape/Backspace = back, arrows or A/D = tilt,\n"
        "      focus away / minimise = background; developer keys, with Ctrl:\n"
        "      Ctrl+B = banner reserve (ScaleMyView ";
    // Listed from the array itself, so the help follows when the steps change; now it reads 90,
    // 85, 80, 98.
    for (size_t i = 0; i < std::size(kBannerSteps); ++i) {
        if (i) text += ", ";
        text += kBannerSteps[i];
    }
    text +=
        " in turn), Ctrl+V = rewarded video ready (isAdColonyAdAvailable),\n"
        "      Ctrl+C = rewarded video shown (AdColonyVideoShown),\n"
        "      Ctrl+S = share done (saveShareCallback)\n";
    return text;
}

int WindowSession::run() {
    host::DesktopWindow window("Pelvaro", config_.width, config_.height);
    window.setFitMode(config_.fit);
    if (!window.openDisplay()) {
        std::fprintf(stderr,
                     "pelvaro: cannot open a window: %s\n"
                     "To play without a display, run headless on a script:\n"
                     "  pelvaro --headless --script FILE --log FILE\n",
                     window.openError().c_str());
        return 1;
    }
    std::fputs(keyHelp().c_str(), stderr);
    std::unique_ptr<ScriptRecorder> recorder;
    if (config_.record) recorder = std::make_unique<ScriptRecorder>(config_.record, config_.seed);

    size_t bannerStep = 0;
    const auto sendNative = [&](std::string_view name, std::string_view text) {
        // Recorded before the call, so the line carries the frame number as it stood before the
        // entry ran.
        if (recorder) recorder->native(name, text, nextFrame());
        native_(name, text);
    };
    window.onKey = [&](int key) {
        // SDL's modifier state runs at most a few queued key events ahead of this one: good
        // enough for a Ctrl held down while the letter is pressed.
        const char* entry = developerEntry(key, (SDL_GetModState() & KMOD_CTRL) != 0);
        if (!entry) return;
        const bool banner = key == SDLK_b;
        // Only the banner entry carries a text. The step moves on after sending: "90" goes first,
        // and after "98" at index 3 the remainder brings it back to 0.
        sendNative(entry, banner ? kBannerSteps[bannerStep] : std::string_view{});
        if (banner) bannerStep = (bannerStep + 1) % std::size(kBannerSteps);
    };
    if (recorder) {
        window.onInput = [&](const engine::InputEvent& event) {
            const uint64_t frame = nextFrame();
            switch (event.kind) {
                case engine::InputEvent::Kind::Touch: {
                    // The event holds view pixels while the recorder takes design units;
                    // ScriptRunner::touch makes the opposite conversion when the script is played.
                    const engine::Vec2 design =
                        engine::Director::instance().convertToGL({event.x, event.y});
                    recorder->touch(event.phase, design.x, design.y, frame);
                    break;
                }
                case engine::InputEvent::Kind::BackKey:
                    recorder->back(frame);
                    break;
                case engine::InputEvent::Kind::Acceleration:
                    recorder->tilt(event.ax, event.ay, event.az, frame);
                    break;
            }
        };
        window.onForeground = [&](bool foreground) {
            recorder->foreground(foreground, nextFrame());
        };
    }

    if (FrameStats* stats = config_.stats) {
        window.onFrameDone = [this, stats](const host::DesktopWindow::FrameTimes& times) {
            // Start-up lasts until a picture is on the screen, not until a frame ran.
            if (stats->firstFrameMs() < 0 && !times.held) {
                const std::chrono::duration<double, std::milli> sinceStart =
                    std::chrono::steady_clock::now() - config_.started;
                // Counted from the program's start, less this frame's wait: 900 ms with a waitMs
                // of 12 is noted as 888. A negative firstFrameMs means that nothing has been noted
                // yet, which is how later frames are kept from replacing the figure.
                stats->setFirstFrameMs(sinceStart.count() - times.waitMs);
            }
            FrameSample window;
            window.eventsMs = times.eventsMs;
            window.swapMs = times.swapMs;
            window.aheadMs = times.aheadMs;
            window.held = times.held;
            stats->sampleDirector(window);
        };
    }
    // The callbacks above must be set by now, so that whatever the launch sets off can reach them.
    // A launch that fails without an open error returns 1 with no message from here.
    if (!window.launch(game_)) {
        if (!window.openError().empty())
            std::fprintf(stderr, "pelvaro: cannot open a window: %s\n", window.openError().c_str());
        return 1;
    }
    int failedScreenshots = 0;
    if (config_.script) {
        ScriptRunner::Hooks hooks;
        hooks.app = &game_;
        hooks.native = native_;
        hooks.log = config_.log;
        hooks.runFrame = [&window] {
            // A minimised window runs no frame; the script waits for one that ran.
            engine::Director& director = engine::Director::instance();
            // window.frame() can return true without the director having counted a frame, so it is
            // called until the count moves. A script's wait is thus measured in frames that ran:
            // one second is 60 of them, however many calls that takes. A false from the window is
            // passed on and ends the script.
            const uint64_t before = director.frameCount();
            while (director.frameCount() == before)
                if (!window.frame()) return false;
            return true;
        };
        hooks.screenshot = [&window](const std::string& path) {
            return windowScreenshot(window, path);
        };
        ScriptRunner runner(std::move(hooks));
        // The outcome is not looked at: a script cut short because the window ran no more frames
        // does not by itself fail the run.
        runner.run(*config_.script);
        failedScreenshots = runner.failedScreenshots();
    } else {
        while (window.frame()) {
        }
    }
    window.stop();
    // The total also covers the frames after the last input, so the replay can run as long as the
    // session did.
    if (recorder) recorder->finish(engine::Director::instance().frameCount());
    // As headless: a screenshot the script asked for and did not get fails the run.
    return failedScreenshots > 0 ? 1 : 0;
}

}  // namespace driver
