/*
 * Draws small icons as vector shapes into the cairo context the caller passes. They are laid out
 * around the origin in a square of about 100 units with y growing downwards, so the caller
 * positions and scales the context first. Parts are painted from back to front, and later ones
 * hide the ends and seams of earlier ones, so the order of the calls is part of the picture. The
 * context is the shared state: transforms and dashes are undone before returning, while colour,
 * line width and font stay as last set.
 */
#include "Icons.h"

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "Style.h"

namespace assetgen::icon {

using namespace style;

namespace {

constexpr Rgb kRubber = rgb8(92, 92, 112);
constexpr Rgb kFilm = rgb8(46, 66, 98);
constexpr Rgb kBone = rgb8(228, 240, 255);

// Moves the origin to (x, y) and then rotates, so the part turns about its own centre; positive
// angles are clockwise on the screen. It does not save the context: the caller must wrap it in
// cairo_save and cairo_restore, or the parts that follow are turned as well.
void turned(cairo_t* cr, double x, double y, double turn) {
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
}

void letters(cairo_t* cr, const char* text, double cx, double baseline, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Centres by the advance, the distance the pen travels, not by the inked width. The y is the
    // baseline the letters stand on.
    cairo_move_to(cr, cx - ext.x_advance / 2, baseline);
    setColor(cr, kInk);
    cairo_show_text(cr, text);
}

// A bone from (x0, y0) to (x1, y1): a shaft with two knobs at each end.
void bone(cairo_t* cr, double x0, double y0, double x1, double y1, double r, Rgb color) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // A vector across the shaft, 0.8 r long, that places the knobs. For the X-ray bone from (-14,
    // -26) to (14, 26) with r = 9 it is about (-6.3, 3.4). The knob radius of 0.75 r is a little
    // less, so a notch remains between the pair. The two ends must differ, since the length is a
    // divisor.
    double nx = -dy / len * r * 0.8, ny = dx / len * r * 0.8;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, color);
    cairo_set_line_width(cr, r * 1.1);
    cairo_stroke(cr);
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y1}})
        for (int s : {-1, 1}) ellipse(cr, x + s * nx, y + s * ny, r * 0.75, r * 0.75);
    setColor(cr, color);
    cairo_fill(cr);
}

// A jelly blob standing on its base, with a face.
void jelly(cairo_t* cr, double cx, double base, double w, double h, Rgb color) {
    cairo_move_to(cr, cx - w / 2, base);
    cairo_curve_to(cr, cx - w * 0.62, base - h * 0.7, cx - w * 0.4, base - h, cx, base - h);
    cairo_curve_to(cr, cx + w * 0.4, base - h, cx + w * 0.62, base - h * 0.7, cx + w / 2, base);
    cairo_curve_to(cr, cx + w * 0.25, base + h * 0.08, cx - w * 0.25, base + h * 0.08, cx - w / 2,
                   base);
    cairo_close_path(cr);
    shape(cr, color, 3, 0.95);
    shine(cr, cx - w * 0.2, base - h * 0.72, w * 0.1, h * 0.08);
    face(cr, cx, base - h * 0.45, w * 0.8);
}

// A playing card at (x, y) turned by `turn`, with a heart, a star or (`back`) its pattern.
void card(cairo_t* cr, double x, double y, double turn, int symbol) {
    cairo_save(cr);
    turned(cr, x, y, turn);
    roundRect(cr, -19, -27, 38, 54, 6);
    if (symbol == 0) {
        shape(cr, kBlue, 3);
        roundRect(cr, -13, -21, 26, 42, 4);
        setColor(cr, kBlue.lighter(0.45));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        star(cr, 0, 0, 8, 3.5);
        setColor(cr, kBlue.lighter(0.45));
        cairo_fill(cr);
    } else {
        shape(cr, kWhite, 3);
        if (symbol == 1) {
            heart(cr, 0, 2, 26, 26);
            shape(cr, kRed, 2);
        } else {
            star(cr, 0, 1, 15, 6.5);
            shape(cr, kYellow, 2);
        }
    }
    cairo_restore(cr);
}

}  // namespace

