// pelvaro-logcheck: runs one scenario script headless and checks the event log against the
// script's "# expect:" lines (see tests/scripts/README.md). With --same-twice it runs the
// script twice from the same fresh data folder and requires identical logs (stats aside).
// With --data DIR the runs use that data folder as it is (made if missing), so one scenario
// can see what an earlier one stored.
// With --compare LOG the log of the same scenario from another host (the browser) must meet
// the same expectations and equal the native log, the data folder's path aside.
// The program runs inside a temporary folder, so screenshots with relative names land there.
// Exit status: 0 passed, 1 failed, 2 bad use, 77 skipped (a needed asset is not there).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "driver/LabelLayout.h"
#include "driver/LabelLayoutContrast.h"
#include "driver/LabelLayoutDrawn.h"
#include "driver/LogCheck.h"
#include "driver/PictureOverlap.h"
#include "driver/Scenario.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    int status = -1;
    std::string log, err;
};

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Runs the program with its output in `dir`; the data folder is made afresh for each run
// unless a kept one is given.
bool runOnce(const std::string& program, const std::string& script, const std::string& assets,
             const std::string& keptData, const driver::Scenario& scenario, const fs::path& dir,
             Run& run) {
    const fs::path data = keptData.empty() ? dir / "data" : fs::path(keptData);
    std::error_code ignored;
    if (keptData.empty()) fs::remove_all(data, ignored);
    fs::create_directories(data, ignored);
    const std::string logPath = (dir / "log.jsonl").string();
    const std::string outPath = (dir / "stdout.txt").string();
    const std::string errPath = (dir / "stderr.txt").string();
    fs::remove(logPath, ignored);

    std::vector<std::string> args = {program, "--headless", "--script",    script,   "--log",
                                     logPath, "--data",     data.string(), "--seed", "1"};
    if (!assets.empty()) {
        args.push_back("--assets");
        args.push_back(assets);
    }
    // The contrast check reads each label's colour from the dumps.
    if (scenario.labelsFit) args.push_back("--dump-colors");
    args.insert(args.end(), scenario.args.begin(), scenario.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return false;
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR) return false;
    }
    if (WIFEXITED(wstatus)) {
        run.status = WEXITSTATUS(wstatus);
    } else {
        run.status = -1;
        std::fprintf(stderr, "%s died by signal %d\n", program.c_str(),
                     WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
    }
    readFile(logPath, run.log);  // a run stopped before it started has none
    readFile(errPath, run.err);
    return true;
}

constexpr int kSkipped = 77;

int usage() {
    std::fprintf(
        stderr,
        "usage: pelvaro-logcheck --pelvaro PROGRAM [--assets DIR] [--data DIR] [--same-twice] "
        "[--compare LOG] [--contrasts] SCRIPT\n"
        "  --contrasts  print each label's contrast with what is under it (# labels-fit)\n");
    return 2;
}

// The log with every mention of its data folder (which each host names its own way) as
// "<data>" and without its stats lines.
std::string comparable(std::string_view log, std::string_view dataFolder) {
    std::string text = driver::LogCheck::withoutStats(log);
    if (dataFolder.empty()) return text;
    for (size_t at = text.find(dataFolder); at != std::string::npos;
         at = text.find(dataFolder, at + 6))
        text.replace(at, dataFolder.size(), "<data>");
    return text;
}

// Empty when the two logs match line for line; else the first line that differs.
std::string firstDifference(const std::string& native, const std::string& other) {
    size_t line = 1, i = 0;
    while (i < native.size() && i < other.size() && native[i] == other[i])
        if (native[i++] == '\n') ++line;
    if (i == native.size() && i == other.size()) return {};
    const auto lineAt = [line](const std::string& text) {
        size_t start = 0;
        for (size_t n = 1; n < line && start != std::string::npos; ++n)
            start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    };
    return "line " + std::to_string(line) + " differs:\n  native:  " + lineAt(native) +
           "\n  compared: " + lineAt(other) + "\n";
}

