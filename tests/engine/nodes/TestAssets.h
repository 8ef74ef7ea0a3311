/*
 * Gives a test real files to load by pointing the engine's asset directory at a new folder, which
 * png and text then fill. The directory and the texture cache are shared by the process, so
 * overlapping instances must be destroyed in reverse order for the right directory to come back.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace enginetest {

/// A scratch asset folder for one test: made the asset directory while it lives, then
/// removed, with the texture cache and the missing-file reports cleared around it.
class TempAssets {
public:
    TempAssets() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("pelvaro-nodes-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        previous_ = engine::FileUtils::instance().assetDirectory();
        engine::FileUtils::instance().setAssetDirectory(dir_.string());
        // Tests reuse picture names, so a texture cached earlier could otherwise be served in
        // place of the new file.
        engine::TextureCache::instance().removeAllTextures();
        engine::resetMissingFileReports();
    }
    ~TempAssets() {
        engine::TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().setAssetDirectory(previous_);
        // Keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy would restore the directory and delete the folder a second time.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// A PNG of one colour.
    void png(std::string_view name, int width, int height, engine::Color4B fill = {}) const {
        engine::Image image;
        image.width = width;
        image.height = height;
        image.rgba.resize(size_t(width) * size_t(height) * 4);
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = fill.r;
            image.rgba[i + 1] = fill.g;
            image.rgba[i + 2] = fill.b;
            image.rgba[i + 3] = fill.a;
        }
        engine::PngCodec::write((dir_ / name).string(), image);
    }
    void text(std::string_view name, std::string_view content) const {
        // The temporary stream closes at the end of the statement, so the file is written out
        // before the method returns.
        std::ofstream(dir_ / name) << content;
    }

private:
    std::filesystem::path dir_;
    std::string previous_;
};

}  // namespace enginetest
