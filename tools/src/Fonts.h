// TrueType fonts for the names the game asks its labels for.
#pragma once

#include <string>

namespace assetgen {

/// Copies the installed free font standing in for `fontName` ("Arial", "Bubblegum", ...) to
/// `path`. Each name has one stand-in of similar width and feel, so texts measure the same on
/// every machine; a name without one, or a stand-in that is not installed, is an error (the
/// message names the Debian package). Returns an empty string on success.
std::string copyFont(const std::string& fontName, const std::string& path);

}  // namespace assetgen
