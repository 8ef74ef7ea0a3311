#include "engine/assets/SpriteFrameCache.h"

#include <charconv>

#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Reads exactly `count` numbers from atlas text such as "{{2,4},{30,40}}" or "{-1.5, 0}".
bool readNumbers(std::string_view text, float* out, int count) {
    int found = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (found == count) return false;
        const char* begin = text.data() + i;
        float value = 0;
        const auto result = std::from_chars(begin, text.data() + text.size(), value);
        if (result.ec != std::errc()) return false;
        out[found++] = value;
        i += size_t(result.ptr - begin);
    }
    return found == count;
}

bool readRect(const PlistValue& entry, std::string_view key, Rect& out) {
    float v[4];
    if (!readNumbers(entry.string(key), v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// Absent keys keep `out` (zero offset, or the rectangle's size); present ones must read.
bool readPair(const PlistValue& entry, std::string_view key, float& a, float& b) {
    if (!entry.find(key)) return true;
    float v[2];
    if (!readNumbers(entry.string(key), v, 2)) return false;
    a = v[0];
    b = v[1];
    return true;
}

struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// The key names of the two string-based atlas layouts; they differ in nothing else.
struct Layout {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* originalSize;
};
constexpr Layout kLayouts[] = {
    {"frame", "offset", "rotated", "sourceSize"},
    {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"},
};

// One atlas entry, in whichever of the common layouts it is written.
bool readFrame(const PlistValue& entry, FrameFields& out) {
    if (!entry.isDict()) return false;
    for (const Layout& layout : kLayouts) {
        if (!entry.find(layout.rect)) continue;
        if (!readRect(entry, layout.rect, out.rect)) return false;
        out.rotated = entry.flag(layout.rotated);
        out.originalSize = out.rect.size;
        return readPair(entry, layout.offset, out.offset.x, out.offset.y) &&
               readPair(entry, layout.originalSize, out.originalSize.width,
                        out.originalSize.height);
    }
    if (!entry.find("width")) return false;
    // The oldest layout: plain numbers.
    out.rect = Rect(float(entry.number("x")), float(entry.number("y")),
                    float(entry.number("width")), float(entry.number("height")));
    out.offset = Vec2(float(entry.number("offsetX")), float(entry.number("offsetY")));
    out.originalSize = Size(float(entry.number("originalWidth", out.rect.size.width)),
                            float(entry.number("originalHeight", out.rect.size.height)));
    return true;
}

std::string defaultTextureName(std::string_view plist) {
    const size_t dot = plist.rfind('.');
    std::string name(dot == std::string_view::npos ? plist : plist.substr(0, dot));
    return name + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache* cache = new SpriteFrameCache;  // never destroyed, as the textures
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist) {
    if (loadedFiles_.find(plist) != loadedFiles_.end()) return true;
    Plist atlas;
    const PlistValue* frames = nullptr;
    if (!atlas.loadFile(plist) || !(frames = atlas.root().dict("frames"))) {
        reportMissingFile(plist);
        return false;
    }
    std::string textureFile;
    if (const PlistValue* metadata = atlas.root().dict("metadata")) {
        textureFile = metadata->string("textureFileName");
        if (textureFile.empty()) textureFile = metadata->string("realTextureFileName");
    }
    if (textureFile.empty()) textureFile = defaultTextureName(plist);
    Texture2D* texture = TextureCache::instance().addImage(textureFile);
    if (!texture) return false;  // reported by the texture cache

    int unreadable = 0;
    for (size_t i = 0; i < frames->size(); ++i) {
        const PlistValue& entry = frames->at(i);
        FrameFields fields;
        if (!readFrame(entry, fields)) {
            ++unreadable;
            continue;
        }
        // Each name gets a frame of its own, so "only the cache holds it" stays a count of 1.
        auto addUnder = [&](const std::string& name) {
            if (name.empty() || spriteFrameByName(name)) return;
            auto* frame = new SpriteFrame(texture, fields.rect, fields.rotated, fields.offset,
                                          fields.originalSize);
            addSpriteFrame(frame, name);
            frame->release();
        };
        addUnder(frames->keyAt(i));
        if (const PlistValue* aliases = entry.array("aliases")) {
            for (size_t a = 0; a < aliases->size(); ++a) addUnder(aliases->at(a).asString());
        }
    }
    if (unreadable > 0)
        log("atlas %.*s: %d unreadable frames skipped", int(plist.size()), plist.data(),
            unreadable);
    loadedFiles_.emplace(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name) {
    if (!frame) return;
    frame->retain();  // before any release, in case it replaces itself
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        frames_.emplace(std::string(name), frame);
    } else {
        it->second->release();
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    const auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    frames_.erase(it);
    frame->release();
    loadedFiles_.clear();  // an atlas read again restores what it lost
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->referenceCount() == 1) {
            SpriteFrame* frame = it->second;
            it = frames_.erase(it);
            frame->release();
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) loadedFiles_.clear();
}

void SpriteFrameCache::removeSpriteFrames() {
    auto frames = std::move(frames_);
    frames_.clear();
    loadedFiles_.clear();
    for (auto& [name, frame] : frames) frame->release();
}

}  // namespace engine
