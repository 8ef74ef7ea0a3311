// Frame cost of the scene graph: N sprites, each running a repeat-for-ever move sequence,
// stepped and turned into a draw list, beside a plain loop doing the same arithmetic into
// the same vertex array.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::Texture2D* sharedTexture() {
    static engine::Texture2D* texture =
        new engine::Texture2D("bench.png", 32, 32, [](engine::Image&) { return false; });
    return texture;
}

void buildScene(int count) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(sharedTexture());
        sprite->setPosition(float(i % 768), float((i * 7) % 1024));
        auto* there = engine::MoveBy::create(1.0f, {40, 0});
        auto* back = engine::MoveBy::create(1.0f, {-40, 0});
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create({there, back})));
        scene->addChild(sprite);
    }
    director.runWithScene(scene);
    for (int i = 0; i < 3; ++i) director.mainLoop(kFrame);  // warm: vectors reach capacity
}

void BM_SceneGraphFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    buildScene(count);
    engine::Director& director = engine::Director::instance();
    const size_t allocationsBefore = bench::allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        director.mainLoop(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - allocationsBefore) /
                                         double(std::max<int64_t>(frames, 1));
    state.counters["quads"] = double(director.drawList().quadCount());
    state.counters["draw_calls"] = double(director.drawList().commands().size());
    director.reset();
}

// The same work without a scene graph: per sprite a two-leg move of 1 s each, then a quad
// from position, anchor and size, written into a reused draw list.
void BM_PlainLoop(benchmark::State& state) {
    const int count = int(state.range(0));
    struct Mover {
        float startX, y, x;
        double elapsed;
    };
    std::vector<Mover> movers(count);
    for (int i = 0; i < count; ++i) {
        movers[i] = {float(i % 768), float((i * 7) % 1024), float(i % 768), 0};
    }
    engine::DrawList list;
    list.reserve(count);
    engine::Texture2D* texture = sharedTexture();
    const engine::BlendFunc blend;
    const engine::Color4B white;
    for (auto _ : state) {
        list.clear();
        for (Mover& m : movers) {
            m.elapsed = std::fmod(m.elapsed + kFrame, 2.0);
            const double t = m.elapsed < 1.0 ? m.elapsed : 2.0 - m.elapsed;
            m.x = m.startX + float(40 * t);
            const float x0 = m.x - 16, y0 = m.y - 16, x1 = m.x + 16, y1 = m.y + 16;
            engine::Quad q{{x0, y0, 0, 1, white},
                           {x1, y0, 1, 1, white},
                           {x0, y1, 0, 0, white},
                           {x1, y1, 1, 0, white}};
            list.addQuad(texture, blend, q);
        }
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = double(list.quadCount());
}

}  // namespace

BENCHMARK(BM_SceneGraphFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
