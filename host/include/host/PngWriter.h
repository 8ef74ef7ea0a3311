#pragma once

#include <string>

#include "engine/render/Texture2D.h"

namespace host {

/// Writes premultiplied RGBA pixels (rows from the top) as a straight-alpha PNG.
/// False (and logged) when the file cannot be written.
bool savePng(const std::string& path, const engine::Image& image);

}  // namespace host
