/*
 * Finds a font for a name, measures text with FreeType and draws it into a premultiplied RGBA
 * picture. Measuring and drawing both ask State for the face; it tries the asset files, then
 * fontconfig, then a fixed path, and remembers the answer, failures included, until clearCache. A
 * face holds one size at a time, so a size must be set before widths are summed or glyphs are
 * rendered; rasterize gets this by calling measure first. Both walk the text with the same kerning
 * and advances, in 26.6 fixed point (64 units to the pixel), so the lines fit the measured
 * picture.
 */
#include "engine/core/TextMeasure.h"

// The browser has no system fonts to ask for: there only the asset pack's fonts are used.
#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
#define ENGINE_HAS_FONTCONFIG 1
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Far beyond any label; keeps a runaway size from asking for a giant picture.
constexpr float kMaxSize = 1000;
constexpr int kMaxSide = 8192;

bool endsWith(std::string_view text, std::string_view end) {
    // The length test comes first: with a shorter text the subtraction would wrap around and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The asset files a font name may mean, most specific first.
std::vector<std::string> assetCandidates(std::string_view name) {
    std::vector<std::string> names;
    // "title" gives just "fonts/title.ttf", while "title.otf" gives "title.otf" and then
    // "fonts/title.otf".
    if (endsWith(name, ".ttf") || endsWith(name, ".otf")) {
        names.emplace_back(name);
        names.push_back("fonts/" + std::string(name));
    } else {
        names.push_back("fonts/" + std::string(name) + ".ttf");
    }
    return names;
}

#ifdef ENGINE_HAS_FONTCONFIG
bool fontconfigReady() {
    // The static runs its initializer once, and a failed FcInit is remembered as well, so it is
    // not tried again.
    static const bool ready = [] {
        if (!FcInit()) return false;
        // Without this fontconfig's own caches show up as leaks in sanitizer runs.
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

std::string systemMatch(std::string_view name) {
    if (!fontconfigReady()) return {};
    // A file name is cut down to a family name: "fonts/Title.ttf" loses its folder, then the four
    // characters of the extension, and "Title" is left.
    std::string family(name);
    const size_t slash = family.rfind('/');
    if (slash != std::string::npos) family.erase(0, slash + 1);
    if (endsWith(family, ".ttf") || endsWith(family, ".otf")) family.resize(family.size() - 4);

    std::string path;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Both substitutions have to come before FcFontMatch: the first applies the configured rules,
    // the second fills in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig looks for the closest font, not an exact one, so an unknown family usually still
    // yields a path.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to the match, so it is copied before the match is destroyed.
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}
#else
// The empty path makes open return null, and the search moves on to the fallback font.
std::string systemMatch(std::string_view) {
    return {};
}
#endif

// The kerning between two glyphs in 26.6 units; none after no glyph.
FT_Pos kerning(FT_Face face, FT_UInt previous, FT_UInt glyph) {
    // Index 0 stands for "no previous glyph", but it is also FreeType's index for a character the
    // font lacks, so nothing is kerned after such a character either.
    if (!previous || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{};
    return FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0 ? delta.x : 0;
}

}  // namespace

// Holds the library handle and the open fonts. The faces live in facesByPath; facesByName just
// points into it, so several names can share one face. Map entries do not move when others are
// added, which keeps those pointers valid until close.
struct TextMeasure::State {
    struct Face {
        FT_Face face = nullptr;
        std::string path;
        FT_F26Dot6 size = 0;  // the size last set, so repeated calls skip setting it
        // Pen advances by size and glyph: loading a glyph runs its hinting program, and
        // labels measure the same few letters over and over.
        std::unordered_map<uint64_t, FT_Pos> advances;

        FT_Pos advance(FT_UInt glyph) {
            // The size fills the upper 32 bits and the glyph the lower, so advances for several
            // sizes stay side by side: at size 12 (768 units) glyph 5 gets the key 768 * 2^32 + 5.
            const uint64_t key = uint64_t(uint32_t(size)) << 32 | glyph;
            if (const auto known = advances.find(key); known != advances.end())
                return known->second;
            // A glyph that cannot be loaded counts as width 0, and that is cached too. It matches
            // rasterize, which skips such a glyph without moving the pen.
            const FT_Pos pen =
                FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0 ? face->glyph->advance.x : 0;
            advances.emplace(key, pen);
            return pen;
        }
    };

    FT_Library library = nullptr;
    // Once set, face returns null at once instead of starting FreeType again.
    bool libraryFailed = false;
    std::map<std::string, Face, std::less<>> facesByPath;   // a null face: cannot be opened
    std::map<std::string, Face*, std::less<>> facesByName;  // null: no font at all

    ~State() { close(); }

    // Face pointers obtained earlier are dead after this. The maps are cleared together because
    // facesByName points into facesByPath; the library stays up for the next lookup.
    void close() {
        for (auto& [path, face] : facesByPath) {
            if (face.face) FT_Done_Face(face.face);
        }
        facesByPath.clear();
        facesByName.clear();
    }

    Face* open(const std::string& path) {
        if (path.empty()) return nullptr;
        auto it = facesByPath.find(path);
        if (it == facesByPath.end()) {
            Face face;
            face.path = path;
            if (FT_New_Face(library, path.c_str(), 0, &face.face) != 0) face.face = nullptr;
            // A failed open is stored as well, with a null face, so a bad path is tried once until
            // close. The map entry now owns the FreeType face; the local copy just goes away.
            it = facesByPath.emplace(path, face).first;
        }
        return it->second.face ? &it->second : nullptr;
    }

    // Gives the face for a font name, or null if not even the fallback opens. The size of the
    // returned face is whatever was set last, so callers set their own.
    Face* face(std::string_view name) {
        if (!library && !libraryFailed) libraryFailed = FT_Init_FreeType(&library) != 0;
        if (libraryFailed) return nullptr;
        const auto known = facesByName.find(name);
        // A stored null is returned here too, so a name without a font is searched for and logged
        // once until the cache is cleared.
        if (known != facesByName.end()) return known->second;

        Face* face = nullptr;
        const FileUtils& files = FileUtils::instance();
        for (const std::string& asset : assetCandidates(name)) {
            // The first candidate that opens wins; an asset that exists but is no readable font
            // leaves face null, and the next one is tried.
            if (!face && files.assetExists(asset)) face = open(files.fullPath(asset));
        }
        if (!face) face = open(systemMatch(name));
        if (!face) face = open(kFallbackFont);
        if (!face) {
            // A string_view need not end in a zero byte, so the length is passed along.
            log("no font can be opened for \"%.*s\"", int(name.size()), name.data());
        }
        facesByName.emplace(std::string(name), face);
        return face;
    }

    // Pen advance of one line in 26.6 units, kerning included, at the size last set.
    static long lineWidth(Face& font, std::string_view line) {
        const FT_Face face = font.face;
        long pen = 0;
        FT_UInt previous = 0;
        // decodeUtf8 moves pos forward, which is why the loop has no step of its own.
        for (size_t pos = 0; pos < line.size();) {
            const char32_t code = decodeUtf8(line, pos);
            // Skipped without touching previous, so "\r\n" line ends measure and kern like plain
            // "\n".
            if (code == '\r') continue;
            const FT_UInt index = FT_Get_Char_Index(face, code);
            pen += kerning(face, previous, index) + font.advance(index);
            previous = index;
        }
        return pen;
    }

    static bool setSize(Face& face, float size) {
        // FreeType takes 1/64 points, and at 72 dpi a point is one pixel: size 12.5 becomes 800.
        const FT_F26Dot6 size26 = FT_F26Dot6(std::lround(size * 64));
        if (face.size == size26) return true;
        if (FT_Set_Char_Size(face.face, 0, size26, 72, 72) != 0) return false;
        face.size = size26;
        return true;
    }
};

namespace {

// Calls `each(line, lineIndex)` for every line of text split at '\n'.
template <class Each>
void forEachLine(std::string_view text, Each each) {
    // There is at least one call, even for empty text: "a\nb" gives "a" and "b", and "a\n" gives
    // "a" and an empty line.
    size_t start = 0;
    for (int index = 0;; ++index) {
        const size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? end : end - start), index);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Copies one rendered glyph into the alpha plane. left and top may be negative or too large;
// pixels outside the picture are dropped.
void blitGlyph(const FT_GlyphSlot slot, int left, int top, int width, int height,
               std::vector<uint8_t>& alpha) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pitch <= 0) return;  // rendered outlines flow downwards; nothing else comes here
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    for (int row = 0; row < int(bitmap.rows); ++row) {
        const int y = top + row;
        if (y < 0 || y >= height) continue;
        // Rows can be padded, so they are stepped by pitch, not by width.
        const unsigned char* source = bitmap.buffer + size_t(row) * size_t(bitmap.pitch);
        for (int column = 0; column < int(bitmap.width); ++column) {
            const int x = left + column;
            if (x < 0 || x >= width) continue;
            // Mono bitmaps pack eight pixels into a byte, leftmost in the highest bit: column 10
            // is in byte 1, shifted down by 7 - 2 = 5.
            const uint8_t value =
                mono ? ((source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0) : source[column];
            uint8_t& target = alpha[size_t(y) * size_t(width) + size_t(x)];
            target = std::max(target, value);  // overlapping glyphs do not add up
        }
    }
}

}  // namespace

TextMeasure& TextMeasure::instance() {
    static TextMeasure* measure = new TextMeasure;  // never destroyed: fonts stay valid to the end
    return *measure;
}

TextMeasure::TextMeasure() : state_(std::make_unique<State>()) {}

// This can be the path of a substitute font, and is empty when none could be opened.
std::string TextMeasure::fontPath(std::string_view font) {
    State::Face* face = state_->face(font);
    return face ? face->path : std::string();
}

Size TextMeasure::measure(std::string_view font, float size, std::string_view text) {
    // Written as !(size > 0) so that NaN is turned away too.
    if (text.empty() || !(size > 0)) return {};
    State::Face* face = state_->face(font);
    if (!face || !State::setSize(*face, std::min(size, kMaxSize))) return {};
    long widest = 0;
    int lines = 0;
    forEachLine(text, [&](std::string_view line, int) {
        widest = std::max(widest, State::lineWidth(*face, line));
        ++lines;
    });
    const double lineHeight = double(face->face->size->metrics.height) / 64;
    // Rounded up so that a partly covered last pixel still has room: 1610 units are 25.16 pixels
    // and give 26. Empty lines count towards the height.
    return {float(std::ceil(double(widest) / 64)), float(std::ceil(lines * lineHeight))};
}

bool TextMeasure::rasterize(std::string_view font, float size, std::string_view text, Image& out,
                            Color3B color, Align align) {
    State::Face* face = state_->face(font);
    if (!face) return false;
    const Size extent = measure(font, size, text);
    // Whatever lies beyond the cut side is clipped by blitGlyph.
    const int width = std::min(int(extent.width), kMaxSide);
    const int height = std::min(int(extent.height), kMaxSide);
    // Nothing to draw is a success with an empty image; false is kept for a missing font.
    if (width <= 0 || height <= 0) {
        out = Image{};
        return true;
    }
    FT_Face ft = face->face;  // measure set the size
    const double lineHeight = double(ft->size->metrics.height) / 64;
    const double ascender = double(ft->size->metrics.ascender) / 64;
    std::vector<uint8_t> alpha(size_t(width) * size_t(height), 0);

    forEachLine(text, [&](std::string_view line, int index) {
        const long lineWidth26 = State::lineWidth(*face, line);
        long pen = 0;
        // Left starts at 0. For a 60 pixel line in a 100 pixel picture, Center starts at (6400 -
        // 3840) / 2 = 1280, pixel 20, and Right at 2560, pixel 40.
        if (align == Align::Center) pen = (long(width) * 64 - lineWidth26) / 2;
        if (align == Align::Right) pen = long(width) * 64 - lineWidth26;
        const int baseline = int(std::lround(ascender + index * lineHeight));
        FT_UInt previous = 0;
        for (size_t pos = 0; pos < line.size();) {
            const char32_t code = decodeUtf8(line, pos);
            if (code == '\r') continue;
            const FT_UInt glyph = FT_Get_Char_Index(ft, code);
            pen += kerning(ft, previous, glyph);
            previous = glyph;
            if (FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot slot = ft->glyph;
            // Adding 32 rounds to the nearest pixel: a pen of 95 lands on 1, and 96 on 2.
            // bitmap_top counts upwards from the baseline while rows count downwards, hence the
            // subtraction.
            blitGlyph(slot, int((pen + 32) >> 6) + slot->bitmap_left, baseline - slot->bitmap_top,
                      width, height, alpha);
            pen += slot->advance.x;
        }
    });

    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        const unsigned a = alpha[i];
        uint8_t* p = &image.rgba[i * 4];
        // Premultiplied, with 127 added to round to nearest: 200 at alpha 128 gives 25727 / 255 =
        // 100, and at alpha 255 it stays 200.
        p[0] = uint8_t((color.r * a + 127) / 255);
        p[1] = uint8_t((color.g * a + 127) / 255);
        p[2] = uint8_t((color.b * a + 127) / 255);
        p[3] = uint8_t(a);
    }
    out = std::move(image);
    return true;
}

// Drops the measured advances with the faces; names that had no font are searched for again.
void TextMeasure::clearCache() {
    state_->close();
}

}  // namespace engine
