// The bunnymark in the page: N bouncing 32 x 32 sprites from one texture in 768 x 1024,
// drawn through the engine (Sprite nodes, the scene graph, the director, the GL renderer on
// WebGL) and, in the same page and context, by a raw WebGL loop (RawFloor). Both draw the
// same picture (checked pixel for pixel first); every frame ends with a one-pixel read, which
// waits for the GPU where WebGL's finish does not. Engine and floor runs take turns, R of
// each, F frames a run, W warm-up frames before the first of each. Prints, last, the JSON
// line of the desktop's bunnymark (milliseconds a frame, medians) and sets the title to
// "bunnymark: done" ("bunnymark: error: …" when it cannot run or the pictures differ).
//
//   bunnymark/bunnymark.html?sprites=N&motion=whole|fractional[&frames=F&warmup=W&repetitions=R
//                            &webgl=1|2&path=indexed|instanced]
// `path` chooses how the renderer draws runs of sprites (else its own choice for the context).
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BunnyScene.h"
#include "EngineBunnies.h"
#include "RawFloor.h"
#include "WebGLContext.h"
#include "host/GLRenderer.h"

// clang-format off
EM_JS(void, bunnymark_set_title, (const char* title), {
    document.title = UTF8ToString(title);
});
// clang-format on

namespace {

using namespace bunnymark;

struct Options {
    int sprites = 10000;
    Motion motion = Motion::Whole;
    // Short turns, many of them: a machine whose load drifts over seconds slows both alike.
    int frames = 30;
    int warmup = 20;
    int repetitions = 9;
    int webgl = 2;
};

// One loop's turn: `frames` frames timed after `warmup` untimed ones.
struct Turn {
    bool engine;
    int warmup;
};

struct Bench {
    Options options;
    int context = 0;
    std::unique_ptr<host::GLRenderer> renderer;
    std::unique_ptr<RawFloor> floor;
    std::unique_ptr<EngineBunnies> engine;
    std::vector<Turn> turns;
    size_t turn = 0;
    std::unique_ptr<Bunnies> bunnies;  // the running turn's
    int done = 0;                      // frames of the turn, warm-up included
    double timedMs = 0;
    std::vector<double> engineMs, floorMs;  // each turn's milliseconds a frame
};

Bench* bench = nullptr;

void fail(const std::string& why) {
    std::fprintf(stderr, "bunnymark: %s\n", why.c_str());
    bunnymark_set_title(("bunnymark: error: " + why).c_str());
}

bool parse(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[++i] : "";
        auto number = [&](int& out, int low, int high) {
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            if (*value == '\0' || *end != '\0' || n < low || n > high) {
                error = arg.substr(2) + "=" + value + ": give " + std::to_string(low) + " to " +
                        std::to_string(high);
                return false;
            }
            out = int(n);
            return true;
        };
        bool ok = true;
        if (arg == "--sprites")
            ok = number(options.sprites, 1, 200000);
        else if (arg == "--frames")
            ok = number(options.frames, 1, 10000);
        else if (arg == "--warmup")
            ok = number(options.warmup, 0, 10000);
        else if (arg == "--repetitions")
            ok = number(options.repetitions, 1, 100);
        else if (arg == "--webgl")
            ok = number(options.webgl, 1, 2);
        else if (arg == "--path" &&
                 (std::strcmp(value, "indexed") == 0 || std::strcmp(value, "instanced") == 0))
            setenv("PELVARO_GL_QUADS", value, 1);
        else if (arg == "--motion" && std::strcmp(value, "whole") == 0)
            options.motion = Motion::Whole;
        else if (arg == "--motion" && std::strcmp(value, "fractional") == 0)
            options.motion = Motion::Fractional;
        else {
            error = "unknown option " + arg + " " + value;
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

// Waits for everything drawn so far: WebGL's finish returns at once, a pixel read cannot.
void syncFrame() {
    uint8_t pixel[4];
    glFinish();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

std::vector<uint8_t> readCanvas() {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The same frame from both: empty when every pixel agrees, else where and how they differ.
std::string difference(Bench& b) {
    Bunnies forEngine(b.options.sprites, b.options.motion);
    Bunnies forFloor(b.options.sprites, b.options.motion);
    for (int i = 0; i < 30; ++i) forEngine.step(), forFloor.step();
    b.engine->draw(forEngine);
    const std::vector<uint8_t> fromEngine = readCanvas();
    b.floor->draw(forFloor);
    const std::vector<uint8_t> fromFloor = readCanvas();
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < fromEngine.size(); i += 4) {
        if (std::memcmp(&fromEngine[i], &fromFloor[i], 4) == 0) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "%zu pixels differ; first at %zu, %zu: engine %d %d %d %d, floor %d %d %d %d",
                  differing, first / 4 % kWidth, size_t(kHeight) - 1 - first / 4 / kWidth,
                  fromEngine[first], fromEngine[first + 1], fromEngine[first + 2],
                  fromEngine[first + 3], fromFloor[first], fromFloor[first + 1],
                  fromFloor[first + 2], fromFloor[first + 3]);
    return text;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void report(const Bench& b) {
    const double engineMs = median(b.engineMs), floorMs = median(b.floorMs);
    const double ratio = floorMs > 0 ? engineMs / floorMs : 0;
    std::printf(
        "{\"sprites\":%d,\"motion\":\"%s\",\"host\":\"page\",\"webgl\":%d,"
        "\"engine_ms\":%.3f,\"floor_ms\":%.3f,\"ratio\":%.3f}\n",
        b.options.sprites, b.options.motion == Motion::Whole ? "whole" : "fractional",
        web::WebGLContext::currentVersion(), engineMs, floorMs, ratio);
    std::fflush(stdout);
    bunnymark_set_title("bunnymark: done");
}

// Frames for about this long, then the page gets its turn (so the tab stays alive).
constexpr double kSliceMs = 40;

void slice(void*) {
    Bench& b = *bench;
    const Turn& turn = b.turns[b.turn];
    const int total = turn.warmup + b.options.frames;
    const double sliceStart = emscripten_get_now();
    double timedStart = -1;
    while (b.done < total && emscripten_get_now() - sliceStart < kSliceMs) {
        if (b.done == turn.warmup) timedStart = emscripten_get_now();
        b.bunnies->step();
        if (turn.engine)
            b.engine->draw(*b.bunnies);
        else
            b.floor->draw(*b.bunnies);
        syncFrame();
        ++b.done;
        if (b.done > turn.warmup && timedStart < 0) timedStart = sliceStart;
    }
    if (timedStart >= 0) b.timedMs += emscripten_get_now() - timedStart;
    if (b.done < total) return;
    (turn.engine ? b.engineMs : b.floorMs).push_back(b.timedMs / b.options.frames);
    if (++b.turn == b.turns.size()) {
        emscripten_cancel_main_loop();
        report(b);
        return;
    }
    // Every turn replays the same frames.
    b.bunnies = std::make_unique<Bunnies>(b.options.sprites, b.options.motion);
    b.done = 0;
    b.timedMs = 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench = new Bench;  // lives as long as the page
    Bench& b = *bench;
    std::string error;
    if (!parse(argc, argv, b.options, error)) {
        fail(error);
        return 2;
    }
    b.context = web::WebGLContext::create("#canvas", b.options.webgl);
    if (!b.context) {
        fail("no WebGL context");
        return 1;
    }
    emscripten_set_canvas_element_size("#canvas", kWidth, kHeight);
    b.renderer = std::make_unique<host::GLRenderer>(
        [](const char* name) { return emscripten_webgl_get_proc_address(name); });
    if (!b.renderer->isValid()) {
        fail("the engine's renderer does not work here");
        return 1;
    }
    b.floor = std::make_unique<RawFloor>(b.options.sprites, b.options.motion,
                                         web::WebGLContext::currentVersion());
    if (!b.floor->isValid()) {
        fail("the floor's shader does not build");
        return 1;
    }
    b.engine = std::make_unique<EngineBunnies>(*b.renderer, b.options.sprites);
    std::printf("bunnymark: %d sprites, %s\n", b.options.sprites,
                b.renderer->versionString().c_str());
    if (const std::string differ = difference(b); !differ.empty()) {
        fail("the engine and the floor differ: " + differ);
        return 1;
    }
    // Engine and floor take turns, so a machine that gets busier slows both alike, and who
    // goes first swaps each round; each warms up before its first turn only.
    for (int repetition = 0; repetition < b.options.repetitions; ++repetition) {
        const bool engineFirst = repetition % 2 == 0;
        for (bool engine : {engineFirst, !engineFirst})
            b.turns.push_back({engine, repetition == 0 ? b.options.warmup : 0});
    }
    b.bunnies = std::make_unique<Bunnies>(b.options.sprites, b.options.motion);
    emscripten_set_main_loop_arg(slice, nullptr, 0, false);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}
