// The games' help pictures: each shows the gesture that plays the game (a finger dragging,
// tapping, tilting or swiping), so the picture carries the meaning without the words.
#include <cmath>

#include "Icons.h"
#include "PictureKit.h"
#include "Style.h"

namespace assetgen::pictures {

namespace {

// A hand whose index fingertip is at (tx, ty), the finger pointing along `turn` (0: up),
// `size` about the hand's height.
void pointingHand(cairo_t* cr, double tx, double ty, double size, double turn = 0) {
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, turn);
    cairo_scale(cr, size / 120, size / 120);
    cairo_translate(cr, 0, 72);
    roundRect(cr, -12, -72, 24, 60, 12);  // finger
    style::shape(cr, kSkin, 3);
    roundRect(cr, -30, -22, 60, 62, 20);  // palm
    style::shape(cr, kSkin, 3);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 14, -18 + i * 16, 26, 14, 7);
        style::shape(cr, kSkin, 2);
    }
    cairo_restore(cr);
}

// Rings round a point a finger touches: a tap.
void tapRings(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 1; i <= 2; ++i) {
        ellipse(cr, cx, cy, r * i, r * i * 0.8);
        setColor(cr, kWhite, 0.9 - 0.3 * i);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// A thick arrow from (x0, y0) to (x1, y1), head at the end (and the start when `both`).
void motionArrow(cairo_t* cr, double x0, double y0, double x1, double y1, bool both,
                 Rgb color = kWhite) {
    const double a = std::atan2(y1 - y0, x1 - x0), head = 30;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, color);
    cairo_set_line_width(cr, 12);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    const auto tip = [&](double x, double y, double along) {
        cairo_move_to(cr, x + std::cos(along) * 8, y + std::sin(along) * 8);
        cairo_line_to(cr, x - std::cos(along - 0.5) * head, y - std::sin(along - 0.5) * head);
        cairo_line_to(cr, x - std::cos(along + 0.5) * head, y - std::sin(along + 0.5) * head);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    tip(x1, y1, a);
    if (both) tip(x0, y0, a + M_PI);
}

// A dashed path: the way something goes.
void dashedArc(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1) {
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    setColor(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A soft window the gesture is drawn in, so it reads on any background.
void stage(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, 40);
    setColor(cr, kWhite, 0.35);
    cairo_fill(cr);
}

// Brick breaker: a finger drags the paddle from side to side under the bricks and the ball.
void dragThePaddle(Ctx& x) {
    auto* cr = x.cr();
    stage(cr, 84, 320, 600, 480);
    const Rgb rows[] = {style::kRed, style::kOrange, style::kYellow};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            roundRect(cr, 134 + c * 72, 350 + r * 40, 64, 30, 6);
            style::shape(cr, rows[r], 3);
        }
    ellipse(cr, 420, 560, 18, 18);
    style::shape(cr, kWhite, 3);
    dashedArc(cr, 330, 690, 360, 600, 410, 575);
    roundRect(cr, 244, 690, 220, 36, 18);
    style::shape(cr, style::kRed.darker(0.1), 4);
    motionArrow(cr, 150, 660, 618, 660, true);
    pointingHand(cr, 354, 712, 150, 0);
}

// Flying fruit: a tap lifts the fruit; it falls between taps.
void tapTheFruitUp(Ctx& x) {
    auto* cr = x.cr();
    stage(cr, 84, 320, 600, 480);
    dashedArc(cr, 220, 650, 300, 380, 470, 430);
    style::place(cr, icon::flyingFruit, 470, 450, 170);
    motionArrow(cr, 560, 560, 560, 400, false);
    tapRings(cr, 300, 690, 38);
    pointingHand(cr, 300, 690, 170, 0);
}

// Platform jump: tilting the phone steers the jumper left and right over the platforms.
void tiltToSteer(Ctx& x) {
    auto* cr = x.cr();
    stage(cr, 84, 320, 600, 480);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 150 + i * 170, 740 - i * 130, 140, 20, 10);
        style::shape(cr, i == 1 ? style::kTeal : style::kGreen, 3);
    }
    cairo_save(cr);  // the phone, turned a little
    cairo_translate(cr, 384, 540);
    cairo_rotate(cr, -0.3);
    roundRect(cr, -80, -140, 160, 280, 24);
    style::shape(cr, style::kInk.lighter(0.2), 5);
    roundRect(cr, -64, -112, 128, 224, 10);
    style::shape(cr, style::kGlass, 2);
    style::place(cr, icon::teddy, 0, 0, 90);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 384, 540, 220, M_PI * 1.15, M_PI * 1.4);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 384, 540, 220, -M_PI * 0.4, -M_PI * 0.15);
    cairo_stroke(cr);
    motionArrow(cr, 190, 430, 170, 470, false);
    motionArrow(cr, 578, 430, 598, 470, false);
}

// Sort the tools: a swipe sends the piece in the middle to its box at the side.
void swipeToTheBox(Ctx& x) {
    auto* cr = x.cr();
    stage(cr, 60, 400, 648, 390);
    for (int s : {-1, 1}) {  // the two boxes
        const double cx = 384 + s * 230;
        roundRect(cr, cx - 80, 560, 160, 130, 14);
        style::shape(cr, style::kWood, 4);
        style::place(cr, s < 0 ? icon::apple : icon::bread, cx, 520, 90);
    }
    style::place(cr, icon::bread, 384, 560, 110);  // bread goes to the bread box
    motionArrow(cr, 420, 660, 560, 660, false);
    pointingHand(cr, 400, 660, 150, 0.5);
}

// Odd one out: a finger on the one jelly that is not like the others.
void tapTheOddJelly(Ctx& x) {
    auto* cr = x.cr();
    stage(cr, 84, 400, 600, 390);
    const double xs[] = {224, 384, 544, 304, 464};
    const double ys[] = {520, 520, 520, 660, 660};
    for (int i = 0; i < 5; ++i) {
        const bool odd = i == 4;
        cairo_move_to(cr, xs[i] - 50, ys[i] + 40);
        cairo_curve_to(cr, xs[i] - 56, ys[i] - 60, xs[i] + 56, ys[i] - 60, xs[i] + 50, ys[i] + 40);
        cairo_close_path(cr);
        style::shape(cr, odd ? style::kPurple : style::kYellow, 4);
        style::face(cr, xs[i], ys[i], 60);
    }
    tapRings(cr, 464, 680, 40);
    pointingHand(cr, 470, 692, 150, -0.2);
}

}  // namespace

bool drawHelpPicture(Ctx& x) {
    struct Help {
        std::string_view file;
        void (*draw)(Ctx&);
    };
    static const Help kHelps[] = {
        {"Tutorial_Arkanoid.png", dragThePaddle},
        {"Tutorial_flappy.png", tapTheFruitUp},
        {"Tutorial_Arkanoid_Game.png", tiltToSteer},
        {"Tutorial_blackpart.png", swipeToTheBox},
        {"Tutorial_blackpart_oddboo.png", tapTheOddJelly},
    };
    for (const Help& help : kHelps)
        if (help.file == x.name) {
            // Drawn for the full 768 x 1024 screen.
            cairo_save(x.cr());
            cairo_scale(x.cr(), x.w / 768, x.h / 1024);
            help.draw(x);
            cairo_restore(x.cr());
            return true;
        }
    return false;
}

}  // namespace assetgen::pictures
