// pelvaro-logcheck: runs one scenario script headless and checks the event log against the
// script's "# expect:" lines (see tests/scripts/README.md). With --same-twice it runs the
// script twice from the same fresh data folder and requires identical logs (stats aside).
// With --data DIR the runs use that data folder as it is (made if missing), so one scenario
// can see what an earlier one stored.
// The program runs inside a temporary folder, so screenshots with relative names land there.
// Exit status: 0 passed, 1 failed, 2 bad use, 77 skipped (a needed asset is not there).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/LabelLayout.h"
#include "driver/LogCheck.h"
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
        "SCRIPT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string program, script, assets, keptData;
    bool twice = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pelvaro" && i + 1 < argc)
            program = argv[++i];
        else if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (arg == "--data" && i + 1 < argc)
            keptData = argv[++i];
        else if (arg == "--same-twice")
            twice = true;
        else if (!arg.starts_with("--") && script.empty())
            script = arg;
        else
            return usage();
    }
    if (program.empty() || script.empty()) return usage();
    // The program runs elsewhere; the paths must still lead here.
    program = fs::absolute(program).string();
    script = fs::absolute(script).string();
    if (!assets.empty()) assets = fs::absolute(assets).string();
    if (!keptData.empty()) keptData = fs::absolute(keptData).string();

    std::string text;
    if (!readFile(script, text)) {
        std::fprintf(stderr, "cannot read %s\n", script.c_str());
        return 2;
    }
    driver::Scenario scenario;
    std::string error;
    if (!driver::Scenario::read(text, scenario, error)) {
        std::fprintf(stderr, "%s:%s\n", script.c_str(), error.c_str());
        return 2;
    }

    const fs::path assetDir = !assets.empty() ? fs::path(assets)
                              : std::getenv("PELVARO_ASSETS") != nullptr
                                  ? fs::path(std::getenv("PELVARO_ASSETS"))
                                  : fs::path();
    for (const std::string& file : scenario.needs) {
        std::error_code missing;
        if (assetDir.empty() || !fs::is_regular_file(assetDir / file, missing)) {
            std::printf("%s: skipped, no %s in %s\n", fs::path(script).filename().c_str(),
                        file.c_str(), assetDir.c_str());
            return kSkipped;
        }
    }

    std::string pattern = (fs::temp_directory_path() / "pelvaro-logcheck-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 2;
    }
    const fs::path dir = pattern;

    Run first;
    if (!runOnce(program, script, assets, keptData, scenario, dir, first)) return 1;
    std::string failures;
    if (first.status != scenario.status) {
        failures += "exit status " + std::to_string(first.status) + ", expected " +
                    std::to_string(scenario.status) + "\n";
    }
    for (const std::string& wanted : scenario.stderrTexts)
        if (first.err.find(wanted) == std::string::npos)
            failures += "standard error lacks: " + wanted + "\n";

    std::vector<driver::JsonValue> events;
    if (!driver::LogCheck::read(first.log, events, error)) {
        failures += "the log is not well formed: " + error + "\n";
    } else {
        failures += driver::LogCheck::check(events, scenario.expectations);
        if (scenario.labelsFit) failures += driver::LabelLayout::check(events);
    }

    if (twice && failures.empty()) {
        const std::string firstLog = driver::LogCheck::withoutStats(first.log);
        Run second;
        if (!runOnce(program, script, assets, keptData, scenario, dir, second)) return 1;
        const std::string secondLog = driver::LogCheck::withoutStats(second.log);
        if (firstLog != secondLog) {
            size_t line = 1, i = 0;
            while (i < firstLog.size() && i < secondLog.size() && firstLog[i] == secondLog[i])
                if (firstLog[i++] == '\n') ++line;
            failures += "the second run's log differs from line " + std::to_string(line) + "\n";
            std::ofstream(dir / "first.jsonl") << firstLog;
            std::ofstream(dir / "second.jsonl") << secondLog;
        }
    }

    if (!failures.empty()) {
        std::fprintf(stderr, "%s: FAILED\n%s", script.c_str(), failures.c_str());
        if (!first.err.empty()) {
            // The tail of what the program said is usually the reason.
            const size_t keep = 4000;
            const size_t from = first.err.size() > keep ? first.err.size() - keep : 0;
            std::fprintf(stderr, "--- standard error of the run:\n%s", first.err.c_str() + from);
        }
        std::fprintf(stderr, "--- run folder kept: %s\n", dir.c_str());
        return 1;
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    // One short line when it passes; the full path and the details only on failure.
    std::printf("%s: ok (%zu events)\n", fs::path(script).filename().c_str(), events.size());
    return 0;
}
