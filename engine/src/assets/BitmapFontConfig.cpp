/*
 * Reads a line-based bitmap font description into glyphs, kerning pairs, page files and line
 * metrics, then looks up glyphs and measures text with them. parse() cuts the text into lines,
 * Line cuts each into a tag and key=value fields, and NumberReader turns fields into checked
 * numbers. The first bad number ends the parse and clears everything but the error, so half a font
 * is never left behind. loadFile() feeds parse() from an asset; the lookups only read what it
 * stored.
 */
#include "engine/assets/BitmapFontConfig.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/core/NumberText.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// More pages than any font needs; a larger id is a damaged file, not a reason to allocate.
constexpr int kMaxPages = 256;
// Beyond any page picture (pictures are refused past PngCodec::kMaxDecodeSide pixels a side).
constexpr double kMaxPixels = 100000;
// The last Unicode code point. It is below 2^24, so ids up to it pass exactly through the floats
// that read() fills.
constexpr double kMaxCodePoint = 0x10FFFF;

// No '\n' here, as parse() has already split on it; '\r' is dropped so that files with CRLF
// endings read the same.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// One line: its tag and key=value pairs; a quoted value may hold spaces.
struct Line {
    // The tag and fields are views into the text given to the constructor, which must outlive the
    // Line.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    explicit Line(std::string_view text) {
        size_t pos = 0;
        while (pos < text.size() && !isSpace(text[pos])) ++pos;
        tag = text.substr(0, pos);
        // Each pass skips spaces, reads a key up to '=' or a space, then its value: x=12 file="a
        // b.png" gives x as 12 and file as a b.png.
        while (pos < text.size()) {
            while (pos < text.size() && isSpace(text[pos])) ++pos;
            const size_t keyStart = pos;
            while (pos < text.size() && !isSpace(text[pos]) && text[pos] != '=') ++pos;
            const std::string_view key = text.substr(keyStart, pos - keyStart);
            if (pos >= text.size() || text[pos] != '=') continue;  // a bare word
            ++pos;
            size_t valueStart = pos, valueEnd;
            if (pos < text.size() && text[pos] == '"') {
                valueStart = pos + 1;
                // Without a closing quote find() gives npos, and the value runs to the end of the
                // line.
                valueEnd = std::min(text.find('"', valueStart), text.size());
                pos = std::min(valueEnd + 1, text.size());
            } else {
                while (pos < text.size() && !isSpace(text[pos])) ++pos;
                valueEnd = pos;
            }
            fields.emplace_back(key, text.substr(valueStart, valueEnd - valueStart));
        }
    }

    // The first of repeated keys wins. The pointer is into fields, so it lasts no longer than the
    // line.
    const std::string_view* find(std::string_view key) const {
        for (const auto& [k, v] : fields) {
            if (k == key) return &v;
        }
        return nullptr;
    }
};

// Reads numbers from lines, each checked to be a finite number in its range; remembers the
// first that is not, with its key, and leaves `out` alone then.
struct NumberReader {
    // Empty while all is well; parse() stops its loop once it is set.
    std::string error;

    // A missing key is no error: `out` keeps the default the caller gave it. After a first error
    // further reads do nothing, so callers can read a whole row of fields and check once.
    void read(const Line& line, std::string_view key, float& out, double low = -kMaxPixels,
              double high = kMaxPixels) {
        const std::string_view* value = line.find(key);
        if (!value || !error.empty()) return;
        double number = 0;
        const std::string where = std::string(line.tag) + " " + std::string(key) + "=" +
                                  std::string(value->substr(0, 40));
        if (!parseNumberText(*value, number)) {
            error = where + " is not a number";
        } else if (!numberInRange(number, low, high)) {
            error = where + " is out of range";
        } else {
            out = float(number);
        }
    }
};

}  // namespace

