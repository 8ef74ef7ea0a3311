// The examinations' tools, patients' close-ups and injuries, drawn where the game expects
// their working points (a bulb at the mouth, tips on a thorn, a window over the eye).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Icons.h"
#include "PictureKit.h"
#include "Pictures.h"
#include "Style.h"

namespace assetgen {

// Paints the examination pictures with cairo, picking a painter by the picture's name. The table
// in examRules pairs a test on the name with a painter, which receives a Ctx holding the cairo
// context, the canvas size and a colour. Painters work back to front, so swapping two shapes
// changes what covers what, and colour, line width and fill rule stay on the context from one
// shape to the next. Sizes are largely fractions of the canvas, while points that must meet
// something in the game are fixed pixel offsets. plasterColor stands outside the inner namespaces,
// so code elsewhere can give a plaster the same colour as the cast drawn here.
Rgb plasterColor(int n) {
    // The shift by 3 gives plaster 1 series colour 4, whereas lens() gives lens 1 colour 0, so a
    // plaster and a lens of the same number sit four colours apart.
    return pictures::seriesColor(n + 3).lighter(0.3);
}

namespace pictures {

namespace {

// Thermometer from its bulb at (bx, by) to its far end at (ex, ey).
void thermometerShape(cairo_t* cr, double bx, double by, double ex, double ey, double r) {
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ex, ey);
    setColor(cr, rgb8(120, 120, 130));
    cairo_set_line_width(cr, r * 2 + 3);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the same line has to be built again for the next layer.
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ex, ey);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, r * 2);
    cairo_stroke(cr);
    cairo_move_to(cr, bx, by);
    // The red column stops 55% of the way to the far end. The bulb, 1.4 r in radius, goes on last
    // to hide the column's blunt start.
    cairo_line_to(cr, bx + (ex - bx) * 0.55, by + (ey - by) * 0.55);
    setColor(cr, rgb8(220, 30, 30));
    cairo_set_line_width(cr, r * 0.7);
    cairo_stroke(cr);
    ellipse(cr, bx, by, r * 1.4, r * 1.4);
    fillStroke(cr, rgb8(220, 30, 30), 1.5);
}

void thermometer(Ctx& x) {  // the moving one: bulb at the lower-left end, where the mouth is
    // With r = 8 the bulb's radius is 11.2, so a centre 12 from the left edge just keeps the bulb
    // and its outline on the canvas on that side.
    thermometerShape(x.cr(), 12, x.h - 10, x.w - 10, 10, 8);
    x.tag(x.w * 0.35, x.h * 0.55, x.w * 0.6, x.h * 0.3);
}

// Syringe along the y axis: needle up or down.
void syringe(Ctx& x, bool needleUp) {
    auto* cr = x.cr();
    // The needle is 0.22 h long either way up. For h = 200 it is 44 and the barrel 142: needle
    // down puts the barrel at 4 to 146 and the needle at 146 to 190, needle up puts the needle at
    // 0 to 44 and the barrel at 44 to 186.
    double bw = x.w * 0.6, needle = x.h * 0.22, top = needleUp ? needle : 4;
    double bh = x.h - needle - 14;
    roundRect(cr, (x.w - bw) / 2, top, bw, bh, bw * 0.2);
    setColor(cr, rgb8(220, 240, 255), 0.55);
    // The preserve form keeps the rounded rectangle as the current path, so the stroke below can
    // outline it. A plain cairo_fill would leave nothing to stroke. Filling and stroking apart
    // lets the glass be translucent and its edge solid.
    cairo_fill_preserve(cr);
    setColor(cr, rgb8(90, 110, 140));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Five marks divide the barrel into sixths. They start at its left wall and run 30% of the way
    // across.
    for (int i = 1; i < 6; ++i) {
        double y = top + bh * i / 6.0;
        strokeLine(cr, (x.w - bw) / 2, y, (x.w - bw) / 2 + bw * 0.3, y, rgb8(90, 110, 140), 1.5);
    }
    double ny0 = needleUp ? 0 : top + bh, ny1 = needleUp ? top : x.h - 10;
    strokeLine(cr, x.w / 2, ny0, x.w / 2, ny1, rgb8(150, 150, 160), 3);
    x.tag(0, top + bh * 0.35, x.w, bh * 0.2);
}

void syringeSideways(Ctx& x) {  // needle to the right, barrel full of medicine
    auto* cr = x.cr();
    // The barrel spans 0.16 w to 0.76 w. The plunger rod ends at the first figure and the needle
    // starts at the second, so all three must change together.
    double bh = x.h * 0.55, y = (x.h - bh) / 2;
    strokeLine(cr, 4, x.h / 2, x.w * 0.16, x.h / 2, rgb8(90, 110, 140), 6);
    strokeLine(cr, 6, x.h * 0.2, 6, x.h * 0.8, rgb8(90, 110, 140), 6);
    roundRect(cr, x.w * 0.16, y, x.w * 0.6, bh, bh * 0.25);
    fillStroke(cr, rgb8(240, 200, 60), 2.5);
    strokeLine(cr, x.w * 0.76, x.h / 2, x.w - 3, x.h / 2, rgb8(150, 150, 160), 3);
    x.tag(x.w * 0.18, y, x.w * 0.56, bh);
}

