// The web app's icons, in the pack's style: the page's manifest and the browser's tab use them.
#pragma once

#include <string>

namespace assetgen {

/// Writes icon-192.png, icon-512.png, icon-maskable-512.png (its drawing inside the middle
/// 80 %, the background to the edges, for launchers that cut their own shape) and
/// favicon.ico (a 32-pixel PNG inside) into `dir`. Returns what went wrong, or "".
std::string writeAppIcons(const std::string& dir);

}  // namespace assetgen
