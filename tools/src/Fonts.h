// TrueType fonts for the names the game asks its labels for.
#pragma once

#include <string>

namespace assetgen {

/// Copies an installed free font standing in for `fontName` ("Arial", "Magic Sound", ...) to
/// `path`. Returns an empty string on success, else what went wrong.
std::string copyFont(const std::string& fontName, const std::string& path);

}  // namespace assetgen