// The rod runs the full height with a wide thumb rest at one end and a narrower dark stopper at
// the other. restOnTop has to agree with syringe(): the table pairs the needle-down syringe with
// true and the needle-up one with false, keeping the stopper on the needle's side.
void plunger(Ctx& x, bool restOnTop) {
    auto* cr = x.cr();
    cairo_rectangle(cr, x.w * 0.42, 0, x.w * 0.16, x.h);
    fillStroke(cr, rgb8(200, 200, 210), 1.5);
    double ry = restOnTop ? 2 : x.h - 14;
    roundRect(cr, 2, ry, x.w - 4, 12, 5);
    fillStroke(cr, rgb8(120, 130, 150), 1.5);
    double py = restOnTop ? x.h - 14 : 2;
    roundRect(cr, x.w * 0.25, py, x.w * 0.5, 12, 3);
    fillStroke(cr, rgb8(60, 60, 70), 1);
    x.noTag();
}

// Two layers of one instrument: the opaque back with its scale and bulb, or the translucent glass
// alone. Both use the same outline rectangle, so the glass fits over the back when their canvases
// are the same size.
void meter(Ctx& x, bool glassOnly) {
    auto* cr = x.cr();
    if (!glassOnly) {
        roundRect(cr, 2, 2, x.w - 4, x.h - 4, x.w * 0.4);
        fillStroke(cr, rgb8(240, 240, 250), 3);
        for (int i = 0; i <= 10; ++i) {
            // The scale runs from h - 51 at i = 0 up to 39 at i = 10, whatever the height. For h =
            // 290 the marks are 20 apart, from 239 to 39.
            double y = x.h - 51 - i * (x.h - 90) / 10.0;  // graduations over the mercury's run
            // i % 5 is zero for marks 0, 5 and 10, which get the longer line.
            strokeLine(cr, x.w * 0.62, y, x.w * (i % 5 ? 0.75 : 0.85), y, rgb8(80, 80, 90), 2);
        }
        ellipse(cr, x.w / 2, x.h - 22, x.w * 0.3, x.w * 0.3);
        fillStroke(cr, rgb8(220, 30, 30), 2);
        x.tag(0, 8, x.w, 16);
    } else {
        roundRect(cr, 2, 2, x.w - 4, x.h - 4, x.w * 0.4);
        setColor(cr, rgb8(200, 230, 255), 0.25);
        cairo_fill_preserve(cr);
        setColor(cr, rgb8(90, 110, 140), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        strokeLine(cr, x.w * 0.3, 20, x.w * 0.3, x.h - 60, kWhite, 5);
        x.tag(0, x.h - 18, x.w, 14);
    }
}

void arrowRight(Ctx& x) {
    auto* cr = x.cr();
    // The shaft fills the middle 40% of the height, and the head starts at 0.55 w and takes the
    // full height. The colour comes from the Ctx, not from a constant.
    cairo_move_to(cr, 2, x.h * 0.3);
    cairo_line_to(cr, x.w * 0.55, x.h * 0.3);
    cairo_line_to(cr, x.w * 0.55, 2);
    cairo_line_to(cr, x.w - 2, x.h / 2);
    cairo_line_to(cr, x.w * 0.55, x.h - 2);
    cairo_line_to(cr, x.w * 0.55, x.h * 0.7);
    cairo_line_to(cr, 2, x.h * 0.7);
    cairo_close_path(cr);
    fillStroke(cr, x.col, 1.5);
    x.noTag();
}

void heartGauge(Ctx& x, bool fill) {
    auto* cr = x.cr();
    // Both variants trace this one heart, so the red filling lies exactly within the outlined one
    // on an equal canvas. Only the painting below differs.
    heart(cr, x.w / 2, x.h * 0.52, x.w * 0.95, x.h * 0.9);
    if (fill) {
        fillStroke(cr, rgb8(230, 30, 50), 0, 0.9);
    } else {
        setColor(cr, rgb8(255, 220, 225), 0.5);
        cairo_fill_preserve(cr);
        setColor(cr, rgb8(200, 20, 40));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    x.tag(x.w * 0.15, x.h * 0.35, x.w * 0.7, x.h * 0.16);
}

// The stethoscope: ear pieces at the centre, tube down to the chest piece at (+136, -40)
// design units from the centre, where the game's chest-piece hit box follows it.
void stethoscope(Ctx& x) {
    auto* cr = x.cr();
    double cx = x.w / 2, cy = x.h / 2;
    // The design's -40 becomes +40 here because cairo's y grows downward. Moving this point parts
    // the drawn chest piece from the hit box.
    double chestX = cx + 136, chestY = cy + 40, r = 20;
    cairo_move_to(cr, cx - 30, cy - 40);
    cairo_curve_to(cr, cx - 30, cy + 10, cx + 30, cy + 10, cx + 30, cy - 40);
    setColor(cr, rgb8(60, 60, 70));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The curve between the ear pieces is lowest at cy - 2.5, so starting the tube at cy - 3 joins
    // the two without a gap. The stroke reuses the colour and width set for that curve.
    cairo_move_to(cr, cx, cy - 3);
    cairo_curve_to(cr, cx, cy + 70, chestX - 60, chestY + 10, chestX, chestY);
    cairo_stroke(cr);
    for (int s : {-1, 1}) {
        ellipse(cr, cx + s * 30, cy - 44, 6, 6);
        fillStroke(cr, rgb8(90, 90, 100), 1);
    }
    ellipse(cr, chestX, chestY, r, r);
    fillStroke(cr, rgb8(190, 190, 200), 3);
    x.tag(x.w * 0.05, 4, x.w * 0.9, 18);
}

void bottle(Ctx& x, Rgb liquidColor, double level) {
    auto* cr = x.cr();
    double neckW = x.w * 0.34;
    cairo_rectangle(cr, (x.w - neckW) / 2, 3, neckW, x.h * 0.16);
    fillStroke(cr, rgb8(200, 200, 210), 2);
    roundRect(cr, 4, x.h * 0.16, x.w - 8, x.h * 0.82, x.w * 0.2);
    setColor(cr, rgb8(230, 245, 255), 0.6);
    cairo_fill_preserve(cr);
    setColor(cr, rgb8(90, 110, 140));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (level > 0) {
        // The liquid's bottom stays at 0.96 h and only its top moves: level 1 puts it at 0.16 h,
        // level 0.9 at 0.24 h and level 0.5 at 0.56 h. Level 0 would give a shape of no height,
        // hence the test above.
        double top = x.h * 0.16 + x.h * 0.8 * (1 - level);
        roundRect(cr, 8, top, x.w - 16, x.h * 0.96 - top, x.w * 0.15);
        setColor(cr, liquidColor, 0.85);
        cairo_fill(cr);
    }
    x.tag(2, x.h * 0.5, x.w - 4, x.h * 0.14);
}

void spoon(Ctx& x) {  // bowl centred 29 left of the centre, where the dose rides
    auto* cr = x.cr();
    // The 29 is a fixed offset that does not scale with the canvas, because the dose is placed by
    // the same distance.
    double bx = x.w / 2 - 29, by = x.h / 2 + 3;
    // The handle starts 10 right of the bowl's centre, well inside its radius of 25, and is drawn
    // first so that the bowl covers the joint.
    cairo_move_to(cr, bx + 10, by);
    cairo_line_to(cr, x.w - 8, by - 4);
    style::tube(cr, style::kMetal, 8);
    ellipse(cr, bx, by, 25, x.h * 0.38);
    fillStroke(cr, style::kMetal, 2.5);
    style::shine(cr, bx - 8, by - x.h * 0.14, 8, 3);
    x.tag(x.w * 0.5, by - 14, x.w * 0.48, 12);
}

void gauge(Ctx& x) {  // dial with a number window at (w/2.7, h/2.7) from the lower-left
    auto* cr = x.cr();
    disc(x, rgb8(240, 240, 245));
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The ticks are 30 degrees apart and lie between 0.36 and 0.44 of the canvas size from the
        // centre.
        strokeLine(cr, x.w / 2 + std::cos(a) * x.w * 0.36, x.h / 2 + std::sin(a) * x.h * 0.36,
                   x.w / 2 + std::cos(a) * x.w * 0.44, x.h / 2 + std::sin(a) * x.h * 0.44, kDark,
                   3);
    }
    // Subtracting half of 80 and of 60 centres the window on its point, and h minus the distance
    // turns a height from the bottom into cairo's y. On a 270 x 270 canvas the centre is (100,
    // 170) and the window covers 60 to 140 by 140 to 200.
    roundRect(cr, x.w / 2.7 - 40, x.h - x.h / 2.7 - 30, 80, 60, 8);
    fillStroke(cr, rgb8(220, 240, 220), 2);
    strokeLine(cr, x.w / 2, x.h / 2, x.w * 0.75, x.h * 0.3, rgb8(220, 30, 30), 4);
    x.tag(x.w * 0.2, x.h * 0.12, x.w * 0.6, 16);
}

void dripTube(Ctx& x) {
    auto* cr = x.cr();
    cairo_move_to(cr, 20, 6);
    cairo_curve_to(cr, 10, x.h * 0.5, x.w * 0.6, x.h * 0.5, x.w - 20, x.h - 12);
    setColor(cr, rgb8(180, 210, 240), 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The drip chamber goes on after the tube and is slightly translucent, so the tube still shows
    // running through it.
    roundRect(cr, 8, x.h * 0.12, 26, 50, 8);
    fillStroke(cr, rgb8(220, 240, 255), 2, 0.8);
    x.tag(x.w * 0.3, x.h * 0.45, x.w * 0.6, 16);
}

// Tweezers with their tips at (tipX, tipY) in picture pixels.
void tweezers(Ctx& x, double tipX, double tipY) {
    auto* cr = x.cr();
    double bx = x.w * 0.18, by = x.h - 10;
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, bx, by);
        // The two arms end 12 apart, 4 below the tip and drawn back towards the hinge by 5% of the
        // run. With w = 200 and tipX = 170 the hinge is at 36, the pull is 6.7 and the arms end at
        // 157.3 and 169.3.
        cairo_line_to(cr, tipX + s * 6 - (tipX - bx) * 0.05, tipY + 4);
        setColor(cr, rgb8(150, 150, 165));
        // The minimum of 4 takes over on pictures narrower than about 57 pixels, where 7% of the
        // width would make the arms too thin to read.
        cairo_set_line_width(cr, std::max(4.0, x.w * 0.07));
        cairo_stroke(cr);
    }
    ellipse(cr, bx, by, 7, 7);
    fillStroke(cr, rgb8(110, 110, 125), 1);
    x.tag(0, x.h * 0.45, x.w, 14);
}