void thermometer(cairo_t* cr) {
    roundRect(cr, -9, -46, 18, 72, 9);
    shape(cr, kWhite, 3);
    roundRect(cr, -3.5, -12, 7, 40, 3.5);
    setColor(cr, kRed);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i)
        strokeLine(cr, 3, -38 + i * 7, 6.5, -38 + i * 7, kInk.lighter(0.4), 1.6);
    // The bulb covers y from 18 to 46 and is painted after the tube, which hides the foot of the
    // glass at 26 and of the mercury at 28.
    ellipse(cr, 0, 32, 14, 14);
    shape(cr, kRed, 3);
    shine(cr, -4, 27, 4, 3.5);
    shine(cr, -4.5, -22, 2, 14, 0.8);
}

void stethoscope(cairo_t* cr) {
    // Both ear tubes end at the origin, where the lower tube begins; the small metal disc painted
    // later covers this joint.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 24, -40);
        cairo_curve_to(cr, s * 28, -12, s * 10, -2, 0, 0);
        tube(cr, kBlue, 5);
    }
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -2, 34, 18, 44, 24, 34);
    tube(cr, kBlue, 6);
    for (int s : {-1, 1}) {
        ellipse(cr, s * 24, -43, 5.5, 5.5);
        shape(cr, kMetal, 2);
    }
    ellipse(cr, 0, 0, 4, 4);
    shape(cr, kMetal, 1.5);
    ellipse(cr, 28, 24, 16, 16);
    shape(cr, kMetal, 3);
    ellipse(cr, 28, 24, 9, 9);
    shape(cr, kMetal.lighter(0.4), 2);
    shine(cr, 22, 17, 4, 3);
}

void syringe(cairo_t* cr) {
    cairo_rectangle(cr, -46, -3, 18, 6);
    shape(cr, kMetal, 2);
    roundRect(cr, -50, -14, 6, 28, 3);
    shape(cr, kMetal, 2);
    roundRect(cr, -33, -18, 5, 36, 2.5);
    shape(cr, kMetal, 2);
    roundRect(cr, -30, -12, 50, 24, 6);
    shape(cr, kGlass, 3, 0.95);
    roundRect(cr, -12, -8, 30, 16, 4);
    setColor(cr, kTeal.lighter(0.2));
    cairo_fill(cr);
    // The stopper spans -16 to -11 and sits over the liquid's left edge at -12, so no empty strip
    // shows between them.
    roundRect(cr, -16, -10, 5, 20, 2);
    shape(cr, kRubber, 1.5);
    for (int i = 0; i < 5; ++i)
        strokeLine(cr, -6 + i * 6, -12, -6 + i * 6, -6, kInk.lighter(0.4), 1.4);
    roundRect(cr, 20, -5, 8, 10, 2);
    shape(cr, kMetal, 2);
    strokeLine(cr, 28, 0, 48, 0, kMetal.darker(0.3), 2.5);
    shine(cr, -20, -6, 7, 2);
}

void cuff(cairo_t* cr) {
    // Both hoses come first. Their ends lie under the cuff on one side and under the bulb or the
    // dial on the other, so moving one of these parts means moving the hose's end too.
    cairo_move_to(cr, -8, 4);
    cairo_curve_to(cr, 6, 28, 18, 24, 26, 30);
    tube(cr, kRubber, 4);
    cairo_move_to(cr, -4, -14);
    cairo_curve_to(cr, 8, -30, 14, -30, 24, -30);
    tube(cr, kRubber, 4);
    roundRect(cr, -46, -26, 52, 40, 12);
    shape(cr, kBlue, 3);
    roundRect(cr, -40, -19, 40, 9, 4.5);
    setColor(cr, kBlue.lighter(0.35));
    cairo_fill(cr);
    ellipse(cr, 32, 36, 11, 14);
    shape(cr, kRubber, 2.5);
    shine(cr, 28, 30, 3, 4, 0.35);
    ellipse(cr, 30, -30, 17, 17);
    shape(cr, kWhite, 3);
    for (int i = 0; i < 8; ++i) {
        // Eight marks, 36 degrees apart, from 144 to 396 degrees clockwise from the right. That
        // leaves a gap of 108 degrees at the foot of the dial.
        double a = M_PI * (0.8 + i * 0.2);
        strokeLine(cr, 30 + std::cos(a) * 11, -30 + std::sin(a) * 11, 30 + std::cos(a) * 14,
                   -30 + std::sin(a) * 14, kInk.lighter(0.3), 1.6);
    }
    strokeLine(cr, 30, -30, 38, -38, kRed, 2.5);
    ellipse(cr, 30, -30, 2.5, 2.5);
    setColor(cr, kInk);
    cairo_fill(cr);
}

