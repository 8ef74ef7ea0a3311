// Sprite atlases (XML property lists naming frames of one picture).
#include <cmath>

#include "FuzzSupport.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace {

// Built on first use and kept until the process exits, when its destructor removes the folder;
// setup and every input share it.
const fuzzing::Scratch& assets() {
    static const fuzzing::Scratch scratch("atlas");
    return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Opaque white, 64 * 64 * 4 = 16384 bytes, giving atlases that name atlas.png a picture to
    // find.
    const engine::Image picture{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    engine::PngCodec::write((assets().dir() / "atlas.png").string(), picture);
    engine::FileUtils::instance().setAssetDirectory(assets().dir().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    assets().write("fuzz.plist", data, size);
    cache.addSpriteFramesWithFile("fuzz.plist");
    // The caches are shared between inputs, so they are emptied each time; otherwise a result
    // could depend on earlier inputs.
    cache.removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::resetMissingFileReports();
    return 0;
}