void thorn(Ctx& x) {
    auto* cr = x.cr();
    // The sharp end is at the top centre, with the broad base along the bottom edge.
    cairo_move_to(cr, x.w * 0.5, 2);
    cairo_line_to(cr, x.w * 0.75, x.h - 2);
    cairo_line_to(cr, x.w * 0.25, x.h - 2);
    cairo_close_path(cr);
    fillStroke(cr, rgb8(110, 70, 30), 1.5);
    x.tag(0, x.h * 0.7, x.w, x.h * 0.2);
}

void bruise(Ctx& x, Rgb c, double alpha = 0.85) {
    auto* cr = x.cr();
    auto* g =
        cairo_pattern_create_radial(x.w / 2, x.h / 2, 1, x.w / 2, x.h / 2, std::min(x.w, x.h) / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    ellipse(cr, x.w / 2, x.h / 2, x.w / 2, x.h / 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this one has to be released here
    // or it would leak.
    cairo_pattern_destroy(g);
}

void ring(Ctx& x, double fraction) {
    auto* cr = x.cr();
    double r = (std::min(x.w, x.h) / 2 - 4) * fraction;
    ellipse(cr, x.w / 2, x.h / 2, r, r);
    setColor(cr, x.col);
    cairo_set_line_width(cr, std::max(3.0, r * 0.14));
    cairo_stroke(cr);
    x.tag(0, x.h * 0.44, x.w, x.h * 0.12);
}

void cotton(Ctx& x, Rgb c) {
    auto* cr = x.cr();
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        // The six lobes gather in one path and are filled together. They overlap, so this relies
        // on cairo's winding fill rule; under even-odd the overlaps would turn into holes.
        ellipse(cr, x.w / 2 + std::cos(a) * x.w * 0.2, x.h / 2 + std::sin(a) * x.h * 0.18,
                x.w * 0.22, x.h * 0.24);
    }
    fillStroke(cr, c, 1.5);
}

void bandAid(Ctx& x) {
    auto* cr = x.cr();
    // A corner radius of 0.35 h is half the strip's height of 0.7 h, which makes the ends full
    // half circles.
    roundRect(cr, 3, x.h * 0.15, x.w - 6, x.h * 0.7, x.h * 0.35);
    fillStroke(cr, rgb8(240, 190, 150), 2);
    roundRect(cr, x.w * 0.35, x.h * 0.22, x.w * 0.3, x.h * 0.56, 6);
    setColor(cr, rgb8(255, 240, 230));
    cairo_fill(cr);
    x.tag(x.w * 0.36, x.h * 0.35, x.w * 0.28, x.h * 0.3);
}

void arm(Ctx& x) {  // the close-up arm, lying across, the hand at the right
    auto* cr = x.cr();
    // The hand is measured in heights from the right edge, so a wider canvas lengthens the forearm
    // without stretching the hand.
    double wrist = x.w - x.h * 0.42, palmX = x.w - x.h * 0.3;
    cairo_move_to(cr, 4, x.h * 0.2);
    cairo_line_to(cr, wrist, x.h * 0.3);
    cairo_line_to(cr, wrist, x.h * 0.7);
    cairo_line_to(cr, 4, x.h * 0.8);
    cairo_close_path(cr);
    fillStroke(cr, kSkin, 4);
    for (int i = 0; i < 4; ++i) {  // fingers, the middle ones longest
        // The longest fingers end at w - 0.02 h, just inside the canvas, because palmX is 0.3 h
        // from the edge and they reach 0.28 h. A longer reach would be cut off.
        double y = x.h * (0.34 + i * 0.11), reach = x.h * (i == 1 || i == 2 ? 0.28 : 0.22);
        roundRect(cr, palmX, y - x.h * 0.05, reach, x.h * 0.1, x.h * 0.05);
        fillStroke(cr, kSkin, 3);
    }
    ellipse(cr, palmX - x.h * 0.04, x.h * 0.24, x.h * 0.12, x.h * 0.06);  // thumb
    fillStroke(cr, kSkin, 3);
    // The palm comes last and passes 0 as its outline width, so it hides the inner outlines of the
    // wrist, fingers and thumb and makes them one hand.
    ellipse(cr, palmX, x.h * 0.5, x.h * 0.16, x.h * 0.22);
    fillStroke(cr, kSkin, 0);
    x.tag(x.w * 0.2, x.h * 0.7, x.w * 0.5, 20);
}

// Drawn to lie over the rig at (383, 557): the skull over the face (design y ~709), ribs over
// the shirt, arm bones in the arms, and the legs under the blanket, the left shin crossing the
// break marker at design (354, 333), which is picture (101, 504).
void skeleton(Ctx& x, bool broken) {
    auto* cr = x.cr();
    Rgb bone = rgb8(235, 240, 250);
    // The skull, spine, ribs and pelvis are centred on w / 2, but their heights are fixed pixels,
    // since they must match the rig beneath and not the canvas.
    ellipse(cr, x.w / 2, 128, 52, 62);
    fillStroke(cr, bone, 2);
    for (int s : {-1, 1}) {
        ellipse(cr, x.w / 2 + s * 20, 118, 11, 13);
        setColor(cr, kDark);
        cairo_fill(cr);
    }
    strokeLine(cr, x.w / 2 - 16, 160, x.w / 2 + 16, 160, kDark, 3);
    strokeLine(cr, x.w / 2, 190, x.w / 2, 430, bone, 12);  // spine
    for (int i = 0; i < 5; ++i) {                          // ribs
        double y = 245 + i * 24;
        cairo_move_to(cr, x.w / 2 - 62, y + 12);
        cairo_curve_to(cr, x.w / 2 - 55, y - 6, x.w / 2 + 55, y - 6, x.w / 2 + 62, y + 12);
        setColor(cr, bone);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    // The arm positions are absolute and mirror each other about x = 128, so they line up with the
    // spine only on a canvas 256 wide.
    strokeLine(cr, 48, 267, 28, 427, bone, 10);  // arms, inside the body's sleeves
    strokeLine(cr, 208, 267, 228, 427, bone, 10);
    ellipse(cr, x.w / 2, 442, 58, 20);  // pelvis
    fillStroke(cr, bone, 2);
    // The leg at x = 101 is the one that carries the break or its repair below. Moving it means
    // moving both of those as well.
    for (double lx : {101.0, 158.0}) strokeLine(cr, lx, 455, lx, x.h - 4, bone, 11);
    if (broken) {
        cairo_move_to(cr, 86, 498);
        cairo_line_to(cr, 104, 505);
        cairo_line_to(cr, 96, 511);
        cairo_line_to(cr, 116, 518);
        setColor(cr, rgb8(230, 30, 30));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        // The mended patch covers 89 to 113 by 494 to 520, centred on the same shin and over
        // nearly the same spot as the red crack, so the two pictures can be swapped in place.
        roundRect(cr, 89, 494, 24, 26, 5);
        setColor(cr, rgb8(120, 220, 140), 0.8);
        cairo_fill(cr);
    }
    x.tagColor = kWhite;
    x.tag(x.w * 0.1, 470, x.w * 0.8, 16);
}

// The X-ray head: the window (centred 13 above the anchor at (0.6, 0.05)) stays see-through.
void xrayMachine(Ctx& x) {
    auto* cr = x.cr();
    // The anchor's 0.05 is measured from the bottom, which makes it 0.95 h here, and 13 less moves
    // the window up. The radius of 80 is fixed, so the window does not grow with the picture.
    double wx = x.w * 0.6 + 1, wy = x.h * 0.95 - 13, r = 80;
    cairo_move_to(cr, x.w * 0.85, 0);
    cairo_line_to(cr, x.w * 0.85, wy - r);
    style::tube(cr, style::kMetal, 12);
    // The body ends 90 above the window's centre and the ring's outer edge reaches 92, so they
    // overlap by 2 and look joined. The canvas must be taller than 140, or the body would have no
    // height left.
    double top = 30, bottom = wy - r - 10;
    roundRect(cr, x.w * 0.2, top, x.w * 0.72, bottom - top, 18);
    fillStroke(cr, style::kBlue.lighter(0.45), 3);
    // A little film with a bone on the machine's face says what it does; a lamp shows it is on.
    style::place(cr, icon::xray, x.w * 0.42, (top + bottom) / 2, (bottom - top) * 0.8);
    ellipse(cr, x.w * 0.78, top + 22, 9, 9);
    fillStroke(cr, style::kGreen, 2);
    ellipse(cr, wx, wy, r + 12, r + 12);
    ellipse(cr, wx, wy, r, r);
    // Under even-odd only the band between the two circles, 80 to 92 from the centre, is filled,
    // and the inside stays clear.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, style::kPurple, 3);
    // The fill rule stays on the context until changed, so it is put back for later shapes that
    // overlap within one path.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    x.tag(x.w * 0.22, 60, x.w * 0.68, 20);
}

void plaster(Ctx& x, int n) {  // the cast on the shin, with bandage turns across it
    auto* cr = x.cr();
    roundRect(cr, x.w * 0.15, 4, x.w * 0.7, x.h - 8, x.w * 0.25);
    fillStroke(cr, plasterColor(n), 2.5);
    for (int i = 1; i < 5; ++i) {
        double y = x.h * i / 5.0;
        // Each turn climbs 8 pixels from left to right, and the four of them split the cast into
        // fifths. Darkening the cast's own colour keeps them visible for any n.
        strokeLine(cr, x.w * 0.2, y + 4, x.w * 0.8, y - 4, plasterColor(n).darker(0.15), 2);
    }
    x.tag(0, x.h * 0.78, x.w, x.h * 0.14);
}

void dropper(Ctx& x) {
    auto* cr = x.cr();
    roundRect(cr, x.w * 0.25, 2, x.w * 0.5, x.h * 0.25, 8);
    fillStroke(cr, rgb8(60, 60, 70), 1.5);
    roundRect(cr, x.w * 0.32, x.h * 0.25, x.w * 0.36, x.h * 0.6, 6);
    fillStroke(cr, rgb8(220, 240, 255), 2, 0.8);
    // The tip starts at 0.85 h, exactly where the glass tube ends (0.25 h + 0.6 h).
    cairo_move_to(cr, x.w * 0.38, x.h * 0.85);
    cairo_line_to(cr, x.w * 0.5, x.h - 2);
    cairo_line_to(cr, x.w * 0.62, x.h * 0.85);
    cairo_close_path(cr);
    fillStroke(cr, rgb8(220, 240, 255), 2);
    x.tag(0, x.h * 0.45, x.w, 12);
}

void drop(Ctx& x) {
    auto* cr = x.cr();
    cairo_move_to(cr, x.w / 2, 1);
    // The second curve mirrors the first, so both meet in a point at the top and a round bottom.
    // The control points at 0.6 h put the widest part low down.
    cairo_curve_to(cr, x.w, x.h * 0.6, x.w * 0.8, x.h - 1, x.w / 2, x.h - 1);
    cairo_curve_to(cr, x.w * 0.2, x.h - 1, 0, x.h * 0.6, x.w / 2, 1);
    fillStroke(cr, rgb8(90, 170, 250), 1);
    x.noTag();
}

void eyeCloseUp(Ctx& x, double redness) {
    auto* cr = x.cr();
    ellipse(cr, x.w / 2, x.h / 2, x.w / 2 - 3, x.h / 2 - 3);
    // redness runs from 0 to 1 and acts twice: it tints the white by up to 60% and is the opacity
    // of the veins. At 0 the eye is plain white and the veins are stroked but invisible.
    fillStroke(cr, kWhite.mix(rgb8(240, 80, 80), redness * 0.6), 3);
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb8(220, 30, 30), redness);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.2;
        cairo_move_to(cr, x.w / 2 + std::cos(a) * x.w * 0.45, x.h / 2 + std::sin(a) * x.h * 0.42);
        cairo_line_to(cr, x.w / 2 + std::cos(a + 0.2) * x.w * 0.28,
                      x.h / 2 + std::sin(a + 0.2) * x.h * 0.28);
    }
    cairo_stroke(cr);
    // Both radii come from the height, so iris and pupil stay round however wide the eye is. They
    // are drawn after the veins and cover any inner ends that reach them.
    ellipse(cr, x.w / 2, x.h / 2, x.h * 0.28, x.h * 0.28);
    fillStroke(cr, rgb8(90, 60, 40), 2);
    ellipse(cr, x.w / 2, x.h / 2, x.h * 0.12, x.h * 0.12);
    setColor(cr, kDark);
    cairo_fill(cr);
    x.tag(x.w * 0.15, x.h * 0.8, x.w * 0.7, x.h * 0.12);
}