void drip(cairo_t* cr) {
    strokeLine(cr, 0, -50, 0, -44, kMetal.darker(0.3), 3);
    cairo_move_to(cr, 0, 34);
    cairo_curve_to(cr, 0, 48, 26, 40, 34, 50);
    tube(cr, kGlass.darker(0.05), 3);
    roundRect(cr, -24, -45, 48, 56, 14);
    shape(cr, kGlass, 3, 0.95);
    // The liquid begins at -22, which is where the drop on the label ends, so the drop stands on
    // bare glass above it.
    roundRect(cr, -19, -22, 38, 28, 10);
    setColor(cr, kBlue.lighter(0.45));
    cairo_fill(cr);
    // A drop on the label says "liquid".
    cairo_move_to(cr, 0, -38);
    cairo_curve_to(cr, 8, -28, 6, -22, 0, -22);
    cairo_curve_to(cr, -6, -22, -8, -28, 0, -38);
    setColor(cr, kBlue);
    cairo_fill(cr);
    roundRect(cr, -5, 11, 10, 7, 2);
    shape(cr, kMetal, 2);
    roundRect(cr, -8, 18, 16, 17, 5);
    shape(cr, kGlass, 2, 0.95);
    ellipse(cr, 0, 28, 3, 4);
    setColor(cr, kBlue);
    cairo_fill(cr);
    shine(cr, -13, -34, 3, 7);
}

void spoon(cairo_t* cr) {
    cairo_move_to(cr, -2, 4);
    cairo_line_to(cr, 44, -30);
    tube(cr, kMetal, 8);
    cairo_save(cr);
    // The handle climbs at about 36 degrees and -0.62 radians is nearly the same slope, so the
    // bowl lies in line with it. Change one and the other has to follow.
    turned(cr, -18, 16, -0.62);
    ellipse(cr, 0, 0, 28, 18);
    shape(cr, kMetal, 3);
    ellipse(cr, 0, 1, 21, 12);
    setColor(cr, rgb8(214, 70, 96));
    cairo_fill(cr);
    shine(cr, -8, -3, 6, 3);
    cairo_restore(cr);
}

void thorn(cairo_t* cr) {
    cairo_move_to(cr, -44, 32);
    cairo_curve_to(cr, -14, 14, 10, -2, 44, -30);
    tube(cr, kGreen.darker(0.15), 9);
    // Thorns along the twig, alternately above and below, the middle one the biggest.
    struct Spike {
        double x, y, side, size;
    };
    constexpr Spike kSpikes[] = {{-26, 19, -1, 14}, {0, 3, 1, 24}, {24, -14, -1, 16}};
    for (const Spike& s : kSpikes) {
        // (tx, ty) points along the twig with a length of about 1; (nx, ny) is square to it, and
        // `side` sends it below (1) or above (-1). The tip leans forward by 0.25 of the size. The
        // middle spike at (0, 3) with size 24 gets its base at (-6.6, 8.2) and (6.6, -2.2) and its
        // tip at (19.6, 18).
        double tx = 0.78, ty = -0.62, nx = -ty * s.side, ny = tx * s.side;
        cairo_move_to(cr, s.x - tx * s.size * 0.35, s.y - ty * s.size * 0.35);
        cairo_line_to(cr, s.x + nx * s.size + tx * s.size * 0.25,
                      s.y + ny * s.size + ty * s.size * 0.25);
        cairo_line_to(cr, s.x + tx * s.size * 0.35, s.y + ty * s.size * 0.35);
        cairo_close_path(cr);
        shape(cr, kBrown, 2);
    }
    cairo_save(cr);
    turned(cr, 40, -38, -0.9);
    ellipse(cr, 0, 0, 12, 6);
    shape(cr, kGreen, 2);
    cairo_restore(cr);
}

