/*
 * Saves an image as a PNG file and logs the path when writing fails.
 */
#include "host/PngWriter.h"

#include "engine/assets/PngCodec.h"
#include "engine/core/Log.h"

namespace host {

bool savePng(const std::string& path, const engine::Image& image) {
    if (engine::PngCodec::write(path, image)) return true;
    engine::log("cannot write \"%s\"", path.c_str());
    return false;
}

}  // namespace host
