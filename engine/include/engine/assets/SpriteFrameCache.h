#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class SpriteFrame;

/// Sprite frames by name, mostly read from texture-atlas plists. The cache holds one
/// reference to each frame; a caller that keeps a frame retains it.
/// @warning Engine thread only. Loading touches the disk: not for every frame.
class SpriteFrameCache {
public:
    /// The one cache; it lives until the process ends.
    static SpriteFrameCache& instance();

    /// Adds the frames of an atlas plist (bare name), whose texture is the file its metadata
    /// names, else the plist's name with ".png". A name already cached keeps its frame.
    /// False (and the file reported once) when the plist or its texture cannot be loaded.
    /// Reading the same plist again does nothing until its frames are removed.
    bool addSpriteFramesWithFile(std::string_view plist);
    /// Caches `frame` under `name`, retaining it; replaces (releases) any frame there.
    void addSpriteFrame(SpriteFrame* frame, std::string_view name);
    /// The frame under `name`; null when absent (the caller reports it). Owned by the cache.
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    /// Drops the frame under `name`, if any.
    void removeSpriteFrameByName(std::string_view name);
    /// Drops every frame that only the cache holds (reference count 1).
    void removeUnusedSpriteFrames();
    /// Drops every frame.
    void removeSpriteFrames();
    /// How many names are cached.
    size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame*, std::less<>> frames_;  // each holds one reference
    std::set<std::string, std::less<>> loadedFiles_;
};

}  // namespace engine