// Every label's figure, worst first, once per screen, text and picture.
void printContrasts(const std::vector<driver::JsonValue>& events, const std::string& assetDir) {
    driver::LabelLayoutContrast contrast(assetDir);
    std::map<std::string, double> worst;
    for (const driver::JsonValue& event : events) {
        const driver::JsonValue* tree = event.find("tree");
        if (!tree || !tree->find("children")) continue;
        const auto drawn = driver::LabelLayoutDrawn::collect(*tree);
        const std::string screen = driver::LabelLayoutDrawn::screenOf(*tree);
        for (const auto& figure : contrast.measure(drawn)) {
            const std::string key = screen + ": \"" + figure.text + "\" on " + figure.under;
            auto [at, added] = worst.emplace(key, figure.ratio);
            if (!added) at->second = std::min(at->second, figure.ratio);
        }
    }
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& [key, ratio] : worst) sorted.emplace_back(ratio, key);
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [ratio, key] : sorted) std::printf("%6.2f : 1  %s\n", ratio, key.c_str());
}

// The browser's run names its data folder this; the native one is the run folder's.
constexpr const char* kBrowserDataFolder = "/run-data";

struct Arguments {
    std::string program, script, assets, keptData, compared;
    bool twice = false, contrasts = false;
};

// The command line, its paths made absolute (the program runs elsewhere; they must still
// lead here). False on bad use.
bool readArguments(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pelvaro" && i + 1 < argc)
            out.program = argv[++i];
        else if (arg == "--assets" && i + 1 < argc)
            out.assets = argv[++i];
        else if (arg == "--data" && i + 1 < argc)
            out.keptData = argv[++i];
        else if (arg == "--same-twice")
            out.twice = true;
        else if (arg == "--contrasts")
            out.contrasts = true;
        else if (arg == "--compare" && i + 1 < argc)
            out.compared = argv[++i];
        else if (!arg.starts_with("--") && out.script.empty())
            out.script = arg;
        else
            return false;
    }
    if (out.program.empty() || out.script.empty()) return false;
    for (std::string* path : {&out.program, &out.script, &out.assets, &out.keptData})
        if (!path->empty()) *path = fs::absolute(*path).string();
    return true;
}

// The first asset file the scenario needs that the pack lacks; empty when all are there.
std::string missingAsset(const Arguments& args, const driver::Scenario& scenario,
                         fs::path& assetDir) {
    const char* fromEnvironment = std::getenv("PELVARO_ASSETS");
    assetDir = !args.assets.empty() ? fs::path(args.assets)
               : fromEnvironment    ? fs::path(fromEnvironment)
                                    : fs::path();
    for (const std::string& file : scenario.needs) {
        std::error_code missing;
        if (assetDir.empty() || !fs::is_regular_file(assetDir / file, missing)) return file;
    }
    return {};
}

// What the run did against what the scenario expects; empty when it met all of it.
std::string checkRun(const Run& run, const driver::Scenario& scenario, const Arguments& args,
                     const fs::path& assetDir, size_t& eventCount) {
    std::string failures;
    if (run.status != scenario.status) {
        failures += "exit status " + std::to_string(run.status) + ", expected " +
                    std::to_string(scenario.status) + "\n";
    }
    for (const std::string& wanted : scenario.stderrTexts)
        if (run.err.find(wanted) == std::string::npos)
            failures += "standard error lacks: " + wanted + "\n";
    std::vector<driver::JsonValue> events;
    std::string error;
    if (!driver::LogCheck::read(run.log, events, error))
        return failures + "the log is not well formed: " + error + "\n";
    eventCount = events.size();
    failures += driver::LogCheck::check(events, scenario.expectations);
    if (scenario.labelsFit) failures += driver::LabelLayout::check(events, assetDir.string());
    if (scenario.labelsFit && args.contrasts) printContrasts(events, assetDir.string());
    failures += driver::PictureOverlap::check(events, scenario.apart);
    return failures;
}

