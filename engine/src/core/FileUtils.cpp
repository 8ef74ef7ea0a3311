#include "engine/core/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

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
    std::ifstream in(fullPath(file), std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) return false;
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