void ointment(cairo_t* cr) {
    cairo_move_to(cr, -40, -16);
    cairo_line_to(cr, 18, -12);
    cairo_line_to(cr, 28, -6);
    cairo_line_to(cr, 28, 6);
    cairo_line_to(cr, 18, 12);
    cairo_line_to(cr, -40, 16);
    cairo_close_path(cr);
    shape(cr, kWhite, 3);
    roundRect(cr, -46, -18, 9, 36, 2);
    shape(cr, kMetal, 2);
    for (int i = 0; i < 4; ++i)
        strokeLine(cr, -44, -12 + i * 8, -39, -12 + i * 8, kMetal.darker(0.3), 1.4);
    cairo_rectangle(cr, -22, -13, 26, 26);
    setColor(cr, kPink);
    cairo_fill(cr);
    strokeLine(cr, -9, -7, -9, 7, kWhite, 4);
    strokeLine(cr, -16, 0, -2, 0, kWhite, 4);
    roundRect(cr, 28, -8, 16, 16, 3);
    shape(cr, kPink, 2.5);
    shine(cr, -28, -9, 8, 2);
}

void ice(cairo_t* cr) {
    // Paints a cube whose front has its upper left corner at (x, y) and side `s`. The top and
    // right faces lean back by (dx, dy), for s = 42 about 16 to the right and 12.6 up. The front
    // is painted last so its outline lies over the shared edges.
    const auto cube = [cr](double x, double y, double s) {
        double dx = s * 0.38, dy = s * 0.3;
        Rgb edge = kBlue;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dx, y - dy);
        cairo_line_to(cr, x + s + dx, y - dy);
        cairo_line_to(cr, x + s, y);
        cairo_close_path(cr);
        setColor(cr, kWhite, 0.95);
        // fill_preserve keeps the path for the outline; a plain fill would drop it and the stroke
        // would find nothing. The line width set here serves the other two faces as well.
        cairo_fill_preserve(cr);
        setColor(cr, edge);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, x + s, y);
        cairo_line_to(cr, x + s + dx, y - dy);
        cairo_line_to(cr, x + s + dx, y + s - dy);
        cairo_line_to(cr, x + s, y + s);
        cairo_close_path(cr);
        setColor(cr, kGlass.darker(0.12), 0.95);
        cairo_fill_preserve(cr);
        setColor(cr, edge);
        cairo_stroke(cr);
        roundRect(cr, x, y, s, s, 3);
        setColor(cr, kGlass, 0.95);
        cairo_fill_preserve(cr);
        setColor(cr, edge);
        cairo_stroke(cr);
        strokeLine(cr, x + s * 0.18, y + s * 0.22, x + s * 0.45, y + s * 0.2, kWhite, 3.5);
    };
    cube(-44, -8, 42);
    cube(-2, 8, 36);
    star(cr, 30, -30, 10, 3, 4);
    setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    setColor(cr, kBlue);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void xray(cairo_t* cr) {
    roundRect(cr, -38, -46, 76, 92, 8);
    shape(cr, kFilm, 3);
    roundRect(cr, -32, -40, 64, 80, 5);
    setColor(cr, kFilm.lighter(0.15));
    cairo_fill(cr);
    bone(cr, -14, -26, 14, 26, 9, kBone);
    // The break: a jagged gap across the middle.
    cairo_move_to(cr, -9, -4);
    cairo_line_to(cr, -3, 2);
    cairo_line_to(cr, 1, -3);
    cairo_line_to(cr, 9, 4);
    // The same colour as the film behind the bone, so the stroke reads as a gap and not as a line
    // on top. If the film's tint changes, this has to change with it.
    setColor(cr, kFilm.lighter(0.15));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, -10, -52, 20, 10, 3);
    shape(cr, kMetal, 2);
}

void plaster(cairo_t* cr) {
    roll(cr, kWhite);
}

