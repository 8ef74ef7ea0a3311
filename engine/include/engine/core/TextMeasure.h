#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Types.h"

namespace engine {

struct Image;

/// TrueType text: measuring and drawing UTF-8 text into pictures for labels. A font name
/// means the asset `fonts/<name>.ttf` when there is one, else the system font that matches
/// the name best, else DejaVu Sans; a font that cannot be opened falls back the same way, so
/// text always gets some font. Loaded fonts are kept, and so are the advances of the glyphs
/// measured with them, by size. Sizes are in points (pixels at scale 1).
/// @warning Engine thread only.
class TextMeasure {
public:
    /// How the lines of several-line text line up with each other.
    enum class Align : uint8_t { Left, Center, Right };

    /// The one instance; it lives until the process ends.
    static TextMeasure& instance();

    /// The font file used for a name (loading it on first use); empty when no font at all
    /// can be opened.
    std::string fontPath(std::string_view font);
    /// Width (widest line) and height (lines × line height) of text split at '\n', rounded
    /// up to whole pixels; zero for empty text or a size that is not positive.
    Size measure(std::string_view font, float size, std::string_view text);
    /// Draws text into `out`, sized as `measure` says: glyphs in `color` (premultiplied, so
    /// white glyphs take a tint), transparent elsewhere. Empty text gives an empty picture.
    /// False (and `out` untouched) only when no font can be opened.
    bool rasterize(std::string_view font, float size, std::string_view text, Image& out,
                   Color3B color = Color3B::white(), Align align = Align::Left);
    /// Closes every loaded font; the next use opens them again (tests, asset changes).
    void clearCache();

private:
    TextMeasure();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
