#include "driver/WindowSession.h"

#include <SDL.h>

#include <memory>

#include "driver/FrameStats.h"
#include "driver/ScriptRecorder.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "host/DesktopWindow.h"

namespace driver {
namespace {

// Samples the statistics once a frame: the director hands every frame's list to its renderer
// right after timing it, and the window offers no per-frame hook of its own.
class StatsRenderer : public engine::Renderer {
public:
    StatsRenderer(engine::Renderer& inner, FrameStats& stats) : inner_(inner), stats_(stats) {}
    void drawFrame(const engine::DrawList& list, engine::Color4F clearColor) override {
        inner_.drawFrame(list, clearColor);
        stats_.sampleDirector();
    }
    void drawIntoTarget(engine::Texture2D& target, const engine::DrawList& list, bool clear,
                        engine::Color4F clearColor) override {
        inner_.drawIntoTarget(target, list, clear, clearColor);
    }
    bool readTarget(engine::Texture2D& target, engine::Image& out) override {
        return inner_.readTarget(target, out);
    }
    bool readFrame(engine::Image& out) override { return inner_.readFrame(out); }
    bool producesPixels() const override { return inner_.producesPixels(); }

private:
    engine::Renderer& inner_;
    FrameStats& stats_;
};

// The game as the window launches it, with the statistics renderer slipped in at launch
// (the window hands the director its own renderer just before).
class Launcher : public engine::Application {
public:
    Launcher(engine::Application& game, host::DesktopWindow& window, FrameStats* stats)
        : game_(game), window_(window), stats_(stats) {}
    bool applicationDidFinishLaunching() override {
        if (stats_ && window_.renderer()) {
            statsRenderer_ = std::make_unique<StatsRenderer>(*window_.renderer(), *stats_);
            engine::Director::instance().setRenderer(statsRenderer_.get());
        }
        return game_.applicationDidFinishLaunching();
    }
    void applicationDidEnterBackground() override { game_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game_.applicationWillEnterForeground(); }

private:
    engine::Application& game_;
    host::DesktopWindow& window_;
    FrameStats* stats_;
    std::unique_ptr<StatsRenderer> statsRenderer_;
};

// The frame an input queued now reaches the game in.
uint64_t nextFrame() {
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
    if (!window.open()) {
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
        if (recorder) recorder->native(name, text, nextFrame());
        native_(name, text);
    };
    window.onKey = [&](int key) {
        // SDL's modifier state runs at most a few queued key events ahead of this one: good
        // enough for a Ctrl held down while the letter is pressed.
        const char* entry = developerEntry(key, (SDL_GetModState() & KMOD_CTRL) != 0);
        if (!entry) return;
        const bool banner = key == SDLK_b;
        sendNative(entry, banner ? kBannerSteps[bannerStep] : std::string_view{});
        if (banner) bannerStep = (bannerStep + 1) % std::size(kBannerSteps);
    };
    if (recorder) {
        window.onInput = [&](const engine::InputEvent& event) {
            const uint64_t frame = nextFrame();
            switch (event.kind) {
                case engine::InputEvent::Kind::Touch: {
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

    Launcher launcher(game_, window, config_.stats);
    const int status = window.run(launcher);
    if (recorder) recorder->finish(engine::Director::instance().frameCount());
    return status;
}

}  // namespace driver