void roll(cairo_t* cr, Rgb band) {
    Rgb edge = band.mix(kMetal, 0.5);
    // The loose end goes first and shares its lower edge with the roll: 16 + 16 = 32 here and -2 +
    // 34 = 32 for the disc, so both rest on one line.
    roundRect(cr, -8, 16, 56, 16, 3);
    shape(cr, band, 3);
    for (int i = 0; i < 5; ++i) strokeLine(cr, 6 + i * 9, 20, 6 + i * 9, 28, edge, 2);
    ellipse(cr, -10, -2, 34, 34);
    shape(cr, band, 3);
    for (double r : {26.0, 18.0}) {
        ellipse(cr, -10, -2, r, r);
        setColor(cr, edge);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    ellipse(cr, -10, -2, 9, 9);
    shape(cr, kCream.darker(0.1), 2);
    shine(cr, -22, -18, 7, 4, 0.8);
}

void heartbeat(cairo_t* cr) {
    heart(cr, 0, 4, 92, 92);
    shape(cr, kRed, 3.5);
    cairo_move_to(cr, -34, 2);
    // The first entry has decimals so that the list becomes pairs of double. The trace runs level
    // to x = -12, peaks at y = -14, dips to 16 and is level again from x = 11.
    for (auto [x, y] : {std::pair{-12.0, 2.0}, {-5, -14}, {4, 16}, {11, 2}, {34, 2}})
        cairo_line_to(cr, x, y);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    shine(cr, -22, -20, 9, 6);
}

void bottle(cairo_t* cr, Rgb medicine) {
    // Cap, neck and body each overlap the part before by 2, so no gaps show at the joints.
    // `medicine` colours the filling alone.
    roundRect(cr, -12, -48, 24, 14, 4);
    shape(cr, kRed, 3);
    roundRect(cr, -9, -36, 18, 10, 2);
    shape(cr, kGlass, 2.5);
    roundRect(cr, -26, -28, 52, 74, 14);
    shape(cr, kGlass, 3, 0.95);
    roundRect(cr, -21, -6, 42, 47, 10);
    setColor(cr, medicine);
    cairo_fill(cr);
    roundRect(cr, -18, 2, 36, 22, 4);
    shape(cr, kWhite, 2);
    strokeLine(cr, 0, 7, 0, 19, kRed, 4);
    strokeLine(cr, -6, 13, 6, 13, kRed, 4);
    shine(cr, -15, -16, 4, 8);
}

void tweezers(cairo_t* cr) {
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 0, -44);
        cairo_curve_to(cr, s * 14, -20, s * 12, 20, s * 3, 44);
        tube(cr, kMetal, 7);
    }
    ellipse(cr, 0, -44, 6, 6);
    shape(cr, kMetal, 2);
    for (int s : {-1, 1}) {
        roundRect(cr, s * 12 - 4, -18, 8, 22, 4);
        setColor(cr, kPink);
        cairo_fill(cr);
    }
}

void magnifier(cairo_t* cr) {
    // The handle begins about 34 from the lens centre, under the ring, which covers 28 to 36.
    // Starting it nearer would let it show through the glass at 0.7 opacity.
    cairo_move_to(cr, 14, 14);
    cairo_line_to(cr, 42, 42);
    tube(cr, kBrown, 12);
    ellipse(cr, -10, -10, 32, 32);
    setColor(cr, kGlass, 0.7);
    cairo_fill_preserve(cr);
    tube(cr, kPurple, 8);
    shine(cr, -20, -20, 9, 6, 0.8);
}

void eyeDrops(cairo_t* cr) {
    cairo_move_to(cr, 0, -48);
    cairo_line_to(cr, 0, -40);
    tube(cr, kGlass.darker(0.1), 6);
    roundRect(cr, -14, -40, 28, 22, 8);
    shape(cr, kTeal, 3);
    roundRect(cr, -22, -20, 44, 66, 12);
    shape(cr, kWhite, 3);
    roundRect(cr, -16, 0, 32, 26, 4);
    setColor(cr, kTeal.lighter(0.5));
    cairo_fill(cr);
    // An eye on the label.
    cairo_move_to(cr, -11, 13);
    cairo_curve_to(cr, -4, 4, 4, 4, 11, 13);
    cairo_curve_to(cr, 4, 22, -4, 22, -11, 13);
    shape(cr, kWhite, 1.5);
    ellipse(cr, 0, 13, 4, 4);
    setColor(cr, kBlue);
    cairo_fill(cr);
    shine(cr, -13, -10, 3, 6);
}

void lensCase(cairo_t* cr) {
    roundRect(cr, -46, -6, 92, 16, 8);
    shape(cr, kMetal, 3);
    constexpr Rgb kLids[] = {kBlue, kGreen};
    for (int s : {-1, 1}) {
        ellipse(cr, s * 24, 0, 22, 22);
        // The comparison serves as the index: the left lid (s = -1) takes entry 0, blue, and the
        // right one entry 1, green.
        shape(cr, kLids[s > 0], 3);
        ellipse(cr, s * 24, 0, 13, 13);
        setColor(cr, kGlass, 0.9);
        cairo_fill(cr);
        shine(cr, s * 24 - 6, -8, 5, 3);
    }
}

