// Building the heaviest scenes as a scene change does: the screen's maker runs with the
// pictures the previous scene left dropped from the texture cache, so every picture the scene
// names is looked up again. Particle definitions and atlas frames stay as a running program
// keeps them; the first build of each scene in the program is left out of the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"

#include "engine/assets/DecodeAhead.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "registry/ScreenRegistry.h"
#include "shell/GameState.h"
#include "shell/ScreenFactory.h"

namespace {

std::filesystem::path dataFolder() {
    return std::filesystem::temp_directory_path() /
           ("pelvaro-scene-build-bench-" + std::to_string(long(::getpid())));
}

void setUp() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setDesignResolution({768, 1024});
    director.setFrameSize({768, 1024});
    engine::FileUtils& files = engine::FileUtils::instance();
    const char* assets = std::getenv("PELVARO_ASSETS");
    files.setAssetDirectory(assets ? assets : PELVARO_ASSET_DIR);
    files.setWritablePath(dataFolder().string());
    resetGameState();
    registerScreens();
}

// What a scene change leaves: the old scene gone, and the pictures only the cache held.
void dropScene() {
    engine::AutoreleasePool::instance().drain();
    engine::TextureCache::instance().removeUnusedTextures();
}

// With `decodeAhead`, as in the window: worker threads decode the pictures the build names
// while it goes on.
void BM_SceneBuild(benchmark::State& state, ScreenId id, bool decodeAhead) {
    setUp();
    engine::DecodeAhead& ahead = engine::DecodeAhead::instance();
    if (decodeAhead) ahead.start(engine::DecodeAhead::suitableWorkers());
    benchmark::DoNotOptimize(makeScene(id));
    dropScene();
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = bench::allocations.load();
        engine::Scene* scene = makeScene(id);
        allocations += bench::allocations.load() - before;
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        dropScene();
        state.ResumeTiming();
    }
    state.counters["allocs"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["textures"] = double(engine::TextureCache::instance().textureCount());
    engine::Director::instance().reset();
    ahead.stop();
}

}  // namespace

BENCHMARK_CAPTURE(BM_SceneBuild, HelloWorld, ScreenId::HelloWorld, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase4_Fishing, ScreenId::Phase4_Fishing, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Teddy_Attack, ScreenId::Teddy_Attack, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, FlappyFruit, ScreenId::FlappyFruit, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase1, ScreenId::Phase1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase3, ScreenId::Phase3, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase5, ScreenId::Phase5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, HelloWorld_decoding_ahead, ScreenId::HelloWorld, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase4_Fishing_decoding_ahead, ScreenId::Phase4_Fishing, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Teddy_Attack_decoding_ahead, ScreenId::Teddy_Attack, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, FlappyFruit_decoding_ahead, ScreenId::FlappyFruit, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase1_decoding_ahead, ScreenId::Phase1, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase3_decoding_ahead, ScreenId::Phase3, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneBuild, Phase5_decoding_ahead, ScreenId::Phase5, true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder(), ignored);
    return 0;
}