void lens(Ctx& x, int n, bool asButton) {
    auto* cr = x.cr();
    // Lenses are numbered from 1 and series colours from 0.
    Rgb c = seriesColor(n - 1);
    if (asButton) panel(x);
    // The button's lens is smaller so that a border of the panel shows round it. Using the shorter
    // side keeps the lens round and on the canvas.
    double r = std::min(x.w, x.h) * (asButton ? 0.3 : 0.45);
    ellipse(cr, x.w / 2, x.h / 2, r, r);
    setColor(cr, c, 0.55);
    cairo_fill_preserve(cr);
    setColor(cr, c.darker(0.2));
    cairo_set_line_width(cr, std::max(2.0, r * 0.12));
    cairo_stroke(cr);
    ellipse(cr, x.w / 2, x.h / 2, r * 0.35, r * 0.35);
    setColor(cr, kDark, 0.6);
    cairo_fill(cr);
    x.tag(0, x.h * 0.82, x.w, x.h * 0.14);
}

void chart(Ctx& x, int n) {  // sight chart n: rows of letters, smaller each row
    auto* cr = x.cr();
    roundRect(cr, 3, 3, x.w - 6, x.h - 6, 10);
    fillStroke(cr, kWhite, 3);
    static const char* rows[] = {"E", "F P", "T O Z", "L P E D", "P E C F D"};
    double y = x.h * 0.08;
    for (int i = 0; i < 5; ++i) {
        // The rows are 0.2, 0.17, 0.14, 0.11 and 0.08 h tall with gaps of 0.02 h. Starting from
        // 0.08 h, the last one ends at 0.86 h, just above the tag at 0.88 h.
        double rh = x.h * (0.2 - i * 0.03);
        // Adding n rotates the rows so that neighbouring charts differ: chart 1 starts with "F P"
        // and ends with "E", while chart 5 starts with "E". n must not be negative, as the
        // remainder would then be a negative index.
        label(cr, rows[(i + n) % 5], x.w * 0.1, y, x.w * 0.8, rh, kDark, rh, 3, true);
        y += rh + x.h * 0.02;
    }
    label(cr, std::to_string(n), x.w * 0.75, x.h * 0.82, x.w * 0.2, x.h * 0.14, rgb8(150, 90, 200),
          40, 5, true);
    x.tag(x.w * 0.05, x.h * 0.88, x.w * 0.65, x.h * 0.1);
}

