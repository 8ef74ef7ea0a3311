// The bitmap font: a plain-text .fnt description and its page picture.
#pragma once

#include <string>

namespace assetgen {

/// Renders printable ASCII into `dir/pageName` and returns the .fnt text that describes it,
/// or an empty string when the page cannot be written.
std::string writeBitmapFont(const std::string& dir, const std::string& pageName);

}  // namespace assetgen
