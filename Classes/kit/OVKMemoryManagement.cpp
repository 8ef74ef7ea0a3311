/*
 * Forwards each call to the one shared texture cache that OVKImage also loads from, so a file
 * dropped here has to be loaded again when next requested.
 */
#include "kit/OVKMemoryManagement.h"

#include "engine/assets/TextureCache.h"

void OVKMemoryManagement::releaseAllImageCatch() {
    engine::TextureCache::instance().removeAllTextures();
}

void OVKMemoryManagement::releaseUnusedImageCatch() {
    engine::TextureCache::instance().removeUnusedTextures();
}

void OVKMemoryManagement::releaseImageCatchForName(std::string_view file) {
    engine::TextureCache::instance().removeTextureForKey(file);
}

void OVKMemoryManagement::fetchImageCatchMemory() {
    engine::TextureCache::instance().dumpCachedTextureInfo();
}