void notebook(Ctx& x, int page) {
    auto* cr = x.cr();
    roundRect(cr, 4, 4, x.w - 8, x.h - 8, 10);
    // Page 0 is the coloured cover and other pages are white. Page 1 carries a green tick and
    // higher pages a red cross.
    fillStroke(cr, page ? kWhite : rgb8(120, 80, 200), 3);
    for (int i = 1; i < 8; ++i) {
        double y = x.h * i / 8.0;
        strokeLine(cr, 14, y, x.w - 14, y, rgb8(170, 200, 240), 1.5);
    }
    if (page == 1) {
        cairo_move_to(cr, x.w * 0.3, x.h * 0.5);
        cairo_line_to(cr, x.w * 0.45, x.h * 0.65);
        cairo_line_to(cr, x.w * 0.72, x.h * 0.32);
        setColor(cr, rgb8(40, 170, 60));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    } else if (page > 1) {
        strokeLine(cr, x.w * 0.32, x.h * 0.32, x.w * 0.68, x.h * 0.68, rgb8(220, 40, 40), 10);
        strokeLine(cr, x.w * 0.68, x.h * 0.32, x.w * 0.32, x.h * 0.68, rgb8(220, 40, 40), 10);
    }
    x.tag(x.w * 0.1, x.h * 0.82, x.w * 0.8, x.h * 0.1);
}

}  // namespace

