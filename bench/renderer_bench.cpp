// CPU cost of the GL renderer for a 10,000-quad frame on one texture, on the headless
// (offscreen EGL) context: submission alone, with the GPU's work waited for, and the
// renderer's own share with the driver's draw call left out (on llvmpipe the driver shades
// and bins vertices inside glDrawElements, on the calling thread).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Has to come before gl2.h: with prototypes off the header gives the types and constants but
// declares no GL functions, so a direct call to one would not compile.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "host/OffscreenContext.h"

namespace {

constexpr int kQuads = 10000;

// The 10,000-quad frame shared by the single-texture benchmarks. The context is declared first and
// so destroyed last, which means the texture is released in the destructor body while the context
// still exists.
struct Scene {
    host::OffscreenContext context{768, 1024};
    engine::Texture2D* texture = new engine::Texture2D("bench", 64, 64, [](engine::Image& image) {
        image.width = image.height = 64;
        image.rgba.assign(64 * 64 * 4, 200);
        return true;
    });
    engine::DrawList list;

    Scene() {
        // A fixed seed gives the same quads in every run, so timings stay comparable.
        uint32_t seed = 12345;
        auto next = [&seed](float range) {
            seed = seed * 1664525u + 1013904223u;
            // The 32-bit seed wraps around on overflow; its top 24 bits fit a float exactly and
            // give a fraction in 0..1, 1 excluded. The first step leaves 87628868, so 342300 /
            // 2^24 * 736 puts the first x near 15.02.
            return float(seed >> 8) / float(1 << 24) * range;
        };
        list.reserve(kQuads);
        const engine::Color4B c{255, 255, 255, 255};
        for (int i = 0; i < kQuads; ++i) {
            // The ranges are the 768 x 1024 surface less the 32-unit quad, so no quad reaches past
            // the edge.
            const float x = next(736), y = next(992);
            list.addQuad(texture, engine::BlendFunc::premultiplied(),
                         {{x, y, 0, 1, c},
                          {x + 32, y, 1, 1, c},
                          {x, y + 32, 0, 0, c},
                          {x + 32, y + 32, 1, 0, c}});
        }
    }
    ~Scene() { texture->release(); }
};

// Call it after a frame has been drawn, since the draw-call count is that of the last one.
void report(benchmark::State& state, host::GLRenderer& renderer) {
    state.counters["draw_calls"] = double(renderer.lastDrawCalls());
    state.counters["quads"] = kQuads;
    state.SetLabel(renderer.versionString());
}

void BM_DrawFrameSubmit(benchmark::State& state) {
    Scene scene;
    host::GLRenderer* renderer = scene.context.renderer();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    renderer->drawFrame(scene.list, {0, 0, 0, 1});  // first frame uploads the texture
    renderer->finish();
    for (auto _ : state) {
        renderer->drawFrame(scene.list, {0, 0, 0, 1});
        state.PauseTiming();
        // Waiting here also keeps unfinished work from piling up into the next timed submission.
        renderer->finish();  // rasterising is the GPU's time, not the renderer's
        state.ResumeTiming();
    }
    report(state, *renderer);
}
BENCHMARK(BM_DrawFrameSubmit)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameAndWait(benchmark::State& state) {
    Scene scene;
    host::GLRenderer* renderer = scene.context.renderer();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    // An untimed frame first, so the texture's upload is not measured.
    renderer->drawFrame(scene.list, {0, 0, 0, 1});
    renderer->finish();
    for (auto _ : state) {
        renderer->drawFrame(scene.list, {0, 0, 0, 1});
        renderer->finish();
    }
    report(state, *renderer);
}
BENCHMARK(BM_DrawFrameAndWait)->Unit(benchmark::kMicrosecond);

// The busiest game scene's shape: 709 small quads from 30 textures in 225 runs, as the
// scene draws them, against the same quads sorted into one run a texture. Says whether
// batching across textures would pay.
void BM_DrawFrameTextureRuns(benchmark::State& state) {
    const int runs = int(state.range(0));
    // This kQuads hides the file-level 10,000 inside the function.
    constexpr int kQuads = 709, kTextures = 30;
    host::OffscreenContext context{768, 1024};
    host::GLRenderer* renderer = context.renderer();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    std::vector<engine::Texture2D*> textures;
    for (int t = 0; t < kTextures; ++t)
        textures.push_back(new engine::Texture2D("t", 64, 64, [t](engine::Image& image) {
            image.width = image.height = 64;
            // The highest fill value is 40 + 29 * 7 = 243, which still fits a byte.
            image.rgba.assign(64 * 64 * 4, uint8_t(40 + t * 7));
            return true;
        }));
    engine::DrawList list;
    const engine::Color4B c{255, 255, 255, 255};
    for (int q = 0; q < kQuads; ++q) {
        // Evaluated left to right: run number first, then texture. With 225 runs, quads 0 to 3 use
        // texture 0, quad 4 (900 / 709) starts texture 1, and quad 95 reaches run 30 and wraps to
        // texture 0. With 30 runs the last quad gives 29, so no texture comes back.
        const int t = q * runs / kQuads % kTextures;
        // Positions stay within 768 x 1024 for 64-unit quads: x is at most 703 and y at most
        // 959.5.
        const float x = float(q * 37 % 704), y = float(q * 53 % 960) + 0.5f;
        list.addQuad(textures[size_t(t)], engine::BlendFunc::premultiplied(),
                     {{x, y, 0, 1, c},
                      {x + 64, y, 1, 1, c},
                      {x, y + 64, 0, 0, c},
                      {x + 64, y + 64, 1, 0, c}});
    }
    renderer->drawFrame(list, {0, 0, 0, 1});
    renderer->finish();
    for (auto _ : state) {
        renderer->drawFrame(list, {0, 0, 0, 1});
        renderer->finish();
    }
    report(state, *renderer);
    // Must follow report(), which has just set this counter to the file-level 10,000.
    state.counters["quads"] = kQuads;
    for (engine::Texture2D* texture : textures) texture->release();
}
BENCHMARK(BM_DrawFrameTextureRuns)->Arg(225)->Arg(30)->Unit(benchmark::kMicrosecond);

// Keeps the signature and calling convention of glDrawElements, because it is called through a
// pointer of that type.
void GL_APIENTRY skipDraw(GLenum, GLsizei, GLenum, const void*) {}

// Swaps out glDrawElements alone; all other names resolve to the driver's functions, so state
// changes and buffer uploads still cost what they do.
void* loaderWithoutDraws(const char* name) {
    if (std::strcmp(name, "glDrawElements") == 0) return reinterpret_cast<void*>(&skipDraw);
    return SDL_GL_GetProcAddress(name);
}

void BM_DrawFrameRendererOnly(benchmark::State& state) {
    Scene scene;
    if (!scene.context.renderer()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    // A second renderer on the scene's context, built with the replaced loader; the context's own
    // one only shows that a context exists. Declared after the scene, it is destroyed before the
    // context.
    auto renderer = std::make_unique<host::GLRenderer>(&loaderWithoutDraws);
    renderer->drawFrame(scene.list, {0, 0, 0, 1});
    renderer->finish();
    for (auto _ : state) {
        renderer->drawFrame(scene.list, {0, 0, 0, 1});
        state.PauseTiming();
        renderer->finish();
        state.ResumeTiming();
    }
    report(state, *renderer);
}
BENCHMARK(BM_DrawFrameRendererOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
