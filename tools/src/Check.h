// Verifies that a pack holds every file of a manifest in a usable form.
#pragma once

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

/// Problems found in `dir` for the manifest's entries, one message each; empty when the pack is
/// complete: every file present, pictures of the listed size, particle lists that parse with
/// their keys and texture, bitmap fonts with their page, sound and font files of their format.
std::vector<std::string> checkPack(const Manifest& manifest, const std::string& dir);

/// Width and height from a PNG file's header; false when it is not a PNG.
bool pngSize(const std::string& path, int& width, int& height);

}  // namespace assetgen
