#include "engine/assets/SpriteFrameCache.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/assets/Plist.h"
#include "engine/assets/PlistNumbers.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// Beyond any atlas: pictures are refused past PngCodec::kMaxDecodeSide pixels a side.
constexpr double kLimit = 100000;

// Reads exactly `count` finite numbers within the limit from atlas text such as
// "{{2,4},{30,40}}" or "{-1.5, 0}".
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
        if (result.ec != std::errc() || !numberInRange(value, -kLimit, kLimit)) return false;
        out[found++] = value;
        i += size_t(result.ptr - begin);
    }
    return found == count;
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

// Reads one entry's numbers, keeping the first key that is not what it must be.
class FrameReader {
public:
    explicit FrameReader(const PlistValue& entry) : entry_(entry), numbers_(entry) {}

    // False when the entry is no frame at all (not a dictionary, no rectangle): skipped.
    // True otherwise, with error() set when a number in it is bad.
    bool read(FrameFields& out) {
        if (!entry_.isDict()) return false;
        for (const Layout& layout : kLayouts) {
            if (!entry_.find(layout.rect)) continue;
            float rect[4] = {};
            if (readList(layout.rect, rect, 4)) out.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
            out.rotated = entry_.flag(layout.rotated);
            out.originalSize = out.rect.size;
            pair(layout.offset, out.offset.x, out.offset.y);
            pair(layout.originalSize, out.originalSize.width, out.originalSize.height);
            return true;
        }
        if (!entry_.find("width")) return false;
        // The oldest layout: plain numbers.
        const auto number = [&](const char* key, float fallback) {
            return float(numbers_.read(key, fallback, -kLimit, kLimit));
        };
        out.rect = Rect(number("x", 0), number("y", 0), number("width", 0), number("height", 0));
        out.offset = Vec2(number("offsetX", 0), number("offsetY", 0));
        out.originalSize = Size(number("originalWidth", out.rect.size.width),
                                number("originalHeight", out.rect.size.height));
        if (!numbers_.ok()) error_ = numbers_.error();
        return true;
    }
    const std::string& error() const { return error_; }

private:
    bool readList(const char* key, float* out, int count) {
        const std::string& text = entry_.string(key);
        if (!error_.empty()) return false;
        if (readNumbers(text, out, count)) return true;
        error_ = std::string(key) + "=\"" + text.substr(0, 40) + "\" is not " +
                 std::to_string(count) + " numbers in range";
        return false;
    }
    // Absent keys keep `a` and `b` (zero offset, or the rectangle's size).
    void pair(const char* key, float& a, float& b) {
        float v[2];
        if (!entry_.find(key) || !readList(key, v, 2)) return;
        a = v[0];
        b = v[1];
    }

    const PlistValue& entry_;
    PlistNumbers numbers_;
    std::string error_;
};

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
    std::string text;
    Plist atlas;
    const PlistValue* frames = nullptr;
    if (!FileUtils::instance().readAssetText(plist, text) || !atlas.parse(text) ||
        !(frames = atlas.root().dict("frames"))) {
        reportMissingFile(plist);
        return false;
    }
    // Every number is checked before anything is made: a damaged atlas adds nothing.
    std::vector<FrameFields> fields(frames->size());
    std::vector<bool> isFrame(frames->size());
    int unreadable = 0;
    for (size_t i = 0; i < frames->size(); ++i) {
        FrameReader reader(frames->at(i));
        isFrame[i] = reader.read(fields[i]);
        if (!reader.error().empty()) {
            reportRefusedFile(
                plist, "frame \"" + frames->keyAt(i).substr(0, 40) + "\": " + reader.error());
            return false;
        }
        if (!isFrame[i]) ++unreadable;
    }
    std::string textureFile;
    if (const PlistValue* metadata = atlas.root().dict("metadata")) {
        textureFile = metadata->string("textureFileName");
        if (textureFile.empty()) textureFile = metadata->string("realTextureFileName");
    }
    if (textureFile.empty()) textureFile = defaultTextureName(plist);
    Texture2D* texture = TextureCache::instance().addImage(textureFile);
    if (!texture) return false;  // reported by the texture cache

    for (size_t i = 0; i < frames->size(); ++i) {
        if (!isFrame[i]) continue;
        const PlistValue& entry = frames->at(i);
        // Each name gets a frame of its own, so "only the cache holds it" stays a count of 1.
        auto addUnder = [&](const std::string& name) {
            if (name.empty() || spriteFrameByName(name)) return;
            auto* frame = new SpriteFrame(texture, fields[i].rect, fields[i].rotated,
                                          fields[i].offset, fields[i].originalSize);
            addSpriteFrame(frame, name);
            frame->release();
        };
        addUnder(frames->keyAt(i));
        if (const PlistValue* aliases = entry.array("aliases")) {
            for (size_t a = 0; a < aliases->size(); ++a) addUnder(aliases->at(a).asString());
        }
    }
    if (unreadable > 0)
        log("atlas %.*s: %d entries that are no frames skipped", int(plist.size()), plist.data(),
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
