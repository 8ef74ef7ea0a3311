#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace engine {
namespace {

// The whole file behind `fd`; false on a read error (a folder, a device gone away).
bool readWhole(int fd, std::vector<unsigned char>& out) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    // The size is a hint: a file that grows or shrinks while read is taken as it ends.
    out.resize(info.st_size > 0 ? size_t(info.st_size) + 1 : 4096);
    size_t done = 0;
    for (;;) {
        if (done == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    out.resize(done);
    return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetDirectory(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    assetDir_ = std::move(dir);
}

void FileUtils::setWritablePath(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    dataDir_ = std::move(dir);
}

std::string FileUtils::fullPath(std::string_view file) const {
    std::string path = assetDir_;
    path += '/';
    path += file;
    return path;
}

bool FileUtils::assetExists(std::string_view file) const {
    std::error_code ignored;
    return !file.empty() && std::filesystem::is_regular_file(fullPath(file), ignored);
}

bool FileUtils::readAsset(std::string_view file, std::vector<unsigned char>& out) const {
    if (file.empty()) return false;
    // Plain reads into a buffer of the file's size: no stream buffer, no byte-wise copying.
    const int fd = ::open(fullPath(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<unsigned char> bytes;
    const bool read = readWhole(fd, bytes);
    ::close(fd);
    if (!read) return false;
    out = std::move(bytes);
    return true;
}

bool FileUtils::readAssetText(std::string_view file, std::string& out) const {
    std::vector<unsigned char> bytes;
    if (!readAsset(file, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace engine
