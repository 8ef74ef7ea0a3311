// How long a scene's pictures take to decode: one after another on the game thread (as the
// first draw of a scene did), and handed to the decode workers and then taken, as the
// window does now. The pictures are the first examination's from the asset pack.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DecodeAhead.h"
#include "engine/assets/DecodeTicket.h"
#include "engine/assets/PngCodec.h"
#include "engine/render/Texture2D.h"

namespace {

std::vector<std::string> scenePictures() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PELVARO_ASSET_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("ph1_") && name.ends_with(".png")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void decodedBytes(benchmark::State& state, const std::vector<std::string>& files, size_t bytes) {
    state.SetItemsProcessed(int64_t(state.iterations() * files.size()));
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}

void BM_DecodeOnTheGameThread(benchmark::State& state) {
    const std::vector<std::string> files = scenePictures();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& file : files) {
            engine::Image image;
            engine::PngCodec::decode(file, image);
            bytes += image.rgba.size();
        }
    }
    decodedBytes(state, files, bytes);
}
BENCHMARK(BM_DecodeOnTheGameThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeAheadThenTake(benchmark::State& state) {
    const std::vector<std::string> files = scenePictures();
    engine::DecodeAhead& pool = engine::DecodeAhead::instance();
    pool.start(unsigned(state.range(0)));
    size_t bytes = 0;
    std::vector<std::shared_ptr<engine::DecodeTicket>> tickets;
    tickets.reserve(files.size());
    for (auto _ : state) {
        bytes = 0;
        tickets.clear();
        for (const std::string& file : files) tickets.push_back(pool.queue(file, 1 << 20));
        for (const auto& ticket : tickets) {
            engine::Image image;
            ticket->take(image);
            bytes += image.rgba.size();
        }
    }
    pool.stop();
    decodedBytes(state, files, bytes);
}
BENCHMARK(BM_DecodeAheadThenTake)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
