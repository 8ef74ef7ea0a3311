// The mini-games' pieces: cards, fish, boats, birds, teddies, platforms, jellies...
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Choices.h"
#include "PictureKit.h"
#include "Pictures.h"
#include "Style.h"

namespace assetgen::pictures {

namespace {

// Draws one memory card. Both sides start from the same rounded outline. Number 0 is the back and
// returns early, and other numbers go on to memoryCardFace(), which is defined for 1 to 8. A new
// card therefore needs a face there as well as a file name.
void card(Ctx& x, int n) {
    auto* cr = x.cr();
    roundRect(cr, 3, 3, x.w - 6, x.h - 6, 14);
    if (n == 0) {  // the back
        fillStroke(cr, x.col, 3);
        cairo_save(cr);
        // The fill above has used up the path, so the outline is built again as the clip. Without
        // it the slanted stripes would run out over the rounded corners.
        roundRect(cr, 3, 3, x.w - 6, x.h - 6, 14);
        cairo_clip(cr);
        // Each stripe starts at the top edge and moves right by the card's height on its way down.
        // The starts run from x = -192 to 168 in steps of 24, and the negative ones are there to
        // cover the lower left corner.
        for (int i = -8; i < 8; ++i)
            strokeLine(cr, i * 24, 0, i * 24 + x.h, x.h, x.col.lighter(0.3), 6);
        cairo_restore(cr);
        // The stripes have painted over the inner half of the first outline, so the edge is
        // stroked again on top. This has to follow the restore, or the clip would cut off the
        // outer half of the line.
        roundRect(cr, 3, 3, x.w - 6, x.h - 6, 14);
        setColor(cr, x.col.darker(0.3));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        label(cr, "?", 0, x.h * 0.25, x.w, x.h * 0.4, kWhite, 60, 8, true);
        x.tag(0, x.h * 0.75, x.w, x.h * 0.1);
        return;
    }
    fillStroke(cr, kWhite, 3);
    memoryCardFace(cr, x.w, x.h, n);
    x.tag(0, x.h * 0.8, x.w, x.h * 0.12);
}

// A frame that is only stroked, with nothing painted inside it, so a card underneath stays
// visible. The 7-pixel line is centred 4 pixels from the edge and reaches to within half a pixel
// of it, so a wider line would be cut.
void selectFrame(Ctx& x, Rgb c) {
    auto* cr = x.cr();
    roundRect(cr, 4, 4, x.w - 8, x.h - 8, 16);
    setColor(cr, c);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    x.tag(0, 8, x.w, 14);
}

// The fish is drawn with its head to the left and mirrored for the kinds that swim right. The kind
// picks the colour and the direction, and the frame moves only the tail.
void fish(Ctx& x, int kind, int frame) {
    auto* cr = x.cr();
    Rgb c = seriesColor(kind - 1);
    // Kinds 6, 7, 9 and 13 swim to the right, the others to the left: the head leads.
    bool right = kind == 6 || kind == 7 || kind == 9 || kind == 13;
    cairo_save(cr);
    // Moving by the width and then scaling by -1 turns x into w - x, so the eye at 0.18 w lands at
    // 0.82 w. The order matters: the scale alone would put the fish left of the picture.
    if (right) {
        cairo_translate(cr, x.w, 0);
        cairo_scale(cr, -1, 1);
    }
    // Frame 2 holds the tail level, frame 1 lifts it by 0.12 h and frame 3 lowers it by as much.
    // Its corners then stay between 0.03 h and 0.97 h, while a frame 4 would push the lower one to
    // 1.09 h, outside the picture.
    double tail = (frame - 2) * x.h * 0.12;
    // The tail goes first because its point at 0.7 w lies under the body, which reaches to 0.8 w
    // and hides the joint.
    cairo_move_to(cr, x.w * 0.7, x.h / 2);
    cairo_line_to(cr, x.w - 3, x.h * 0.15 + tail);
    cairo_line_to(cr, x.w - 3, x.h * 0.85 + tail);
    cairo_close_path(cr);
    fillStroke(cr, c.darker(0.15), 2);
    ellipse(cr, x.w * 0.42, x.h / 2, x.w * 0.38, x.h * 0.38);
    fillStroke(cr, c, 2);
    ellipse(cr, x.w * 0.18, x.h * 0.42, 6, 6);
    fillStroke(cr, kWhite, 1);
    ellipse(cr, x.w * 0.17, x.h * 0.42, 2.5, 2.5);
    setColor(cr, kDark);
    cairo_fill(cr);
    cairo_restore(cr);
    // Placed after the restore, so the tag is not mirrored along with the fish.
    x.tag(x.w * 0.15, x.h * 0.55, x.w * 0.55, x.h * 0.22);
}

void garbage(Ctx& x, int kind) {
    auto* cr = x.cr();
    Rgb c = seriesColor(kind + 4).mix(rgb8(110, 110, 100), 0.5);
    // The remainder picks the shape, so shapes repeat every three kinds: 3 and 6 are cans, 1 and 4
    // boots, 2 and 5 bottles. The cases only build a path, and the shared fillStroke() below
    // colours it, so a new case must leave its path unpainted.
    switch (kind % 3) {
        case 0:  // can
            roundRect(cr, x.w * 0.25, x.h * 0.1, x.w * 0.5, x.h * 0.8, 8);
            break;
        case 1:  // boot
            cairo_move_to(cr, x.w * 0.3, x.h * 0.1);
            cairo_line_to(cr, x.w * 0.6, x.h * 0.1);
            cairo_line_to(cr, x.w * 0.6, x.h * 0.6);
            cairo_line_to(cr, x.w * 0.92, x.h * 0.7);
            cairo_line_to(cr, x.w * 0.92, x.h * 0.9);
            cairo_line_to(cr, x.w * 0.3, x.h * 0.9);
            cairo_close_path(cr);
            break;
        default:  // bottle
            // The neck ends at 0.35 h, a little below the body's top at 0.3 h, so the two parts
            // overlap and no gap shows.
            roundRect(cr, x.w * 0.4, x.h * 0.05, x.w * 0.2, x.h * 0.3, 4);
            roundRect(cr, x.w * 0.28, x.h * 0.3, x.w * 0.44, x.h * 0.65, 10);
            break;
    }
    fillStroke(cr, c, 2.5);
    x.tag(0, x.h * 0.45, x.w, x.h * 0.15);
}

// The boat: hull on the right, the rod reaching to its tip at (-213, +83) design units from
// the centre, where the game hangs the rope.
void boat(Ctx& x, bool front) {
    auto* cr = x.cr();
    // The vertical offset changes sign because cairo's y grows downwards: 83 up becomes h / 2 -
    // 83. Both offsets are plain pixels, not shares of the size, so the tip is inside the picture
    // only when it is at least 426 wide and 166 high.
    double tipX = x.w / 2 - 213, tipY = x.h / 2 - 83;
    // The front piece is lower than the deck, so garbage lying on the deck still shows.
    double top = front ? x.h * 0.72 : x.h * 0.55;
    cairo_move_to(cr, x.w * 0.3, top);
    cairo_line_to(cr, x.w - 4, top);
    cairo_line_to(cr, x.w * 0.88, x.h - 6);
    cairo_line_to(cr, x.w * 0.4, x.h - 6);
    cairo_close_path(cr);
    fillStroke(cr, front ? rgb8(200, 90, 50) : rgb8(150, 80, 40), 3);
    // Only the back piece carries the cabin and the rod. The front piece gets a light rail
    // instead, so the rod is not drawn twice when the two are shown together.
    if (!front) {
        roundRect(cr, x.w * 0.55, x.h * 0.2, x.w * 0.22, x.h * 0.36, 8);
        fillStroke(cr, rgb8(240, 230, 210), 2);
        strokeLine(cr, x.w * 0.5, x.h * 0.55, tipX, tipY, rgb8(110, 70, 30), 5);
        ellipse(cr, tipX, tipY, 4, 4);
        setColor(cr, kDark);
        cairo_fill(cr);
    } else {
        strokeLine(cr, x.w * 0.34, x.h * 0.78, x.w - 10, x.h * 0.78, rgb8(250, 220, 120), 4);
    }
    // The hull is dark in both pieces, so the tag's colour is switched to white, which must happen
    // before tag() is called.
    x.tagColor = kWhite;
    x.tag(x.w * 0.42, x.h * 0.8, x.w * 0.45, x.h * 0.12);
}

void hook(Ctx& x) {
    auto* cr = x.cr();
    strokeLine(cr, x.w / 2, 0, x.w / 2, x.h * 0.6, rgb8(120, 120, 130), 4);
    // With y growing downwards, the arc from 0 to pi passes through the bottom. Its centre lies
    // one radius left of the shaft, so it starts exactly at the shaft's foot (0.5 w, 0.6 h) and
    // curls round to 0.06 w.
    cairo_arc(cr, x.w / 2 - x.w * 0.22, x.h * 0.6, x.w * 0.22, 0, M_PI);
    setColor(cr, rgb8(120, 120, 130));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    x.noTag();
}

void bigText(Ctx& x, std::string_view text) {
    auto* cr = x.cr();
    disc(x, x.col);
    // The largest size is the picture's full height, more than the box can hold, so the box
    // decides the size and both "3" and "GO" come out as large as they fit.
    label(cr, text, 0, x.h * 0.15, x.w, x.h * 0.6, kWhite, x.h, 10, true);
    x.tag(x.w * 0.1, x.h * 0.78, x.w * 0.8, x.h * 0.1);
}

void splash(Ctx& x) {
    auto* cr = x.cr();
    // Ten drops, 36 degrees apart, are gathered with the middle blob into one path and painted by
    // the single fillStroke() at the end. This needs ellipse() to add to the current path rather
    // than start a new one. The drops begin at 0.23 of the size and the blob ends at 0.2, which
    // leaves a ring of background between them.
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        ellipse(cr, x.w / 2 + std::cos(a) * x.w * 0.3, x.h / 2 + std::sin(a) * x.h * 0.3,
                x.w * 0.07, x.h * 0.07);
    }
    ellipse(cr, x.w / 2, x.h / 2, x.w * 0.2, x.h * 0.2);
    fillStroke(cr, rgb8(120, 200, 250), 2, 0.8);
}

// The two wing positions share everything but the wing's tip, so the body does not jump when the
// game swaps the pictures. The bird faces right.
void bird(Ctx& x, bool wingsUp) {
    auto* cr = x.cr();
    ellipse(cr, x.w * 0.45, x.h * 0.55, x.w * 0.34, x.h * 0.32);
    fillStroke(cr, rgb8(250, 120, 60), 2.5);
    cairo_move_to(cr, x.w * 0.4, x.h * 0.5);
    // A small y is near the top: 0.08 h is the raised wing and 0.92 h the lowered one.
    cairo_line_to(cr, x.w * 0.15, wingsUp ? x.h * 0.08 : x.h * 0.92);
    cairo_line_to(cr, x.w * 0.6, x.h * 0.5);
    cairo_close_path(cr);
    fillStroke(cr, rgb8(250, 170, 80), 2);
    cairo_move_to(cr, x.w * 0.77, x.h * 0.5);
    cairo_line_to(cr, x.w - 3, x.h * 0.58);
    cairo_line_to(cr, x.w * 0.77, x.h * 0.66);
    cairo_close_path(cr);
    fillStroke(cr, rgb8(250, 200, 40), 1.5);
    ellipse(cr, x.w * 0.66, x.h * 0.45, 5, 5);
    setColor(cr, kDark);
    cairo_fill(cr);
    x.tag(x.w * 0.15, x.h * 0.62, x.w * 0.55, x.h * 0.16);
}

void pillar(Ctx& x) {  // cap at the picture's foot: the game draws it flipped
    auto* cr = x.cr();
    // The shaft ends at h - 30 and the cap starts at h - 36, so they overlap by 6 pixels. The cap
    // is measured in pixels and stays 34 high however tall the pillar is, and the picture must be
    // taller than 36.
    cairo_rectangle(cr, x.w * 0.12, 0, x.w * 0.76, x.h - 30);
    fillStroke(cr, rgb8(110, 190, 70), 3);
    roundRect(cr, 2, x.h - 36, x.w - 4, 34, 6);
    fillStroke(cr, rgb8(90, 170, 50), 3);
    x.tag(x.w * 0.14, x.h * 0.4, x.w * 0.72, 16);
}

void coin(Ctx& x) {
    disc(x, rgb8(250, 200, 40));
    label(x.cr(), "$", 0, x.h * 0.2, x.w, x.h * 0.5, rgb8(180, 120, 0), x.h, 6, true);
    x.tag(0, x.h * 0.72, x.w, x.h * 0.14);
}

void starPicture(Ctx& x, Rgb c) {
    // Sized by the shorter side so the star keeps its shape in an oblong picture. At 100 x 100 the
    // outer radius is 48 and the inner 22, and the centre sits 2 pixels below the middle.
    star(x.cr(), x.w / 2, x.h / 2 + 2, std::min(x.w, x.h) / 2 - 2, std::min(x.w, x.h) * 0.22);
    fillStroke(x.cr(), c, 2);
    x.tag(0, x.h * 0.42, x.w, x.h * 0.16);
}

void balloon(Ctx& x) {
    auto* cr = x.cr();
    ellipse(cr, x.w / 2, x.h * 0.38, x.w * 0.45, x.h * 0.36);
    fillStroke(cr, rgb8(240, 70, 90), 2);
    // The string starts at 0.74 h, exactly the balloon's lowest point (0.38 + 0.36). The control
    // points lie on opposite sides of the middle, which gives it its S-bend.
    cairo_move_to(cr, x.w / 2, x.h * 0.74);
    cairo_curve_to(cr, x.w * 0.4, x.h * 0.85, x.w * 0.6, x.h * 0.9, x.w / 2, x.h - 2);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    x.tag(0, x.h * 0.3, x.w, x.h * 0.14);
}

void bee(Ctx& x, bool wingsUp) {
    auto* cr = x.cr();
    // The wings are painted before the body, which hides their roots. Even raised they reach down
    // to 0.36 h, past the body's top at about 0.3 h, so they stay attached in both pictures.
    ellipse(cr, x.w * 0.45, wingsUp ? x.h * 0.2 : x.h * 0.32, x.w * 0.15, x.h * 0.16);
    ellipse(cr, x.w * 0.62, wingsUp ? x.h * 0.2 : x.h * 0.32, x.w * 0.15, x.h * 0.16);
    setColor(cr, rgb8(220, 240, 255), 0.8);
    cairo_fill(cr);
    ellipse(cr, x.w * 0.52, x.h * 0.6, x.w * 0.36, x.h * 0.3);
    fillStroke(cr, rgb8(250, 200, 30), 2);
    // The stripes stop just inside the body's outline, so they need no clip. Making them longer or
    // moving them outwards would let them stick out.
    for (double sx : {0.42, 0.58})
        strokeLine(cr, x.w * sx, x.h * 0.35, x.w * sx, x.h * 0.85, kDark, 5);
    ellipse(cr, x.w * 0.2, x.h * 0.6, x.w * 0.12, x.h * 0.16);
    fillStroke(cr, kDark, 1);
    x.noTag();
}

// Draws either the dark opening or the brick wall of the chimney, two separate pictures chosen by
// `inner`. The wall's joints lie at 0.5, 0.66 and 0.82 h, inside its span from 0.35 to 0.97 h.
void chimney(Ctx& x, bool inner) {
    auto* cr = x.cr();
    if (inner) {
        ellipse(cr, x.w / 2, x.h * 0.4, x.w * 0.46, x.h * 0.3);
        fillStroke(cr, rgb8(50, 30, 20), 3);
        x.tagColor = kWhite;
        x.tag(x.w * 0.2, x.h * 0.32, x.w * 0.6, x.h * 0.14);
    } else {
        roundRect(cr, 3, x.h * 0.35, x.w - 6, x.h * 0.62, 12);
        fillStroke(cr, x.col, 3);
        for (int row = 0; row < 3; ++row)
            strokeLine(cr, 6, x.h * (0.5 + row * 0.16), x.w - 6, x.h * (0.5 + row * 0.16),
                       x.col.darker(0.3), 2);
        x.tag(x.w * 0.1, x.h * 0.6, x.w * 0.8, x.h * 0.14);
    }
}

void teddyObject(Ctx& x, int type) {
    auto* cr = x.cr();
    // The radius follows the shorter side, and 0.42 of it leaves room for parts that stand out:
    // the ears reach 1.02 r from the centre, about 0.43 of the side.
    double cx = x.w / 2, cy = x.h / 2, r = std::min(x.w, x.h) * 0.42;
    switch (type) {
        case 3:  // clock: adds time
            ellipse(cr, cx, cy, r, r);
            fillStroke(cr, kWhite, 5);
            strokeLine(cr, cx, cy, cx, cy - r * 0.7, kDark, 5);
            strokeLine(cr, cx, cy, cx + r * 0.5, cy, kDark, 5);
            break;
        case 4:  // bomb: takes time
            // The body is a little smaller and 6 pixels lower than the other objects, which makes
            // room for the fuse and its spark at the upper right.
            ellipse(cr, cx, cy + 6, r * 0.9, r * 0.9);
            fillStroke(cr, rgb8(40, 40, 50), 3);
            strokeLine(cr, cx + r * 0.4, cy - r * 0.6, cx + r * 0.7, cy - r, rgb8(150, 110, 60), 5);
            star(cr, cx + r * 0.75, cy - r * 1.02, 10, 4);
            setColor(cr, rgb8(250, 180, 30));
            cairo_fill(cr);
            break;
        // Types 1 and 2 have their own colours, and a type without a case, not just 5, becomes the
        // pink teddy.
        default: {  // teddy heads of three colours
            Rgb c = type == 1   ? rgb8(170, 110, 60)
                    : type == 2 ? rgb8(240, 170, 60)
                                : rgb8(230, 120, 160);
            // The ears come before the head so that it covers their inner halves. The factor s, -1
            // then 1, mirrors each pair about the centre line.
            for (int s : {-1, 1}) {
                ellipse(cr, cx + s * r * 0.7, cy - r * 0.7, r * 0.32, r * 0.32);
                fillStroke(cr, c, 3);
            }
            ellipse(cr, cx, cy, r, r * 0.9);
            fillStroke(cr, c, 3);
            for (int s : {-1, 1}) {
                ellipse(cr, cx + s * r * 0.35, cy - r * 0.2, r * 0.1, r * 0.1);
                setColor(cr, kDark);
                cairo_fill(cr);
            }
            ellipse(cr, cx, cy + r * 0.3, r * 0.3, r * 0.22);
            fillStroke(cr, c.lighter(0.5), 2);
            break;
        }
    }
    x.tag(0, x.h * 0.84, x.w, x.h * 0.12);
}

void burst(Ctx& x, double progress, Rgb c) {  // frames of a blast: grows, then thins out
    auto* cr = x.cr();
    double r = std::min(x.w, x.h) / 2 - 3;
    // The blast starts at 0.3 of the full radius and reaches all of it at progress 0.625. At 3 / 9
    // it is about 0.67 r, and from 6 / 9 on it no longer grows.
    double outer = r * (0.3 + 0.7 * std::min(1.0, progress * 1.6));
    // Solid up to 0.6, then fading by 2 for each unit of progress: about 0.87 at 6 / 9 and 0.2 at
    // 1. The lower limits used below take over only when progress passes 1, and keep the opacity
    // from going negative.
    double alpha = progress < 0.6 ? 1.0 : 1.0 - (progress - 0.6) * 2;
    // Progress is also the star's turn, so the frames still differ once the size has stopped
    // growing.
    star(cr, x.w / 2, x.h / 2, outer, outer * 0.5, 10, progress);
    fillStroke(cr, c, 2, std::max(0.15, alpha));
    ellipse(cr, x.w / 2, x.h / 2, outer * 0.35, outer * 0.35);
    setColor(cr, kWhite, std::max(0.1, alpha));
    cairo_fill(cr);
    x.tag(0, x.h * 0.44, x.w, x.h * 0.12);
}

void textSign(Ctx& x, std::string_view text, Rgb c) {
    roundRect(x.cr(), 3, 3, x.w - 6, x.h - 6, x.h * 0.3);
    fillStroke(x.cr(), c, 2.5);
    // The text gets the upper three quarters and the tag the strip below. If the text would have
    // to shrink under size 8, label() skips it and the sign stays blank.
    label(x.cr(), text, 0, 0, x.w, x.h * 0.75, kWhite, x.h, 8, true);
    x.tag(0, x.h * 0.68, x.w, x.h * 0.24);
}

void climber(Ctx& x) {  // the jumping doctor
    auto* cr = x.cr();
    ellipse(cr, x.w / 2, x.h * 0.24, x.w * 0.26, x.h * 0.2);
    fillStroke(cr, kSkin, 2);
    roundRect(cr, x.w * 0.2, x.h * 0.42, x.w * 0.6, x.h * 0.4, 10);
    fillStroke(cr, kWhite, 2);
    // The legs start at 0.82 h, where the coat ends (0.42 + 0.4), so moving the coat means moving
    // them too.
    strokeLine(cr, x.w * 0.35, x.h * 0.82, x.w * 0.3, x.h - 3, kDark, 6);
    strokeLine(cr, x.w * 0.65, x.h * 0.82, x.w * 0.7, x.h - 3, kDark, 6);
    strokeLine(cr, x.w * 0.45, x.h * 0.55, x.w * 0.55, x.h * 0.55, rgb8(220, 30, 30), 4);
    strokeLine(cr, x.w * 0.5, x.h * 0.5, x.w * 0.5, x.h * 0.6, rgb8(220, 30, 30), 4);
    x.tag(0, x.h * 0.64, x.w, x.h * 0.12);
}

void platform(Ctx& x, int n) {
    roundRect(x.cr(), 3, 3, x.w - 6, x.h - 6, x.h * 0.4);
    fillStroke(x.cr(), seriesColor(n + 2), 4);
    x.tag(x.w * 0.1, x.h * 0.2, x.w * 0.8, x.h * 0.6);
}

void cross(Ctx& x, Rgb c) {
    strokeLine(x.cr(), x.w * 0.18, x.h * 0.18, x.w * 0.82, x.h * 0.82, c, x.w * 0.16);
    strokeLine(x.cr(), x.w * 0.82, x.h * 0.18, x.w * 0.18, x.h * 0.82, c, x.w * 0.16);
    x.tag(0, x.h * 0.86, x.w, x.h * 0.12);
}

void check(Ctx& x, Rgb c) {
    auto* cr = x.cr();
    // The path is left open and only stroked, since closing it would turn the tick into a
    // triangle. The line width follows the picture's width, so the tick keeps its weight at other
    // sizes.
    cairo_move_to(cr, x.w * 0.15, x.h * 0.5);
    cairo_line_to(cr, x.w * 0.42, x.h * 0.75);
    cairo_line_to(cr, x.w * 0.85, x.h * 0.2);
    setColor(cr, c);
    cairo_set_line_width(cr, x.w * 0.14);
    cairo_stroke(cr);
    x.tag(0, x.h * 0.86, x.w, x.h * 0.12);
}

void jelly(Ctx& x, int n) {  // jelly faces 1..8: colour, eyes and smile all change with n
    auto* cr = x.cr();
    Rgb c = seriesColor(n - 1);
    cairo_move_to(cr, x.w * 0.1, x.h * 0.9);
    cairo_curve_to(cr, x.w * 0.04, x.h * 0.3, x.w * 0.3, x.h * 0.12, x.w * 0.5, x.h * 0.12);
    cairo_curve_to(cr, x.w * 0.7, x.h * 0.12, x.w * 0.96, x.h * 0.3, x.w * 0.9, x.h * 0.9);
    cairo_curve_to(cr, x.w * 0.7, x.h * 0.96, x.w * 0.3, x.h * 0.96, x.w * 0.1, x.h * 0.9);
    cairo_close_path(cr);
    fillStroke(cr, c, 3, 0.92);
    style::shine(cr, x.w * 0.32, x.h * 0.3, x.w * 0.08, x.h * 0.06);
    for (int s : {-1, 1}) {
        // Odd numbers have tall eyes and even numbers flat ones.
        ellipse(cr, x.w / 2 + s * x.w * 0.16, x.h * 0.47, x.w * 0.06, x.h * (n % 2 ? 0.08 : 0.045));
        setColor(cr, style::kInk);
        cairo_fill(cr);
    }
    // The smile's depth repeats every four: 0.085 for n = 1, 0.12 for 2, 0.155 for 3 and 0.05 for
    // 4. Jellies 1 and 5 thus share both eyes and smile, and only seriesColor() tells them apart,
    // so its first eight colours must stay distinct.
    double smile = 0.05 + (n % 4) * 0.035;
    cairo_move_to(cr, x.w * 0.36, x.h * 0.64);
    // Both control points lie at the same depth, so the curve dips to three quarters of it. The
    // deepest smile, n = 3, reaches about 0.756 h, just above the tag's box at 0.76 h.
    cairo_curve_to(cr, x.w * 0.45, x.h * (0.64 + smile), x.w * 0.55, x.h * (0.64 + smile),
                   x.w * 0.64, x.h * 0.64);
    setColor(cr, style::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    x.tag(x.w * 0.1, x.h * 0.76, x.w * 0.8, x.h * 0.12);
}

}  // namespace

const std::vector<Rule>& gameRules() {
    // Each entry pairs a test on the file name with the drawing for it. Order counts where tests
    // overlap: SC_Card_ImageSELECT_ stands above SC_Card_Image, and the Throw_Objetc names with
    // "_2" above the plain prefix, so that a search from the top meets the narrower one first. The
    // "box" test wants 8 characters, which fits box3.png but not box12.png.
    static const std::vector<Rule> table = {
        // Mini-games.
        {is("Arkanoid_Ball2.png"),
         [](Ctx& x) {
             disc(x, rgb8(240, 240, 250));
             x.noTag();
         }},
        {is("Arkanoid_Stick.png"),
         [](Ctx& x) {  // only the top 77 rows: the paddle's box sits 48 above the body origin
             // The shape ends at row 75 (2 + 73), and half of the 3-pixel outline takes it to
             // 76.5, inside the 77 rows. These are fixed pixels, so a taller picture only gains
             // empty space below.
             roundRect(x.cr(), 2, 2, x.w - 4, 73, 30);
             fillStroke(x.cr(), x.col, 3);
             x.tag(x.w * 0.1, 24, x.w * 0.8, 28);
         }},
        {pre("Arkanoid_Box"),
         [](Ctx& x) {  // colours match the burst of each colour index: red, orange, blue, yellow
             static const Rgb k[] = {rgb8(230, 50, 50), rgb8(245, 140, 30), rgb8(50, 110, 230),
                                     rgb8(240, 210, 40)};
             roundRect(x.cr(), 1, 1, x.w - 2, x.h - 2, 6);
             // The remainder keeps the index within the four colours: 4 gives red again and 5
             // orange.
             fillStroke(x.cr(), k[num(x) % 4], 2);
         }},
        {pre("SC_Card_ImageSELECT_"),
         [](Ctx& x) { selectFrame(x, num(x) == 1 ? rgb8(250, 200, 30) : rgb8(60, 200, 90)); }},
        {pre("SC_Card_Image"), [](Ctx& x) { card(x, num(x)); }},
        {[](std::string_view n) { return starts(n, "Fish") && has(n, "_") && !has(n, "Fishing"); },
         [](Ctx& x) { fish(x, nthNumber(x.name, false), num(x)); }},
        {pre("Garbage"), [](Ctx& x) { garbage(x, num(x)); }},
        {is("Fishing_Ship.png"), [](Ctx& x) { boat(x, false); }},
        {is("Fishing_Ship1.png"), [](Ctx& x) { boat(x, true); }},
        {is("Fishing_Rod_Rope1.png"),
         [](Ctx& x) {
             strokeLine(x.cr(), x.w / 2, 0, x.w / 2, x.h, rgb8(80, 60, 40), 3);
             x.noTag();
         }},
        {is("Fishing_Hook.png"), hook},
        {is("Phase6_loading2.png"), [](Ctx& x) { liquid(x, rgb8(60, 170, 240)); }},
        {[](std::string_view n) {
             return n == "Phase6_loading3.png" || n == "Phase6_loading1.png";
         },
         [](Ctx& x) {
             // Stroked without a fill, so the inside stays open for whatever is shown behind it.
             roundRect(x.cr(), 3, 3, x.w - 6, x.h - 6, x.w * 0.4);
             setColor(x.cr(), x.col.darker(0.3));
             cairo_set_line_width(x.cr(), 5);
             cairo_stroke(x.cr());
             x.tag(0, x.h * 0.02, x.w, 14);
         }},
        // Blue words on it: a milky bubble with a coloured rim.
        {is("Bubble_LevelUp.png"),
         [](Ctx& x) {
             const double r = std::min(x.w, x.h) / 2 - 2;
             ellipse(x.cr(), x.w / 2, x.h / 2, r, r);
             // The outline is 6 % of the radius but at least 1.5 pixels, a limit that matters for
             // radii under 25.
             fillStroke(x.cr(), rgb8(246, 250, 255), std::max(1.5, r * 0.06));
             // A rim 0.06 r wide, centred at 0.97 r, covers 0.94 r to r, so its outer edge meets
             // the bubble's own edge.
             ellipse(x.cr(), x.w / 2, x.h / 2, r * 0.97, r * 0.97);
             setColor(x.cr(), rgb8(80, 170, 240), 0.9);
             cairo_set_line_width(x.cr(), r * 0.06);
             cairo_stroke(x.cr());
             ellipse(x.cr(), x.w * 0.3, x.h * 0.22, r * 0.16, r * 0.09);
             setColor(x.cr(), rgb8(200, 230, 250));
             cairo_fill(x.cr());
         }},
        {is("Gold_buble.png"), [](Ctx& x) { bubble(x, rgb8(240, 190, 40)); }},
        {is("ObjectCover_Bubble1.png"), [](Ctx& x) { bubble(x, rgb8(150, 220, 250)); }},
        {is("split.png"), splash},
        {pre("Count_"), [](Ctx& x) { bigText(x, std::to_string(num(x))); }},
        {is("go.png"), [](Ctx& x) { bigText(x, "GO"); }},
        {is("Flying_Bird_Ani1.png"), [](Ctx& x) { bird(x, true); }},
        {is("Flying_Bird_Ani6.png"), [](Ctx& x) { bird(x, false); }},
        {is("Piller.png"), pillar},
        {is("Flying_Bird_Coin.png"), coin},
        {pre("Flying_Bird_Star"), [](Ctx& x) { starPicture(x, seriesColor(num(x) + 1)); }},
        {is("Flying_Bird_Ballon.png"), balloon},
        {is("bee1.png"), [](Ctx& x) { bee(x, true); }},
        {is("bee2.png"), [](Ctx& x) { bee(x, false); }},
        {is("WaterDropBlast.png"), splash},
        {is("Hit_It_Box_Inner_Side.png"), [](Ctx& x) { chimney(x, true); }},
        {is("Hit_It_Box_Outer_Side.png"), [](Ctx& x) { chimney(x, false); }},
        {pre("GrassCut"), grassStrip},
        {[](std::string_view n) { return starts(n, "Throw_Objetc") && has(n, "_2"); },
         [](Ctx& x) { bubble(x, rgb8(150, 220, 250)); }},
        {pre("Throw_Objetc"), [](Ctx& x) { teddyObject(x, num(x)); }},
        {pre("Tap_Blast_"), [](Ctx& x) { burst(x, nthNumber(x.name, false) / 9.0, x.col); }},
        {pre("Blast_"), [](Ctx& x) { burst(x, nthNumber(x.name, false) / 13.0, x.col); }},
        {is("Time_Plus.png"), [](Ctx& x) { textSign(x, "+5", rgb8(60, 180, 80)); }},
        {is("Time_Minus.png"), [](Ctx& x) { textSign(x, "-5", rgb8(220, 50, 50)); }},
        {is("LFD_CHARACTER.png"), climber},
        {pre("LFD_tool_"), [](Ctx& x) { platform(x, num(x)); }},
        {sub("-sheet-ipad"),
         [](Ctx& x) {
             // The numbers are the kinds sortingFood() and sortingBox() share. A sheet whose name
             // holds none of the three words counts as bread, so a new food needs its own test
             // before the last branch.
             int kind = has(x.name, "Apple")    ? 1
                        : has(x.name, "Banana") ? 2
                        : has(x.name, "Choc")   ? 3
                                                : 4;
             sortingFood(x.cr(), x.w, x.h, kind);
         }},
        {[](std::string_view n) { return starts(n, "box") && n.size() == 8; },
         [](Ctx& x) { sortingBox(x.cr(), x.w, x.h, num(x)); }},
        {is("x.png"), [](Ctx& x) { cross(x, rgb8(220, 40, 40)); }},
        {is("Wrong_Odd_Man.png"), [](Ctx& x) { cross(x, rgb8(220, 40, 40)); }},
        {is("Right_Oddman.png"), [](Ctx& x) { check(x, rgb8(40, 170, 60)); }},
        {pre("Spl_One_Char_"), [](Ctx& x) { jelly(x, num(x)); }},
        {is("JELLY_POINT.png"),
         [](Ctx& x) {
             ellipse(x.cr(), x.w / 2, x.h * 0.8, x.w * 0.46, x.h * 0.16);
             fillStroke(x.cr(), x.col.lighter(0.5), 2, 0.8);
             x.tag(0, x.h * 0.72, x.w, x.h * 0.14);
         }},
    };
    // The table is static, built on the first call, so the returned reference stays valid
    // afterwards.
    return table;
}

}  // namespace assetgen::pictures