void eyeChart(cairo_t* cr) {
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 18, 30);
        cairo_line_to(cr, s * 28, 50);
        tube(cr, kBrown, 5);
    }
    roundRect(cr, -34, -48, 68, 82, 6);
    shape(cr, kWhite, 3);
    // The baselines move closer together as the letters shrink from 28 to 8; the last one, at 28,
    // stays within the sheet, which ends at 34.
    letters(cr, "E", 0, -18, 28);
    letters(cr, "F P", 0, 2, 17);
    letters(cr, "T O Z", 0, 17, 12);
    letters(cr, "L P E D", 0, 28, 8);
}

void glasses(cairo_t* cr) {
    cairo_move_to(cr, -40, -6);
    cairo_line_to(cr, -48, -14);
    tube(cr, kPurple, 4);
    cairo_move_to(cr, 40, -6);
    cairo_line_to(cr, 48, -14);
    tube(cr, kPurple, 4);
    // Without a new sub path cairo_arc would first draw a line from any current point to its
    // start. With y downwards, 1.15 pi to 1.85 pi is the upper part of the circle, so the bridge
    // arches up. Its ends, about 6 either side of the middle, lie under the lens rims.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 2, 7, M_PI * 1.15, M_PI * 1.85);
    tube(cr, kPurple, 4);
    for (int s : {-1, 1}) {
        ellipse(cr, s * 22, 2, 17, 16);
        setColor(cr, kGlass, 0.85);
        cairo_fill_preserve(cr);
        tube(cr, kPurple, 5);
        shine(cr, s * 22 - 6, -4, 5, 3);
    }
}

void bandAid(cairo_t* cr) {
    roundRect(cr, -46, -16, 92, 32, 16);
    shape(cr, rgb8(242, 196, 150), 3);
    roundRect(cr, -14, -12, 28, 24, 4);
    setColor(cr, kCream);
    cairo_fill(cr);
    for (int s : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column at 26 or 34 and i / 2 the row at -5 or 5, a two by two block
            // on each side of the pad. For s = -1 and i = 3 the hole is at (-34, 5).
            ellipse(cr, s * (26 + (i % 2) * 8), -5 + (i / 2) * 10, 1.6, 1.6);
            setColor(cr, rgb8(200, 150, 110));
            cairo_fill(cr);
        }
}

void bricks(cairo_t* cr) {
    constexpr Rgb kRows[] = {kRed, kOrange, kYellow};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            roundRect(cr, -46 + col * 23 + (row % 2) * 4 - 2, -44 + row * 14, 20, 11, 3);
            shape(cr, kRows[row], 2);
        }
    // Three fading puffs trail the ball up to the left. The first is at (4, 11) with radius 2.9
    // and opacity 0.6, the third at (-8, -3) with 1.7 and 0.2; a fourth would have no opacity
    // left.
    for (int i = 1; i <= 3; ++i) {
        ellipse(cr, 10 - i * 6, 18 - i * 7, 3.5 - i * 0.6, 3.5 - i * 0.6);
        setColor(cr, kWhite, 0.8 - i * 0.2);
        cairo_fill(cr);
    }
    ellipse(cr, 12, 20, 8, 8);
    shape(cr, kWhite, 2.5);
    roundRect(cr, -20, 34, 44, 11, 5.5);
    shape(cr, kBlue, 2.5);
}

void cards(cairo_t* cr) {
    card(cr, -18, 4, -0.35, 0);
    card(cr, 0, -2, 0, 1);
    card(cr, 18, 4, 0.35, 2);
}

