#include "engine/core/FileStamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace engine {
namespace {

std::chrono::nanoseconds& settleTime() {
    static std::chrono::nanoseconds age = FileStamp::kDefaultSettleTime;
    return age;
}

int64_t nanoseconds(const timespec& t) {
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

bool FileStamp::read(const std::string& path, FileStamp& out) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && from(info, out);
}

bool FileStamp::read(int fd, FileStamp& out) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && from(info, out);
}

bool FileStamp::from(const struct stat& info, FileStamp& out) {
    if (!S_ISREG(info.st_mode)) return false;
    out.device_ = uint64_t(info.st_dev);
    out.inode_ = uint64_t(info.st_ino);
    out.size_ = uint64_t(info.st_size);
    out.writtenNs_ = nanoseconds(info.st_mtim);
    out.changedNs_ = nanoseconds(info.st_ctim);
    return true;
}

bool FileStamp::settled() const {
    // The file system's clock: wall time, not a monotonic one. A stamp from the future (a
    // clock set back) is not settled either.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now) - std::max(writtenNs_, changedNs_) >= settleTime().count();
}

void FileStamp::setSettleTime(std::chrono::nanoseconds age) {
    settleTime() = age;
}

}  // namespace engine
