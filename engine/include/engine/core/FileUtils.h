#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where files come from: one asset folder looked up by bare file name (no search path),
/// and one writable data folder for the settings store and saved pictures.
class FileUtils {
public:
    static FileUtils& instance();

    void setAssetDirectory(std::string dir);
    const std::string& assetDirectory() const { return assetDir_; }
    /// The writable folder, created if needed; always ends without a slash.
    void setWritablePath(std::string dir);
    const std::string& writablePath() const { return dataDir_; }

    /// Full path of an asset by its bare name.
    std::string fullPath(std::string_view file) const;
    bool assetExists(std::string_view file) const;
    /// Reads a whole asset; false (and `out` untouched) when it cannot be read.
    bool readAsset(std::string_view file, std::vector<unsigned char>& out) const;
    bool readAssetText(std::string_view file, std::string& out) const;

private:
    std::string assetDir_ = "assets";
    std::string dataDir_ = "data";
};

}  // namespace engine
