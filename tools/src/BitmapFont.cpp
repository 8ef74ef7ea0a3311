/*
 * Draws the ASCII characters from 32 to 126 in white on one square page, saves the page as PNG and
 * returns the text that describes it. A single pass measures each character, packs it into rows
 * from left to right and draws it, recording its box in a Glyph. The text is built from those
 * records after the page is safely written, so a caller never gets a description without its
 * picture.
 */
#include "BitmapFont.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace assetgen {

namespace {

constexpr int kPageSize = 512;
constexpr double kFontSize = 42;
constexpr int kPad = 2;  // keeps neighbouring glyphs from bleeding into each other when scaled

// x, y, w and h are the box on the page; xoffset and yoffset lead from the pen and the top of the
// line to that box; xadvance moves the pen on.
struct Glyph {
    int id, x, y, w, h, xoffset, yoffset, xadvance;
};

}  // namespace

std::string writeBitmapFont(const std::string& dir, const std::string& pageName) {
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageSize, kPageSize);
    auto* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontSize);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    int base = static_cast<int>(std::ceil(fe.ascent));
    int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent));

    // White glyphs: labels tint them to their colour.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    std::vector<Glyph> glyphs;
    int penX = kPad, penY = kPad, rowHeight = 0;
    bool fits = true;
    for (int id = 32; id < 127; ++id) {
        char text[2] = {static_cast<char>(id), 0};
        cairo_text_extents_t te;
        cairo_text_extents(cr, text, &te);
        // A character without ink, such as the space, keeps an empty box but is still listed, for
        // its advance.
        Glyph g{id, 0, 0, 0, 0, 0, 0, static_cast<int>(std::lround(te.x_advance))};
        if (te.width > 0 && te.height > 0) {
            // Rounding the left and top down and the right and bottom up gives a whole-pixel box
            // around the ink: a bearing of 2.3 and a width of 20.4 give left 2, right 23 and w 21.
            int left = static_cast<int>(std::floor(te.x_bearing));
            int top = static_cast<int>(std::floor(te.y_bearing));
            g.w = static_cast<int>(std::ceil(te.x_bearing + te.width)) - left;
            g.h = static_cast<int>(std::ceil(te.y_bearing + te.height)) - top;
            if (penX + g.w + kPad > kPageSize) {
                penX = kPad;
                penY += rowHeight + kPad;
                rowHeight = 0;
            }
            // The loop runs on, but the flag keeps the page from being saved and the result stays
            // empty.
            if (penY + g.h + kPad > kPageSize) fits = false;
            g.x = penX;
            g.y = penY;
            g.xoffset = left;
            // top is measured from the baseline and negative above it: with base 39 and top -31
            // the box starts 8 below the top of the line.
            g.yoffset = base + top;
            // cairo draws from the origin on the baseline, so the bearings are taken off to put
            // the box's corner at the pen.
            cairo_move_to(cr, penX - left, penY - top);
            cairo_show_text(cr, text);
            penX += g.w + kPad;
            rowHeight = std::max(rowHeight, g.h);
        }
        glyphs.push_back(g);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    bool saved = fits && cairo_surface_write_to_png(surface, (dir + "/" + pageName).c_str()) ==
                             CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!saved) return {};

    std::string out;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"DejaVu Sans Bold\" size=%d bold=1 italic=0 charset=\"\" unicode=0 "
                  "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=%d,%d\n",
                  static_cast<int>(kFontSize), kPad, kPad);
    out += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
                  base, kPageSize, kPageSize);
    out += line;
    out += "page id=0 file=\"" + pageName + "\"\n";
    out += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const auto& g : glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d "
                      "xadvance=%d page=0 chnl=15\n",
                      g.id, g.x, g.y, g.w, g.h, g.xoffset, g.yoffset, g.xadvance);
        out += line;
    }
    return out;
}

}  // namespace assetgen
