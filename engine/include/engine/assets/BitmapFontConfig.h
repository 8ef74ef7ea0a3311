#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

/// A bitmap font description in the plain-text layout (`info`, `common`, `page`, `char`,
/// `kerning` lines of key=value pairs, values optionally quoted). Unknown lines and keys are
/// ignored. Measures are in the font's pixels, which are points at scale 1.
class BitmapFontConfig {
public:
    /// One character's place in its page and how it sits on the line.
    struct Glyph {
        char32_t id = 0;
        Rect rect;           // in the page picture, pixels from its top-left
        float xOffset = 0;   // from the pen to the picture's left edge
        float yOffset = 0;   // from the line's top down to the picture's top edge
        float xAdvance = 0;  // how far the pen moves on
        int page = 0;
    };

    /// Parses font text; false (and `error()` set) when it lacks a `common` line or a value
    /// that must be a number is not one. Replaces anything read before.
    bool parse(std::string_view text);
    /// Reads and parses an asset by bare file name; false when unreadable or malformed.
    bool loadFile(std::string_view file);
    /// Why the last parse failed; empty after a success.
    const std::string& error() const { return error_; }

    /// The `face` of the `info` line.
    const std::string& face() const { return face_; }
    /// The `size` of the `info` line, in pixels.
    int fontSize() const { return fontSize_; }
    /// Distance between two lines' tops, in pixels.
    float lineHeight() const { return lineHeight_; }
    /// Distance from a line's top to its baseline, in pixels.
    float base() const { return base_; }
    /// Size of the page pictures, in pixels.
    Size pageSize() const { return pageSize_; }
    /// Page picture file names by page id (bare names, as written).
    const std::vector<std::string>& pages() const { return pages_; }

    /// The glyph of a character; null when the font lacks it.
    const Glyph* glyph(char32_t id) const;
    /// How many glyphs the font has.
    size_t glyphCount() const { return glyphs_.size(); }
    /// The pen adjustment between two characters; 0 when none is given.
    float kerning(char32_t first, char32_t second) const;
    /// Width (longest line's pen advance, kerning included) and height (lines × line height)
    /// of UTF-8 text, lines split at '\n'; characters the font lacks take no room.
    Size measure(std::string_view text) const;

private:
    static uint64_t pairKey(char32_t first, char32_t second) {
        return uint64_t(first) << 32 | uint64_t(second);
    }

    std::string face_;
    int fontSize_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    Size pageSize_;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kernings_;
    std::string error_;
};

}  // namespace engine
