#pragma once

#include <string_view>

/// The image cache. Sprites keep their textures whatever is dropped here.
class OVKMemoryManagement {
public:
    /// Empties the texture cache.
    static void releaseAllImageCatch();
    /// Drops the textures no sprite uses.
    static void releaseUnusedImageCatch();
    /// Drops one file's texture.
    static void releaseImageCatchForName(std::string_view file);
    /// Logs the cache's contents.
    static void fetchImageCatchMemory();
};
