// pelvaro-assets: draws the placeholder asset pack from the manifest, or checks a pack.
//
//   pelvaro-assets --manifest FILE --out DIR [--stamp FILE] [--jobs N] [--silent] [--captions]
//   pelvaro-assets --check DIR [--manifest FILE]
//   pelvaro-assets --app-icons DIR
//
// --silent writes the silent stand-in sounds even when speech and encoder tools are installed.
// --captions writes each picture's file name on it, for developers matching pictures to names.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AppIcons.h"
#include "BitmapFont.h"
#include "Canvas.h"
#include "Check.h"
#include "Fonts.h"
#include "Manifest.h"
#include "Particles.h"
#include "Pictures.h"
#include "Sounds.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// An empty string means the option was not given, and jobs 0 means generate() picks the thread
// count. The filled paths also choose the mode in main(): appIcons wins over check, and check over
// generating.
struct Options {
    std::string manifest, out, stamp, check, voiceCache, appIcons;
    unsigned jobs = 0;
    bool silent = false;
    bool captions = false;
};

// Status 2 marks a run that could not start, as a faulty manifest does too; 1 is left for work
// that ran and failed.
int usage() {
    std::fprintf(stderr,
                 "usage: pelvaro-assets --manifest FILE --out DIR [--stamp FILE] [--jobs N] "
                 "[--silent] [--captions] [--voice-cache DIR]\n"
                 "       pelvaro-assets --check DIR [--manifest FILE]\n"
                 "       pelvaro-assets --app-icons DIR\n");
    return 2;
}

// Reads the arguments left to right, so a repeated option keeps its last value. False for an
// unknown option, a missing value, or options that complete none of the three modes.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands and moves `i` past it, so the loop does not read
        // the value as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--manifest") {
            if (!value(o.manifest)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--stamp") {
            if (!value(o.stamp)) return false;
        } else if (a == "--voice-cache") {
            if (!value(o.voiceCache)) return false;
        } else if (a == "--app-icons") {
            if (!value(o.appIcons)) return false;
        } else if (a == "--check") {
            if (!value(o.check)) return false;
        } else if (a == "--jobs") {
            std::string n;
            if (!value(n)) return false;
            // atoi gives 0 for text that is no number; raising that and negatives to 1 keeps 0
            // free to mean "not given".
            o.jobs = static_cast<unsigned>(std::max(1, std::atoi(n.c_str())));
        } else if (a == "--silent") {
            o.silent = true;
        } else if (a == "--captions") {
            o.captions = true;
        } else {
            return false;
        }
    }
    return !o.check.empty() || !o.appIcons.empty() || (!o.manifest.empty() && !o.out.empty());
}

bool reportManifestErrors(const Manifest& m, const std::string& path) {
    for (const auto& e : m.errors) std::fprintf(stderr, "%s: %s\n", path.c_str(), e.c_str());
    return m.errors.empty();
}

// Returns 0 when the pack has no problems, 1 when it has some, 2 when the manifest itself has
// errors.
int check(const Options& o) {
    // Without --manifest the pack is held against the copy generate() left inside it.
    std::string manifestPath = o.manifest.empty() ? o.check + "/manifest.txt" : o.manifest;
    Manifest m = readManifest(manifestPath);
    if (!reportManifestErrors(m, manifestPath)) return 2;
    auto problems = checkPack(m, o.check);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("pelvaro-assets: checked %zu files in %s: %zu problem(s)\n", m.entries.size(),
                o.check.c_str(), problems.size());
    return problems.empty() ? 0 : 1;
}

