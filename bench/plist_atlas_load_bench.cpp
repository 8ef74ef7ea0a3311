// Loading an atlas of N frames (10 k, 100 k, 1 M): the property list read and every frame
// added to the frame cache, as a scene does for its first sprite of that atlas. The time per
// frame must stay flat as N grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Plist.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace {

// Frame i gets a 2x2 cell of the 64x64 picture, 32 cells to a row and 32 rows. Frame 35 sits at
// {6,2}; frame 1024 wraps back to {0,0}, so every rectangle stays inside the picture however large
// N is, while the key names stay distinct.
std::string atlasText(int64_t frames) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>frames</key><dict>\n";
    for (int64_t i = 0; i < frames; ++i) {
        const std::string x = std::to_string(i % 32 * 2), y = std::to_string(i / 32 % 32 * 2);
        text += "<key>f" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" + x +
                "," + y +
                "},{2,2}}</string><key>offset</key><string>{0,0}</string>"
                "<key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict>\n";
    }
    return text +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>\n";
}

// A scratch asset folder with the atlas picture, made once for the program.
const std::filesystem::path& assetFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "plist-bench-XXXXXX");
        // mkdtemp writes the real name over the X's in place, so from here on `pattern` is the
        // folder's path.
        if (!::mkdtemp(pattern.data())) std::abort();
        const engine::Image picture{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
        engine::PngCodec::write(pattern + "/atlas.png", picture);
        // Files are later loaded by bare name, so this function must run before the first load.
        engine::FileUtils::instance().setAssetDirectory(pattern);
        std::atexit([] { std::filesystem::remove_all(assetFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Times the parse alone: the text is built before the loop, and each pass fills a new Plist.
void BM_ParseAtlas(benchmark::State& state) {
    const std::string text = atlasText(state.range(0));
    for (auto _ : state) {
        engine::Plist plist;
        if (!plist.parse(text)) state.SkipWithError("the atlas does not parse");
        benchmark::DoNotOptimize(plist.root().size());
    }
    // Counts frames, not passes, so the reported rate is comparable between sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadAtlasIntoFrameCache(benchmark::State& state) {
    const std::string name = "atlas" + std::to_string(state.range(0)) + ".plist";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loop reads it.
    std::ofstream(assetFolder() / name, std::ios::binary) << atlasText(state.range(0));
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    for (auto _ : state) {
        if (!cache.addSpriteFramesWithFile(name)) state.SkipWithError("the atlas does not load");
        // Holds only if the cache starts each pass empty and no two frames share a name.
        if (cache.frameCount() != size_t(state.range(0))) state.SkipWithError("frames missing");
        state.PauseTiming();
        // Emptied off the clock; otherwise the next pass would find frames and picture already
        // cached and time less work.
        cache.removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        state.ResumeTiming();
    }
    std::filesystem::remove(assetFolder() / name);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The multiplier gives exactly 10,000, 100,000 and 1,000,000; the library's default of 8 would put
// powers of eight between the ends.
BENCHMARK(BM_ParseAtlas)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAtlasIntoFrameCache)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
