/*
 * Sets up cairo image surfaces and draws simple shapes and fitted text on them. The shape
 * functions only add an outline to the context's current path; a later fill or stroke, such as
 * fillStroke, paints it and uses it up. The text functions paint at once, with label doing the
 * fitting and nameTag choosing which part of a name to give it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// The surface has to exist before its context, and members are initialised in the order the class
// declares them, so surface_ must stay declared ahead of cr_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::save(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Keeps opposite corners from overlapping: a box of 40 by 20 asked for radius 15 gets 10. A
    // negative radius becomes 0.
    radius = std::max(0.0, std::min(radius, std::min(w, h) / 2));
    // Starts afresh, so that no line runs from an earlier point to the first arc. cairo joins the
    // four arcs by straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the context in an error state, and later drawing on it would do
    // nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path keeps its shape when the scale is undone, and an outline stroked afterwards has an
    // even width instead of a stretched one.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    // Corners alternate between outer and inner radius, starting straight up when turn is 0; five
    // points make ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        double a = turn - M_PI / 2 + i * M_PI / points;
        double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double w, double h) {
    double top = cy - h * 0.3;
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, climbs the left lobe to the notch and comes down the right as its
    // mirror image. With h = 100 the tip lies 50 below cy and the notch 30 above it.
    cairo_move_to(cr, cx, cy + h * 0.5);
    cairo_curve_to(cr, cx - w * 0.65, cy + h * 0.05, cx - w * 0.5, top - h * 0.35, cx, top);
    cairo_curve_to(cr, cx + w * 0.5, top - h * 0.35, cx + w * 0.65, cy + h * 0.05, cx,
                   cy + h * 0.5);
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, Rgb fill, double line, double alpha) {
    setColor(cr, fill, alpha);
    if (line > 0) {
        // Keeps the path for the outline; a plain fill would clear it and leave nothing to stroke.
        cairo_fill_preserve(cr);
        setColor(cr, fill.darker(0.45), alpha);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width) {
    // Nothing clears the path first, so an outline still pending on cr would be stroked along with
    // this line.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

bool label(cairo_t* cr, std::string_view text, double x, double y, double w, double h, Rgb c,
           double maxSize, double minSize, bool bold) {
    if (text.empty() || w <= 0 || h <= 0) return false;
    std::string s(text);
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    double size = std::min(maxSize, h * 0.9);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Width grows about in step with size, so text 120 wide in a box of 60 gets half the size.
    if (ext.x_advance > w) size *= w / ext.x_advance;
    if (size < minSize) {
        cairo_restore(cr);
        return false;
    }
    cairo_set_font_size(cr, size);
    // Measured again at the final size, because both the centring and the baseline need the real
    // extents.
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    double tx = x + (w - ext.x_advance) / 2;
    // Centres the span from ascent to descent: h = 20, ascent 12 and descent 4 put the baseline at
    // 14, with 2 free above and below.
    double ty = y + (h + fext.ascent - fext.descent) / 2;
    // A light halo keeps the name readable on any fill.
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, s.c_str());
    setColor(cr, c.mix({1, 1, 1}, 0.9), 0.7);
    cairo_set_line_width(cr, std::max(1.0, size / 5));
    cairo_stroke(cr);
    // Stroking the halo cleared the path and its current point, so the position is set again for
    // the text on top.
    cairo_move_to(cr, tx, ty);
    setColor(cr, c);
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
    return true;
}

void nameTag(cairo_t* cr, std::string_view fileName, double x, double y, double w, double h, Rgb c,
             double maxSize) {
    std::string_view shown = fileName;
    if (shown.size() > 4 && shown.substr(shown.size() - 4) == ".png") shown.remove_suffix(4);
    // The whole name must reach size 5.5; otherwise the part after the last "_" or "-" is tried
    // down to 4.5, so "btn_play.png" falls back to "play". A name ending in a separator has no
    // such part.
    if (label(cr, shown, x, y, w, h, c, maxSize, 5.5)) return;
    auto cut = shown.find_last_of("_-");
    if (cut != std::string_view::npos && cut + 1 < shown.size())
        label(cr, shown.substr(cut + 1), x, y, w, h, c, maxSize, 4.5);
}

}  // namespace assetgen