// Writes a file through a temporary name so an interrupted run never leaves half a file.
bool writeText(const std::string& path, const std::string& text) {
    // The temporary file sits beside the target, so the rename stays within one file system.
    std::string tmp = path + ".part";
    {
        // The inner block ends the stream's life, closing the file before it is renamed.
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Drops the folders and the last extension: "fonts/big.fnt" gives "big".
std::string stem(const std::string& name) {
    return fs::path(name).stem().string();
}

// Makes every file of the manifest on a pool of threads. A failed file is noted and the rest carry
// on, so one run reports all failures; any of them makes the status 1 and leaves the stamp
// unwritten.
int generate(const Options& o) {
    auto started = std::chrono::steady_clock::now();
    Manifest m = readManifest(o.manifest);
    if (!reportManifestErrors(m, o.manifest)) return 2;
    std::error_code ec;
    fs::create_directories(o.out, ec);
    // The process id keeps two runs into the same folder from sharing, and at the end deleting,
    // each other's scratch files.
    std::string scratchDir = o.out + "/.work-" + std::to_string(getpid());
    fs::create_directories(scratchDir, ec);
    // One test covers both calls: the second also creates missing parents, so it fails too if the
    // output folder could not be made.
    if (ec) {
        std::fprintf(stderr, "pelvaro-assets: cannot create %s: %s\n", scratchDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    SoundTools tools = SoundTools::detect(!o.silent, scratchDir);
    // The cache is a help, not a need: if its folder cannot be made, voiceCache stays empty and
    // the run goes on.
    if (tools.festival && !o.voiceCache.empty()) {
        fs::create_directories(o.voiceCache, ec);
        if (!ec) tools.voiceCache = o.voiceCache;
    }
    std::printf("pelvaro-assets: %zu files into %s (voices: %s, effects: %s, mp3: %s)\n",
                m.entries.size(), o.out.c_str(),
                tools.festival              ? "festival"
                : tools.espeak && tools.sox ? "espeak-ng"
                                            : "silent or tones",
                tools.sox ? "sox" : "silent", tools.soxMp3 ? "sox" : "silent frames");

    // Guards both lists below and the progress lines while the workers run; after the join they
    // are read without it.
    std::mutex lock;
    std::vector<std::string> failures;
    std::vector<std::string> fellThrough;  // pictures no drawing rule knows
    std::atomic<int> silentSounds{0};
    // Takes the lock itself, so it must not be called with the lock held: std::mutex would
    // deadlock.
    auto fail = [&](std::string what) {
        std::lock_guard g(lock);
        failures.push_back(std::move(what));
    };

    // Sounds go first: they are the slowest jobs, so the pictures fill in around them.
    std::vector<const Entry*> order;
    // The pointers aim into m.entries, which must not change while the workers run. Two passes
    // keep the manifest's order within each group: picture A, voice B, picture C become B, A, C.
    for (const auto& e : m.entries)
        if (e.kind == Kind::Voice || e.kind == Kind::Effect || e.kind == Kind::Music)
            order.push_back(&e);
    for (const auto& e : m.entries)
        if (!(e.kind == Kind::Voice || e.kind == Kind::Effect || e.kind == Kind::Music))
            order.push_back(&e);

    // Makes one file and records trouble instead of returning it. `index` is the entry's place in
    // `order`, unique to the job, and names its scratch files.
    auto job = [&](const Entry& e, size_t index) {
        std::string path = o.out + "/" + e.name;
        fs::create_directories(fs::path(path).parent_path(), ec);
        switch (e.kind) {
            case Kind::Image: {
                Canvas canvas(e.width, e.height);
                // drawPicture has to stand first: with e.plain in front, the short circuit would
                // skip the drawing of plain panels.
                if (!drawPicture(canvas, e.name, o.captions) && !e.plain) {
                    std::lock_guard g(lock);
                    fellThrough.push_back(e.name);
                }
                std::string tmp = path + ".part";
                // The rename runs only after a successful save, so a failed one leaves the old
                // picture in place.
                if (!canvas.save(tmp) || std::rename(tmp.c_str(), path.c_str()) != 0)
                    fail("cannot write " + path);
                break;
            }
            case Kind::Particle:
                if (!writeText(path, particlePlist(e.name))) fail("cannot write " + path);
                break;
            case Kind::Font: {
                // The returned text becomes the font's file at `path`; an empty one counts as
                // failure.
                std::string fnt = writeBitmapFont(o.out, stem(e.name) + ".png");
                if (fnt.empty() || !writeText(path, fnt)) fail("cannot write " + path);
                break;
            }
            case Kind::Ttf: {
                std::string err = copyFont(stem(e.name), path);
                if (!err.empty()) fail(err);
                break;
            }
            case Kind::Music:
            case Kind::Voice:
            case Kind::Effect: {
                auto r = writeSound(e, tools, path, scratchDir + "/" + std::to_string(index));
                if (!r.error.empty()) fail(r.error);
                if (r.silent) ++silentSounds;
                break;
            }
        }
    };

    // `next` hands out jobs and `done` counts finished ones; they differ while jobs are running.
    std::atomic<size_t> next{0}, done{0};
    size_t total = order.size();
    auto worker = [&] {
        // The atomic increment gives each index to one thread only. A thread ends once the indices
        // run out, at once for an empty manifest, so the divisions by `total` below never see
        // zero.
        for (size_t i; (i = next++) < total;) {
            job(*order[i], i);
            size_t d = ++done;
            // Prints when a tenth is crossed: of 250 files, the 25th takes d * 10 / total from 0
            // to 1 and prints 10%.
            if (d * 10 / total != (d - 1) * 10 / total || d == total) {
                std::lock_guard g(lock);
                std::printf("pelvaro-assets: %3zu%% (%zu/%zu)\n", d * 100 / total, d, total);
                std::fflush(stdout);
            }
        }
    };
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of two.
    unsigned n = o.jobs ? o.jobs : std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    // Only after the join, since running sound jobs may still use the folder.
    fs::remove_all(scratchDir, ec);

    // The pack carries its own manifest so a check can run on the pack alone.
    std::ifstream manifestIn(o.manifest, std::ios::binary);
    std::string manifestText((std::istreambuf_iterator<char>(manifestIn)), {});
    if (!writeText(o.out + "/manifest.txt", manifestText)) fail("cannot write manifest.txt");

    // Such a picture comes out a grey tile with no word on it; say so rather than ship it.
    std::sort(fellThrough.begin(), fellThrough.end());
    // Sorted, because the workers add names in whatever order they finish. As failures, these
    // names also make the run return 1.
    for (const auto& name : fellThrough)
        failures.push_back("no drawing rule knows \"" + name +
                           "\": it would be a plain grey panel (give it a rule in tools/src, "
                           "or write `image WxH plain \"" +
                           name + "\"` in the manifest if a panel is meant)");
    for (const auto& f : failures) std::fprintf(stderr, "pelvaro-assets: %s\n", f.c_str());
    std::map<std::string, int> byKind;
    // Counts what the manifest lists, whether or not the file could be made.
    for (const auto& e : m.entries) ++byKind[kindName(e.kind)];
    std::string summary;
    for (const auto& [k, c] : byKind) summary += " " + std::to_string(c) + " " + k;
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("pelvaro-assets:%s; %d silent sound(s); %.1f s\n", summary.c_str(),
                silentSounds.load(), seconds);
    if (!failures.empty()) return 1;
    // Reached only when nothing failed, so a failed run does not renew the stamp.
    if (!o.stamp.empty() && !writeText(o.stamp, "pack of " + std::to_string(m.entries.size()) +
                                                    " files from " + o.manifest + "\n"))
        return 1;
    return 0;
}

}  // namespace

// Runs one mode and keeps its status in a variable rather than returning early, so the library
// cleanup at the end follows each mode.
int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) return usage();
    int status = 0;
    if (!o.appIcons.empty()) {
        const std::string error = writeAppIcons(o.appIcons);
        if (!error.empty()) std::fprintf(stderr, "pelvaro-assets: %s\n", error.c_str());
        status = error.empty() ? 0 : 1;
    } else {
        status = o.check.empty() ? generate(o) : check(o);
    }
    // Cairo's font faces and fontconfig's configuration live in library caches until told
    // to go; released here, the leak checker sees only what the generator itself kept.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, as cairo's cached font faces can hold fontconfig objects. Both
    // need the worker threads gone, which generate() ensures by joining them.
    FcFini();
    return status;
}