void fish(cairo_t* cr) {
    // The first tuple fixes the element type; whole numbers there would turn the radii 3.5 and 2.5
    // into integers.
    for (auto [x, y, r] : {std::tuple{-34.0, -36.0, 5.0}, {-24, -46, 3.5}, {-40, -46, 2.5}}) {
        ellipse(cr, x, y, r, r);
        setColor(cr, kBlue.lighter(0.3));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 20, 0);
    cairo_line_to(cr, 46, -20);
    cairo_curve_to(cr, 40, -6, 40, 6, 46, 20);
    cairo_close_path(cr);
    shape(cr, kOrange.darker(0.08), 3);
    cairo_move_to(cr, -14, -18);
    cairo_curve_to(cr, -6, -34, 12, -30, 14, -14);
    shape(cr, kOrange.darker(0.08), 3);
    ellipse(cr, -6, 0, 32, 22);
    shape(cr, kOrange, 3);
    for (double x : {0.0, 10.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x - 12, 0, 18, -0.5, 0.5);
        setColor(cr, kYellow);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    ellipse(cr, -24, -5, 6, 6);
    shape(cr, kWhite, 1.5);
    ellipse(cr, -25, -5, 3, 3);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -30, 6, 5, 0.2, M_PI * 0.8);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void flyingFruit(cairo_t* cr) {
    for (int s : {-1, 1}) {
        cairo_save(cr);
        turned(cr, s * 30, -10, s * -0.5);
        ellipse(cr, 0, 0, 20, 11);
        shape(cr, kWhite, 2.5);
        strokeLine(cr, -s * 10, 2, s * 12, 0, kBlue.lighter(0.4), 1.5);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, 6);
    // apple is built for a full icon, so it is shrunk to three quarters here; its outlines get
    // thinner too, as cairo scales line widths with the rest.
    cairo_scale(cr, 0.75, 0.75);
    apple(cr);
    cairo_restore(cr);
}

void teddy(cairo_t* cr) {
    for (int s : {-1, 1}) {
        ellipse(cr, s * 27, -26, 13, 13);
        shape(cr, kWood, 3);
        ellipse(cr, s * 27, -26, 6.5, 6.5);
        setColor(cr, kCream.darker(0.08));
        cairo_fill(cr);
    }
    ellipse(cr, 0, 4, 36, 32);
    shape(cr, kWood, 3);
    ellipse(cr, 0, 16, 15, 11);
    shape(cr, kCream.darker(0.05), 2);
    ellipse(cr, 0, 11, 5, 3.5);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    // No colour is set for the mouth: it is stroked with the ink chosen for the nose, which a fill
    // leaves in place.
    cairo_arc(cr, 0, 15, 5, 0.3, M_PI - 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int s : {-1, 1}) {
        ellipse(cr, s * 13, -5, 3.5, 4.5);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
    shine(cr, -16, -16, 7, 4, 0.35);
}

void platforms(cairo_t* cr) {
    struct Step {
        double x, y;
        Rgb color;
    };
    constexpr Step kSteps[] = {{-46, 32, kGreen}, {-12, 8, kBlue}, {16, -18, kPink}};
    for (const Step& s : kSteps) {
        roundRect(cr, s.x, s.y, 32, 10, 5);
        shape(cr, s.color, 2.5);
    }
    // 3 on, 4 off for the path of the jump. The dash is part of the context's state, so it has to
    // be switched off again below, or the jumper's outlines and later icons would come out dashed.
    double dash[] = {3, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, -30, 26);
    cairo_curve_to(cr, -26, -6, -8, -14, 2, -2);
    setColor(cr, kInk.lighter(0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The jumper, springing for the next step.
    roundRect(cr, -2, -16, 14, 16, 5);
    shape(cr, kWhite, 2);
    ellipse(cr, 5, -24, 8, 8);
    shape(cr, kSkin, 2);
    strokeLine(cr, 1, 0, -2, 6, kInk, 3);
    strokeLine(cr, 9, 0, 12, 6, kInk, 3);
}

void toolbox(cairo_t* cr) {
    // A wrench and a screwdriver stand out of the open box.
    cairo_move_to(cr, -18, 0);
    cairo_line_to(cr, -28, -36);
    tube(cr, kMetal, 7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -30, -42, 8, M_PI * 0.75, M_PI * 2.25);
    tube(cr, kMetal, 6);
    cairo_move_to(cr, 14, -4);
    cairo_line_to(cr, 20, -30);
    tube(cr, kMetal, 4);
    cairo_save(cr);
    turned(cr, 22, -38, 0.22);
    roundRect(cr, -6, -10, 12, 20, 4);
    shape(cr, kYellow, 2.5);
    cairo_restore(cr);
    cairo_move_to(cr, -14, -10);
    cairo_curve_to(cr, -14, -24, 14, -24, 14, -10);
    tube(cr, kRed.darker(0.15), 5);
    // The body and then the lid cover the lower ends of both tools and of the handle, so those
    // must be painted before.
    roundRect(cr, -44, -6, 88, 46, 8);
    shape(cr, kRed, 3);
    roundRect(cr, -46, -12, 92, 12, 5);
    shape(cr, kRed.darker(0.08), 3);
    roundRect(cr, -7, -4, 14, 9, 2);
    shape(cr, kMetal, 2);
    shine(cr, -30, 6, 8, 3, 0.35);
}

void jellies(cairo_t* cr) {
    // The green one comes last and its foot overlaps the tops of the pink ones, which end at y =
    // 6, so it appears to sit on both.
    jelly(cr, -30, 36, 34, 30, kPink);
    jelly(cr, 30, 36, 34, 30, kPink);
    jelly(cr, 0, 8, 36, 32, kGreen);
    star(cr, 0, -34, 9, 3.5);
    shape(cr, kYellow, 2);
}

// Also drawn inside a scaled context by flyingFruit, so it has to leave the transform as it found
// it.
void apple(cairo_t* cr) {
    cairo_move_to(cr, 0, -24);
    cairo_curve_to(cr, 4, -32, 2, -40, 6, -44);
    tube(cr, kBrown, 4);
    cairo_save(cr);
    turned(cr, 16, -36, -0.5);
    ellipse(cr, 0, 0, 13, 6);
    shape(cr, kGreen.darker(0.12), 2);
    cairo_restore(cr);
    // The outline starts and ends in the dent at the top, and each point has its mirror image
    // about x = 0; move them in pairs to keep the halves alike.
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 20, -34, 46, -22, 40, 6);
    cairo_curve_to(cr, 36, 34, 14, 44, 0, 36);
    cairo_curve_to(cr, -14, 44, -36, 34, -40, 6);
    cairo_curve_to(cr, -46, -22, -20, -34, 0, -22);
    cairo_close_path(cr);
    shape(cr, kGreen, 3.5);
    shine(cr, -20, -8, 7, 11);
}

void banana(cairo_t* cr) {
    cairo_move_to(cr, -44, -16);
    // Two curves between the same tips: the lower goes out along the outside, the upper comes back
    // along the inside, and the space between them is the fruit.
    cairo_curve_to(cr, -34, 30, 30, 36, 44, -8);
    cairo_curve_to(cr, 30, 12, -22, 10, -44, -16);
    cairo_close_path(cr);
    shape(cr, kYellow, 3.5);
    cairo_move_to(cr, -36, -6);
    cairo_curve_to(cr, -20, 16, 16, 20, 36, 2);
    setColor(cr, kYellow.darker(0.15));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 42, -8);
    cairo_line_to(cr, 48, -18);
    tube(cr, kBrown, 4);
    ellipse(cr, -44, -16, 3, 3);
    setColor(cr, kBrown);
    cairo_fill(cr);
}

void chocolate(cairo_t* cr) {
    roundRect(cr, -28, -44, 56, 60, 6);
    shape(cr, kBrown, 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            roundRect(cr, -22 + col * 23, -38 + row * 17, 21, 14, 3);
            shape(cr, kBrown.lighter(0.12), 1.5);
        }
    cairo_move_to(cr, -30, 6);
    // The torn edge of the wrapper: seven points 10 apart, even ones at 6 and odd ones at 0. It
    // lies above the bar's foot at 16, so the bar seems to stick out of it.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, -30 + i * 10, i % 2 ? 0 : 6);
    cairo_line_to(cr, 30, 44);
    cairo_line_to(cr, -30, 44);
    cairo_close_path(cr);
    shape(cr, kRed, 3);
    cairo_rectangle(cr, -30, 20, 60, 8);
    setColor(cr, kYellow);
    cairo_fill(cr);
}

void bread(cairo_t* cr) {
    cairo_move_to(cr, -40, 30);
    cairo_line_to(cr, -40, -2);
    // The crown is two mirrored curves meeting at (0, -31), a little lower than the humps on
    // either side, which gives the loaf its dip.
    cairo_curve_to(cr, -46, -32, -20, -38, 0, -31);
    cairo_curve_to(cr, 20, -38, 46, -32, 40, -2);
    cairo_line_to(cr, 40, 30);
    cairo_close_path(cr);
    shape(cr, rgb8(226, 168, 96), 3.5);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 18 - 7, -14);
        cairo_curve_to(cr, i * 18 - 2, -22, i * 18 + 4, -22, i * 18 + 8, -18);
        setColor(cr, rgb8(250, 214, 150));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    shine(cr, -24, -20, 7, 4, 0.35);
}

}  // namespace assetgen::icon