bool BitmapFontConfig::parse(std::string_view text) {
    *this = BitmapFontConfig();
    bool haveCommon = false;
    NumberReader numbers;
    size_t lineStart = 0;
    while (lineStart < text.size() && numbers.error.empty()) {
        size_t lineEnd = text.find('\n', lineStart);
        // The last line may lack its newline; lineStart then passes the end of the text and the
        // loop stops.
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const Line line(text.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;

        if (line.tag == "info") {
            if (const std::string_view* face = line.find("face")) face_ = std::string(*face);
            float size = 0;
            numbers.read(line, "size", size);
            fontSize_ = int(std::abs(size));  // some generators write it negative
        } else if (line.tag == "common") {
            haveCommon = true;
            numbers.read(line, "lineHeight", lineHeight_);
            numbers.read(line, "base", base_);
            numbers.read(line, "scaleW", pageSize_.width);
            numbers.read(line, "scaleH", pageSize_.height);
        } else if (line.tag == "page") {
            float id = 0;
            numbers.read(line, "id", id, 0, kMaxPages - 1);
            if (!numbers.error.empty()) break;
            // Page lines may come in any order: if id 2 comes first, three entries are made, and 0
            // and 1 stay empty until their own lines fill them.
            if (size_t(id) >= pages_.size()) pages_.resize(size_t(id) + 1);
            if (const std::string_view* file = line.find("file")) pages_[size_t(id)] = *file;
        } else if (line.tag == "char") {
            Glyph glyph;
            float id = 0, page = 0;
            numbers.read(line, "id", id, 0, kMaxCodePoint);
            numbers.read(line, "x", glyph.rect.origin.x);
            numbers.read(line, "y", glyph.rect.origin.y);
            numbers.read(line, "width", glyph.rect.size.width);
            numbers.read(line, "height", glyph.rect.size.height);
            numbers.read(line, "xoffset", glyph.xOffset);
            numbers.read(line, "yoffset", glyph.yOffset);
            numbers.read(line, "xadvance", glyph.xAdvance);
            numbers.read(line, "page", page, 0, kMaxPages - 1);
            // No error check is needed before storing: a glyph with a refused field is wiped with
            // the rest after the loop.
            glyph.id = char32_t(id);
            glyph.page = int(page);
            // A repeated id replaces the earlier glyph.
            glyphs_[glyph.id] = glyph;
        } else if (line.tag == "kerning") {
            float first = 0, second = 0, amount = 0;
            numbers.read(line, "first", first, 0, kMaxCodePoint);
            numbers.read(line, "second", second, 0, kMaxCodePoint);
            numbers.read(line, "amount", amount);
            kernings_[pairKey(char32_t(first), char32_t(second))] = amount;
        }
    }
    // The common line carries the line height that measure() needs, so text without one, empty
    // text included, is refused.
    if (numbers.error.empty() && !haveCommon) numbers.error = "no common line";
    if (!numbers.error.empty()) {
        *this = BitmapFontConfig();
        // Set after the reset, which would otherwise wipe it.
        error_ = std::move(numbers.error);
        return false;
    }
    return true;
}

bool BitmapFontConfig::loadFile(std::string_view file) {
    std::string text;
    if (!FileUtils::instance().readAssetText(file, text)) {
        *this = BitmapFontConfig();
        error_ = "cannot read " + std::string(file);
        return false;
    }
    return parse(text);
}

// The pointer is into glyphs_, so another parse() makes it invalid.
const BitmapFontConfig::Glyph* BitmapFontConfig::glyph(char32_t id) const {
    const auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFontConfig::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    const auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

// Width is the widest line's sum of advances and kerning; height is the line count times
// lineHeight_. With advances A 10, B 12, C 9, no kerning and a line height of 20, "AB\nC" measures
// 22 by 40. A trailing newline counts as one more line.
Size BitmapFontConfig::measure(std::string_view text) const {
    if (text.empty()) return {};
    float widest = 0, pen = 0;
    int lines = 1;
    char32_t previous = 0;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t code = decodeUtf8(text, pos);
        if (code == '\n') {
            widest = std::max(widest, pen);
            pen = 0;
            // Zero means no glyph before this one, so a pair is not kerned across a line break.
            previous = 0;
            ++lines;
            continue;
        }
        const Glyph* g = glyph(code);
        // A character the font lacks takes no width and leaves `previous` alone, so its neighbours
        // are kerned as if they touched.
        if (!g) continue;
        if (previous) pen += kerning(previous, code);
        pen += g->xAdvance;
        previous = code;
    }
    return {std::max(widest, pen), float(lines) * lineHeight_};
}

}  // namespace engine
