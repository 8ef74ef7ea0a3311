#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/StampedCache.h"

namespace engine {

class Texture2D;

/// Textures by key: image files by bare name from the asset folder, and generated textures.
/// A file's size comes from its PNG header; its pixels are decoded only when a renderer asks
/// (`Texture2D::pixels()`), so headless runs keep sizes, not pictures.
/// The cache holds one reference to each texture; a caller that keeps a texture retains it.
/// Picture sizes read well stay known by path while the file keeps its stamp
/// (engine/core/FileStamp.h), so a picture dropped by a scene change and asked for again is
/// not opened again; a file that fails is read, and reported, every time.
/// @warning Engine thread only, the sizes known included (decoding workers never touch
/// them). Loading touches the disk: not for every frame.
class TextureCache {
public:
    /// The one cache; it lives until the process ends.
    static TextureCache& instance();

    /// The texture of an image file, read on first use; null (and the file reported once)
    /// when it is missing or not a PNG. Owned by the cache.
    Texture2D* addImage(std::string_view file);
    /// The cached texture under `key`; null when there is none. Owned by the cache.
    Texture2D* textureForKey(std::string_view key) const;
    /// Caches a generated texture under `key`, retaining it; replaces (releases) any texture there.
    void addTexture(std::string_view key, Texture2D* texture);
    /// Drops the cache's reference to the texture under `key`, if any.
    void removeTextureForKey(std::string_view key);
    /// Drops every texture that only the cache holds (reference count 1) and nobody asked
    /// for (by file or key) in frame `askedBefore` or later, so that a scene change can keep
    /// what the new scene preloaded; by default every such texture.
    void removeUnusedTextures(uint64_t askedBefore = UINT64_MAX);
    /// Drops the cache's reference to every texture.
    void removeAllTextures();
    /// Has the workers decode a picture file of this cache again (a renderer dropped it),
    /// unless they are not running or its pixels are there or on their way.
    void decodeAheadAgain(Texture2D& texture);
    /// A texture whose pixels a worker has decoded ahead and nobody has taken yet, or null.
    Texture2D* nextDecodedAhead() const;
    /// Logs one line per texture (key, references, size, decoded or not) and a total.
    void dumpCachedTextureInfo() const;
    /// How many textures are cached.
    size_t textureCount() const { return textures_.size(); }

private:
    struct Entry {
        Texture2D* texture;   // holds one reference
        uint64_t askedFrame;  // the director's frame when last asked for
        std::string path;     // the file decoded, for pictures from files
    };
    struct PictureSize {
        int width, height;
    };
    TextureCache() = default;
    // The size from the file's header, or the one known for it while the file is unchanged.
    bool pictureSize(const std::string& path, int& width, int& height, std::string* why);
    std::map<std::string, Entry, std::less<>> textures_;
    StampedCache<PictureSize> sizes_;
};

}  // namespace engine
