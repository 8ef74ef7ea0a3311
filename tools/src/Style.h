// The pack's one look: a small palette of soft colours, shapes filled and edged in a darker
// shade of their own colour (never black), round joins and ends, a light shine on top.
#pragma once

#include "Canvas.h"

namespace assetgen::style {

constexpr Rgb kRed = rgb8(236, 96, 96);
constexpr Rgb kOrange = rgb8(248, 160, 70);
constexpr Rgb kYellow = rgb8(250, 212, 84);
constexpr Rgb kGreen = rgb8(122, 198, 104);
constexpr Rgb kTeal = rgb8(72, 190, 186);
constexpr Rgb kBlue = rgb8(92, 156, 228);
constexpr Rgb kPurple = rgb8(160, 118, 218);
constexpr Rgb kPink = rgb8(244, 150, 188);
constexpr Rgb kCream = rgb8(255, 248, 232);
constexpr Rgb kWhite = rgb8(255, 255, 255);
constexpr Rgb kMetal = rgb8(200, 208, 220);
constexpr Rgb kGlass = rgb8(200, 234, 250);
constexpr Rgb kWood = rgb8(200, 140, 88);
constexpr Rgb kBrown = rgb8(150, 98, 62);
constexpr Rgb kSkin = rgb8(255, 208, 168);
constexpr Rgb kInk = rgb8(70, 52, 62);  // eyes, letters and marks
// Behind the game's own words: white, red and green letters all stand out 4.5 : 1 from it.
constexpr Rgb kNight = rgb8(10, 14, 28);
// A button face both white and black letters stand out 4.5 : 1 from.
constexpr Rgb kMidBlue = rgb8(40, 120, 200);

/// Fills the current path and edges it in a darker shade of the fill; `line` in user units.
void shape(cairo_t* cr, Rgb fill, double line = 4, double alpha = 1);
/// Strokes the current path as a soft-edged tube of `width` (a hose, a handle, a wire).
void tube(cairo_t* cr, Rgb color, double width);
/// A white oval of light on a shape's upper left.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
/// Two dot eyes and a smile, centred at (cx, cy), `size` the face's width.
void face(cairo_t* cr, double cx, double cy, double size);

/// Draws `icon` (drawn in a 100 x 100 box around the origin) centred at (cx, cy), `size`
/// units across, turned by `turn` radians.
template <class Icon>
void place(cairo_t* cr, Icon icon, double cx, double cy, double size, double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, size / 100, size / 100);
    icon(cr);
    cairo_restore(cr);
}

}  // namespace assetgen::style
