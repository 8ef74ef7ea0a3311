#include "engine/core/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace engine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";

bool writeAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked, so each round goes on from done.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// A write past the file-size limit then fails with EFBIG, as on a full disk, instead of ending
// the process. A handler someone installed is left alone.
void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
    if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO)) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// The step that failed, or null; errno is that step's.
const char* writeAndPublish(const std::string& temporary, const std::string& path,
                            std::string_view bytes) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "create";
    const char* failed = nullptr;
    if (!writeAll(fd, bytes)) failed = "write";
    if (!failed && ::fsync(fd) != 0) failed = "sync";
    // close can change errno, so the value of the failed step is kept across it.
    const int savedErrno = errno;
    if (::close(fd) != 0 && !failed) return "close";
    errno = savedErrno;
    if (failed) return failed;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return "rename";
    return nullptr;
}

}  // namespace

std::string temporaryFileName(const std::string& path) {
    // "save.dat" in process 1234 gives "save.dat.tmp.1234". Staying in the same folder keeps the
    // rename within one file system.
    return path + std::string(kTemporaryMark) + std::to_string(long(::getpid()));
}

bool isTemporaryFileName(std::string_view name, std::string_view target, long& pid) {
    if (!name.starts_with(target)) return false;
    name.remove_prefix(target.size());
    if (!name.starts_with(kTemporaryMark)) return false;
    name.remove_prefix(kTemporaryMark.size());
    if (name.empty()) return false;
    // The number must reach the end of the name and be positive: "save.dat.tmp.12x" stops at the x
    // and is refused.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end == name.data() + name.size() && pid > 0;
}

bool isTemporaryFileName(std::string_view name, long& pid) {
    const size_t mark = name.rfind(kTemporaryMark);
    return mark != std::string_view::npos && mark > 0 &&
           isTemporaryFileName(name, name.substr(0, mark), pid);
}

void removeStaleTemporaryFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        long pid = 0;
        if (!isTemporaryFileName(entry->path().filename().string(), pid)) continue;
        if (pid > long(std::numeric_limits<pid_t>::max())) continue;  // no process of ours
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) continue;
        // Left by a write cut short, unless its process still runs (it may be writing it now).
        if (pid != long(::getpid()) && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
        ::unlink(entry->path().c_str());
    }
}

bool replaceFileWhole(const std::string& path, std::string_view bytes, WholeFileError* failure) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    ignoreFileSizeSignal();
    // The old file stays whole until the new one is complete on disk.
    const std::string temporary = temporaryFileName(path);
    if (const char* step = writeAndPublish(temporary, path, bytes)) {
        const int savedErrno = errno;
        ::unlink(temporary.c_str());
        if (failure) *failure = {step, savedErrno};
        return false;
    }
    // The folder sync makes the rename itself durable.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace engine