// The other host's log of the same scenario: the same expectations met, the same lines.
std::string compareWith(const std::string& path, const Run& native,
                        const driver::Scenario& scenario, const fs::path& nativeData) {
    std::string otherLog, error;
    std::vector<driver::JsonValue> otherEvents;
    if (!readFile(path, otherLog)) return "cannot read the log to compare: " + path + "\n";
    if (!driver::LogCheck::read(otherLog, otherEvents, error))
        return "the compared log is not well formed: " + error + "\n";
    std::string failures;
    const std::string problems = driver::LogCheck::check(otherEvents, scenario.expectations);
    if (!problems.empty()) failures += "the compared log: " + problems;
    const std::string difference = firstDifference(comparable(native.log, nativeData.string()),
                                                   comparable(otherLog, kBrowserDataFolder));
    if (!difference.empty()) failures += "the compared log is not the native one: " + difference;
    return failures;
}

// The second run's log must be the first's, stats aside; both are kept in `dir` if not.
std::string compareRuns(const Run& first, const Run& second, const fs::path& dir) {
    const std::string firstLog = driver::LogCheck::withoutStats(first.log);
    const std::string secondLog = driver::LogCheck::withoutStats(second.log);
    if (firstLog == secondLog) return {};
    size_t line = 1, i = 0;
    while (i < firstLog.size() && i < secondLog.size() && firstLog[i] == secondLog[i])
        if (firstLog[i++] == '\n') ++line;
    std::ofstream(dir / "first.jsonl") << firstLog;
    std::ofstream(dir / "second.jsonl") << secondLog;
    return "the second run's log differs from line " + std::to_string(line) + "\n";
}

// Says what failed, with the tail of what the program said (usually the reason).
int reportFailure(const std::string& script, const std::string& failures, const Run& run,
                  const fs::path& dir) {
    std::fprintf(stderr, "%s: FAILED\n%s", script.c_str(), failures.c_str());
    if (!run.err.empty()) {
        const size_t keep = 4000;
        const size_t from = run.err.size() > keep ? run.err.size() - keep : 0;
        std::fprintf(stderr, "--- standard error of the run:\n%s", run.err.c_str() + from);
    }
    std::fprintf(stderr, "--- run folder kept: %s\n", dir.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!readArguments(argc, argv, args)) return usage();
    std::string text, error;
    driver::Scenario scenario;
    if (!readFile(args.script, text)) {
        std::fprintf(stderr, "cannot read %s\n", args.script.c_str());
        return 2;
    }
    if (!driver::Scenario::read(text, scenario, error)) {
        std::fprintf(stderr, "%s:%s\n", args.script.c_str(), error.c_str());
        return 2;
    }
    const std::string name = fs::path(args.script).filename().string();
    fs::path assetDir;
    if (const std::string file = missingAsset(args, scenario, assetDir); !file.empty()) {
        std::printf("%s: skipped, no %s in %s\n", name.c_str(), file.c_str(), assetDir.c_str());
        return kSkipped;
    }
    std::string pattern = (fs::temp_directory_path() / "pelvaro-logcheck-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 2;
    }
    const fs::path dir = pattern;
    const fs::path data = args.keptData.empty() ? dir / "data" : fs::path(args.keptData);

    Run first, second;
    size_t events = 0;
    if (!runOnce(args.program, args.script, args.assets, args.keptData, scenario, dir, first))
        return 1;
    std::string failures = checkRun(first, scenario, args, assetDir, events);
    if (!args.compared.empty()) failures += compareWith(args.compared, first, scenario, data);
    if (args.twice && failures.empty()) {
        if (!runOnce(args.program, args.script, args.assets, args.keptData, scenario, dir, second))
            return 1;
        failures += compareRuns(first, second, dir);
    }
    if (!failures.empty()) return reportFailure(args.script, failures, first, dir);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    // One short line when it passes; the full path and the details only on failure.
    std::printf("%s: ok (%zu events)\n", name.c_str(), events);
    return 0;
}