// The table is a function-local static, built on the first call and kept until the program ends,
// so callers may hold on to the reference. The lambdas capture nothing and work only from the Ctx
// they are given.
const std::vector<Rule>& examRules() {
    static const std::vector<Rule> table = {
        // The face close-up, before the examination tools.
        {is("Zoom_face.png"),
         [](Ctx& x) {  // the face close-up, its eye where the red eye goes (386, 530)
             background(x);
             ellipse(x.cr(), x.w / 2, x.h * 0.5, x.w * 0.46, x.h * 0.44);
             fillStroke(x.cr(), kSkin, 5);
             // The eye gets a Ctx of its own, 200 x 130, because eyeCloseUp works in fractions of
             // the canvas and would otherwise fill the whole face.
             Ctx eye{x.c, x.name, x.col, 200, 130, 0, 0, 0, 0};
             cairo_save(x.cr());
             // Taking off half of 200 and 130 puts the eye's centre at x = 386 and 530 above the
             // bottom edge. The save and restore around it keep the shift from moving anything
             // drawn later.
             cairo_translate(x.cr(), 386 - 100, x.h - 530 - 65);
             eyeCloseUp(eye, 0);
             cairo_restore(x.cr());
             x.tag(x.w * 0.2, x.h * 0.8, x.w * 0.6, 30);
         }},
        // Phase 1.
        {sub("thermomet"), thermometer},
        {is("Move_stethoscop.png"), stethoscope},
        {is("Move_injection.png"), [](Ctx& x) { syringe(x, false); }},
        {is("ph1_Zoom_injection.png"), [](Ctx& x) { syringe(x, true); }},
        {is("Injection_Filled.png"), syringeSideways},
        {is("Move_injection-handle.png"), [](Ctx& x) { plunger(x, true); }},
        {is("ph1_Zoom_injection-handle.png"), [](Ctx& x) { plunger(x, false); }},
        {[](std::string_view n) { return n == "Move_liquid-2.png" || n == "ph1_Zoom_liquid.png"; },
         [](Ctx& x) { liquid(x, rgb8(240, 200, 60)); }},
        {is("Move_meter1.png"), [](Ctx& x) { liquid(x, rgb8(220, 30, 30)); }},
        {is("Move_meter.png"), [](Ctx& x) { meter(x, false); }},
        {is("Move_meter-object.png"), [](Ctx& x) { meter(x, true); }},
        {is("Move_arrow.png"), arrowRight},
        {is("Move_heart.png"), [](Ctx& x) { heartGauge(x, false); }},
        {is("Move_red-object-for-process.png"), [](Ctx& x) { heartGauge(x, true); }},
        {is("ph1_Zoom_hand.png"), arm},
        {is("ph1_Zoom_tyarget-hand.png"),
         [](Ctx& x) {
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 - 3, x.h / 2 - 3);
             fillStroke(x.cr(), kSkin.darker(0.1), 3, 0.8);
         }},
        {is("ph1_Zoom_injuri.png"), [](Ctx& x) { bruise(x, rgb8(220, 40, 40)); }},
        {is("ph1_Zoom_cotoon.png"), [](Ctx& x) { cotton(x, kWhite); }},
        {is("Zm_tb_cotton_simple.png"), [](Ctx& x) { cotton(x, kWhite); }},
        {is("Zm_tb_cotton_color.png"), [](Ctx& x) { cotton(x, rgb8(230, 190, 120)); }},
        {is("ph1_Zoom_ctn_liquid.png"), [](Ctx& x) { bruise(x, rgb8(230, 170, 60), 0.6); }},
        {sub("bandaid"), bandAid},
        // Phase 2.
        {is("ph2_Move_meter.png"), gauge},
        {is("ph2_Move_papip.png"), dripTube},
        {is("ph2_Move_glucos_bottle.png"), [](Ctx& x) { bottle(x, rgb8(200, 230, 250), 0.9); }},
        {pre("ph2_Move_btl_Anim"),
         [](Ctx& x) { bottle(x, rgb8(150, 200, 250), 1.0 - (num(x) - 1) * 0.25); }},
        {is("ph2_thumb_spoon.png"), spoon},
        {pre("ph2_Move_Liquid"),
         [](Ctx& x) {
             // The dose grows with its number: 1 gives 0.67 of the canvas, 2 gives 0.84 and 3
             // gives 1.01, which fills it.
             double f = 0.5 + num(x) * 0.17;
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 * f, x.h / 2 * f);
             fillStroke(x.cr(), rgb8(150, 60, 40), 1);
             x.noTag();
         }},
        // Phase 3.
        {pre("Zm_tb__Move_tube_anim"),
         [](Ctx& x) {
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 - 2, x.h / 2 - 2);
             fillStroke(x.cr(), rgb8(250, 250, 240), 1.5, 0.95);
         }},
        {is("Zoom_Move_Plucker.png"), [](Ctx& x) { tweezers(x, x.w / 2 + 52, x.h / 2 - 112); }},
        {[](std::string_view n) { return has(n, "plucker") || starts(n, "PE_Plucker"); },
         [](Ctx& x) { tweezers(x, x.w * 0.85, x.h * 0.1); }},
        {[](std::string_view n) {
             return n == "Injury_Main_Fork.png" || n == "Zoom_plucker_injuri.png";
         },
         thorn},
        {[](std::string_view n) {
             return n == "Injury_Main_Red_Dot.png" || n == "Zoom_Tube_injuri.png";
         },
         [](Ctx& x) { bruise(x, rgb8(140, 60, 160)); }},
        {[](std::string_view n) {
             return n == "Injury_Main_Fola.png" || starts(n, "Zoom_ICe_injuri");
         },
         [](Ctx& x) {
             bruise(x, rgb8(230, 80, 60));
             // The pale blister goes on after the bruise so that it sits on top of the red.
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w * 0.18, x.h * 0.18);
             fillStroke(x.cr(), rgb8(250, 200, 120), 2);
         }},
        {pre("Touch_"), [](Ctx& x) { ring(x, 0.55 + 0.15 * num(x)); }},
        {is("Zoom_plucker_hand-part.png"), arm},
        {is("Zoom_Plucker_loading-process.png"), [](Ctx& x) { liquid(x, rgb8(80, 200, 90)); }},
        {is("Zoom_Plucker_loading-process-frame.png"),
         [](Ctx& x) {
             // The radius is half the inner height, giving round ends. The path is only stroked,
             // so the middle stays open for the loading bar to show through.
             roundRect(x.cr(), 2, 2, x.w - 4, x.h - 4, x.h / 2 - 2);
             setColor(x.cr(), x.col.darker(0.2));
             cairo_set_line_width(x.cr(), 5);
             cairo_stroke(x.cr());
             x.tag(x.w * 0.3, 4, x.w * 0.4, x.h * 0.3);
         }},
        // Phase 4.
        {is("Xray_black-part.png"),
         [](Ctx& x) {
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 - 1, x.h / 2 - 1);
             setColor(x.cr(), {0, 0, 0});
             cairo_fill(x.cr());
             // The shape is black, so its tag has to be white to be legible.
             x.tagColor = kWhite;
         }},
        {is("Xray_x-ray-macine.png"), xrayMachine},
        {is("Skeleton_Broken.png"), [](Ctx& x) { skeleton(x, true); }},
        {is("Skeleton_Fixed.png"), [](Ctx& x) { skeleton(x, false); }},
        {is("ph4_bone-1.png"),
         [](Ctx& x) {
             roundRect(x.cr(), x.w * 0.3, 2, x.w * 0.4, x.h - 4, x.w * 0.2);
             fillStroke(x.cr(), rgb8(250, 230, 90), 3, 0.8);
         }},
        {pre("Move_Plaster"), [](Ctx& x) { plaster(x, num(x)); }},
        // Phase 5.
        {is("PE_dropper.png"), dropper},
        {is("PE_drop_1.png"), drop},
        {pre("PE_eye-injuri_"), [](Ctx& x) { eyeCloseUp(x, num(x) == 1 ? 1.0 : 0.45); }},
        {pre("PE_Lens_"), [](Ctx& x) { lens(x, num(x), false); }},
        {pre("PE_Eye_Lens_"), [](Ctx& x) { lens(x, num(x), true); }},
        {pre("PE_Glassno_scroll_"), [](Ctx& x) { chart(x, num(x)); }},
        {pre("PE_Glassno_"), [](Ctx& x) { chart(x, num(x)); }},
        {is("PE_Notebook.png"), [](Ctx& x) { notebook(x, 0); }},
        {pre("PE_Notebook_"), [](Ctx& x) { notebook(x, num(x)); }},
        {is("Icon-Small.png"),
         [](Ctx& x) {  // lock icon
             auto* cr = x.cr();
             // With y growing downward, the arc from pi to 2 pi passes over the top and forms the
             // shackle. Its ends lie at 0.42 h, where the body drawn next begins and covers them.
             cairo_arc(cr, x.w / 2, x.h * 0.42, x.w * 0.25, M_PI, 2 * M_PI);
             setColor(cr, kDark);
             cairo_set_line_width(cr, 3);
             cairo_stroke(cr);
             roundRect(cr, x.w * 0.15, x.h * 0.42, x.w * 0.7, x.h * 0.5, 3);
             fillStroke(cr, rgb8(240, 190, 40), 1);
             x.noTag();
         }},
    };
    return table;
}

}  // namespace pictures

}  // namespace assetgen
