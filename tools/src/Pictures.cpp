// Placeholder pictures. Every name belongs to a family (by its prefix) that gives the colour;
// the shape comes from what the picture is (a tool, a button, a fish, a background...). This
// file draws the screens, buttons and boards and runs the rule tables; ExamPictures.cpp and
// GamePictures.cpp draw the examinations' and the games' pieces. Objects get a transparent
// background, backgrounds are opaque.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Choices.h"
#include "Icons.h"
#include "PictureKit.h"
#include "Pictures.h"
#include "Style.h"

namespace assetgen {

namespace pictures {

namespace {

// Ties a name prefix to the base colour of the pictures that carry it. The test is case sensitive
// and looks only at the start of the name, so Main_Move_ and MAin_ are separate families.
struct Family {
    const char* prefix;
    Rgb color;
};
// First match wins, so longer prefixes come before the shorter ones they start with.
const Family kFamilies[] = {
    {"ph_ph1_", rgb8(40, 160, 160)},
    {"ph1_Zoom_", rgb8(220, 80, 80)},
    {"Move_Plaster", rgb8(130, 140, 160)},
    {"Move_", rgb8(220, 70, 70)},
    {"Injection_", rgb8(220, 70, 70)},
    {"ph2_", rgb8(60, 110, 210)},
    {"ph3_", rgb8(230, 100, 160)},
    {"Main_Move_", rgb8(230, 100, 160)},
    {"Injury_", rgb8(200, 60, 90)},
    {"Zoom_face", rgb8(150, 90, 200)},
    {"Zoom_", rgb8(230, 100, 160)},
    {"Zm_tb", rgb8(230, 100, 160)},
    {"zm_tub", rgb8(230, 100, 160)},
    {"Tap_Button", rgb8(230, 100, 160)},
    {"Touch_", rgb8(240, 120, 40)},
    {"Xray", rgb8(70, 90, 110)},
    {"Skeleton", rgb8(70, 90, 110)},
    {"ph4_", rgb8(70, 90, 110)},
    {"thumb_Plaster", rgb8(130, 140, 160)},
    {"PE_", rgb8(150, 90, 200)},
    {"MAin_", rgb8(245, 140, 40)},
    {"mini-game", rgb8(245, 140, 40)},
    {"settingbtn_", rgb8(240, 170, 30)},
    {"share-button", rgb8(240, 170, 30)},
    {"splash", rgb8(90, 170, 230)},
    {"play_portrait", rgb8(90, 170, 230)},
    {"choose_Char", rgb8(150, 100, 210)},
    {"level_level", rgb8(150, 100, 210)},
    {"level_treatment", rgb8(150, 100, 210)},
    {"miniGames_", rgb8(90, 180, 80)},
    {"Arkanoid", rgb8(210, 90, 50)},
    {"Ankroid", rgb8(210, 90, 50)},
    {"Tutorial_Arkanoid_Game", rgb8(150, 200, 60)},
    {"Tutorial_Arkanoid", rgb8(210, 90, 50)},
    {"SC_Card", rgb8(90, 90, 200)},
    {"SwapCard", rgb8(90, 90, 200)},
    {"Fish", rgb8(30, 160, 200)},
    {"Water_Ani", rgb8(30, 160, 200)},
    {"Garbage", rgb8(120, 120, 100)},
    {"Cat_Stunt", rgb8(30, 160, 200)},
    {"Phase6_", rgb8(30, 160, 200)},
    {"Bubble_LevelUp", rgb8(30, 160, 200)},
    {"split", rgb8(30, 160, 200)},
    {"Count_", rgb8(30, 160, 200)},
    {"go.png", rgb8(30, 160, 200)},
    {"blue_bubble", rgb8(30, 160, 200)},
    {"Flying_Bird", rgb8(100, 190, 240)},
    {"Piller", rgb8(100, 190, 240)},
    {"bee", rgb8(235, 190, 30)},
    {"Intersection", rgb8(100, 190, 240)},
    {"WaterDropBlast", rgb8(100, 190, 240)},
    {"HelpScreen_Flappy", rgb8(100, 190, 240)},
    {"Tutorial_flappy", rgb8(100, 190, 240)},
    {"Icon", rgb8(60, 150, 230)},
    {"Hit_It", rgb8(150, 100, 60)},
    {"GrassCut", rgb8(80, 170, 60)},
    {"Throw_Objetc", rgb8(170, 110, 60)},
    {"Tap_Blast", rgb8(250, 200, 60)},
    {"Blast_", rgb8(240, 110, 40)},
    {"ObjectCover", rgb8(120, 200, 240)},
    {"Time_", rgb8(170, 110, 60)},
    {"TA_Counter", rgb8(170, 110, 60)},
    {"Score_Level", rgb8(170, 110, 60)},
    {"LFD_CHARACTER", rgb8(150, 200, 60)},
    {"LFD_tool", rgb8(150, 200, 60)},
    {"Gold_buble", rgb8(240, 190, 40)},
    {"ColorTap", rgb8(150, 200, 60)},
    {"Jump_now", rgb8(150, 200, 60)},
    {"footballbackground", rgb8(150, 200, 60)},
    {"box", rgb8(230, 160, 50)},
    {"TOOLS_ENTER", rgb8(230, 160, 50)},
    {"x.png", rgb8(220, 40, 40)},
    {"Tutorial_blackpart", rgb8(40, 40, 40)},
    {"JELLY", rgb8(220, 80, 190)},
    {"Spl_One", rgb8(220, 80, 190)},
    {"Special_One", rgb8(220, 80, 190)},
    {"Right_Odd", rgb8(60, 180, 80)},
    {"Wrong_Odd", rgb8(220, 50, 50)},
    {"WISDOM", rgb8(230, 180, 60)},
    {"Play_Button", rgb8(80, 190, 90)},
    {"Timer_bg", rgb8(230, 180, 60)},
    {"score_bg", rgb8(230, 180, 60)},
    {"LFD_", rgb8(230, 180, 60)},
    {"level_complete", rgb8(230, 180, 60)},
    {"Level_Complete", rgb8(230, 180, 60)},
    {"Indicatorhand", rgb8(255, 205, 160)},
    {"char_cloth", rgb8(120, 170, 230)},
};

// Scans the table from the top, so Move_Plaster1.png stops at its own grey-blue and never reaches
// the red of Move_. A name with no listed prefix gets mid grey, so a picture needs no entry here
// to be drawable.
Rgb familyColor(std::string_view name) {
    for (const auto& f : kFamilies)
        if (starts(name, f.prefix)) return f.color;
    return rgb8(150, 150, 150);
}

}  // namespace

// A distinct colour for the n-th item of a series (cards, fish kinds, plasters...).
Rgb seriesColor(int n) {
    static const Rgb k[] = {rgb8(230, 60, 60),  rgb8(245, 150, 40), rgb8(240, 210, 40),
                            rgb8(90, 190, 70),  rgb8(40, 170, 200), rgb8(60, 90, 220),
                            rgb8(150, 80, 210), rgb8(230, 90, 170), rgb8(120, 90, 60),
                            rgb8(90, 100, 110), rgb8(40, 200, 150), rgb8(200, 200, 200),
                            rgb8(250, 120, 100)};
    // Wraps round after the 13 colours, so item 13 is red again like item 0. The cast to unsigned
    // keeps a negative n inside the table as well: with 32-bit ints, -1 becomes 4294967295 and
    // lands on index 8.
    return k[static_cast<unsigned>(n) % (sizeof k / sizeof k[0])];
}

// ---- backgrounds and big flat pieces -------------------------------------------------------

void background(Ctx& x) {
    // Paints a vertical gradient from a pale to a fuller tint of x.col, then the dots, the rim and
    // the caption place. Other scenes call it first and paint over it, so it has to cover the
    // whole picture. Names starting with Tutorial_ also get a heading and the gesture drawing.
    auto* cr = x.cr();
    auto* g = cairo_pattern_create_linear(0, 0, 0, x.h);
    Rgb top = x.col.lighter(0.6), bottom = x.col.lighter(0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, x.w, x.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so dropping ours
    // here only avoids a leak.
    cairo_pattern_destroy(g);
    // A quiet pattern of the family colour, so a background never passes for a blank screen.
    for (int i = 0; i < 14; ++i) {
        // Multiples of two fixed steps, wrapped by the picture's size, scatter the dots without a
        // random source, so the same picture comes out on each run. On a width of 768, dot 5 falls
        // at 925 - 768 = 157. The radii cycle through 40, 58, 76 and 94.
        double px = std::fmod(i * 173.0 + 60, x.w), py = std::fmod(i * 311.0 + 90, x.h);
        ellipse(cr, px, py, 40 + (i % 4) * 18, 40 + (i % 4) * 18);
        setColor(cr, x.col.lighter(0.8), 0.35);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 6);
    setColor(cr, x.col.darker(0.2), 0.5);
    cairo_rectangle(cr, 3, 3, x.w - 6, x.h - 6);
    cairo_stroke(cr);
    x.tag(x.w * 0.1, x.h * 0.45, x.w * 0.8, 40);
    if (!starts(x.name, "Tutorial_")) return;
    label(cr, "How to play", x.w * 0.15, x.h * 0.2, x.w * 0.7, 90, x.col.darker(0.4), 80, 10, true);
    drawHelpPicture(x);
}

void splashPicture(Ctx& x) {  // the title over a teddy patient and the doctor's things
    background(x);
    auto* cr = x.cr();
    label(cr, "Pelvaro", x.w * 0.1, x.h * 0.15, x.w * 0.8, x.h * 0.15, x.col.darker(0.45), 150, 10,
          true);
    double cx = x.w / 2, cy = x.h * 0.47;
    ellipse(cr, cx, cy, 170, 170);
    setColor(cr, kWhite, 0.6);
    cairo_fill(cr);
    // Painted from back to front: the teddy over the pale disc, then the three tools, which may
    // overlap it. The last argument turns a tool in radians, giving the outer two opposite tilts.
    style::place(cr, icon::teddy, cx, cy - 10, 250);
    style::place(cr, icon::thermometer, cx - 175, cy + 70, 170, -0.45);
    style::place(cr, icon::stethoscope, cx + 170, cy + 80, 170, 0.25);
    style::place(cr, icon::bandAid, cx + 30, cy + 120, 120, -0.3);
}

void roomBackground(Ctx& x) {  // the bedroom: wall, window and floor
    background(x);
    auto* cr = x.cr();
    cairo_rectangle(cr, 0, x.h * 0.78, x.w, x.h * 0.22);
    setColor(cr, rgb8(190, 140, 90));
    cairo_fill(cr);
    roundRect(cr, x.w * 0.62, x.h * 0.08, x.w * 0.3, x.h * 0.18, 8);
    fillStroke(cr, rgb8(170, 220, 250), 6);
    // The bar stands in the middle of the window: 0.62 + 0.3 / 2 = 0.77 of the width, over the
    // same 0.08 to 0.26 of the height. Move all of these together.
    strokeLine(cr, x.w * 0.77, x.h * 0.08, x.w * 0.77, x.h * 0.26, kWhite, 5);
}

// The night sky behind the brick breaker: its red and white words stand out from it.
void nightBackground(Ctx& x) {
    // Paints its own ground and does not go through background, so the caption place stays at the
    // default set by drawPicture.
    auto* cr = x.cr();
    cairo_rectangle(cr, 0, 0, x.w, x.h);
    setColor(cr, style::kNight);
    cairo_fill(cr);
    for (int i = 0; i < 28; ++i) {  // small and few: words are written over them
        const double px = std::fmod(i * 197.0 + 31, x.w), py = std::fmod(i * 283.0 + 57, x.h);
        star(cr, px, py, 3 + (i % 3), 1.5 + (i % 3) * 0.5);
        setColor(cr, style::kYellow, 0.35 + 0.1 * (i % 4));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 6);
    setColor(cr, style::kBlue, 0.6);
    cairo_rectangle(cr, 3, 3, x.w - 6, x.h - 6);
    cairo_stroke(cr);
    // The default caption colour is nearly black and would vanish on this sky.
    x.tagColor = kWhite;
}

void skyBackground(Ctx& x, bool water) {
    background(x);
    auto* cr = x.cr();
    for (int i = 0; i < 4; ++i) {
        double cx = x.w * (0.15 + 0.25 * i), cy = x.h * (0.12 + 0.07 * (i % 2));
        // The three puffs go into one path with a single fill, so the translucent white is laid
        // down once where they overlap; the middle one sits 14 higher.
        for (int k = -1; k <= 1; ++k) ellipse(cr, cx + k * 30, cy - (k == 0) * 14, 34, 24);
        setColor(cr, kWhite, 0.85);
        cairo_fill(cr);
    }
    if (water) {
        cairo_rectangle(cr, 0, x.h * 0.42, x.w, x.h * 0.58);
        setColor(cr, rgb8(40, 120, 190), 0.8);
        cairo_fill(cr);
    }
}

void waterFrame(Ctx& x) {  // the river, surface near y 560 of the screen, waves moving per frame
    auto* cr = x.cr();
    // The frame number at the end of the name drives the animation. The level bobs by up to 8
    // either way around 560 above the picture's bottom edge, and the wave phase moves by pi / 10 a
    // frame, so the ripple shape repeats after 20 frames.
    int n = nthNumber(x.name, true);
    double surface = x.h - 560 + 8 * std::sin(n * 0.6);
    cairo_move_to(cr, 0, surface);
    for (double px = 0; px <= x.w; px += 8)
        cairo_line_to(cr, px, surface + 10 * std::sin(px / 45.0 + n * M_PI / 10));
    cairo_line_to(cr, x.w, x.h);
    cairo_line_to(cr, 0, x.h);
    cairo_close_path(cr);
    setColor(cr, rgb8(60, 150, 220), 0.45);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        // Each streak drifts 12 to the right per frame and fmod brings it back at the left edge.
        // The ten rows start 60 below the surface and are 40 apart, so the last lies 420 below it.
        double px = std::fmod(i * 97.0 + n * 12, x.w), py = surface + 60 + i * 40;
        strokeLine(cr, px, py, px + 40, py, kWhite.mix(x.col, 0.3), 2);
    }
    x.tag(x.w * 0.2, surface + 20, x.w * 0.6, 24);
}

void overlay(Ctx& x) {  // translucent dark sheet for help text
    auto* cr = x.cr();
    cairo_rectangle(cr, 0, 0, x.w, x.h);
    setColor(cr, kDark, 0.65);
    cairo_fill(cr);
    x.tagColor = kWhite;
    x.tag(x.w * 0.1, x.h * 0.92, x.w * 0.8, 30);
}

void frameBorder(Ctx& x) {  // a frame around the close-up, open in the middle
    auto* cr = x.cr();
    roundRect(cr, 0, 0, x.w, x.h, 0);
    roundRect(cr, 40, 60, x.w - 80, x.h - 120, 30);
    // Under the even-odd rule the inner rectangle, lying inside the outer one, counts twice and
    // stays unpainted, which leaves the opening. The rule is part of the context's state, so it is
    // set back to winding below; otherwise later overlapping shapes would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, x.col.lighter(0.2), 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    x.tag(x.w * 0.2, 14, x.w * 0.6, 30);
}

// Wide panels: the tool panel, top bars; a dark one carries the game's white words.
void strip(Ctx& x, bool dark = false) {
    auto* cr = x.cr();
    // The radius is capped by the height: a strip 60 high gets 20 and not 28, so two corners still
    // fit on the short side.
    roundRect(cr, 2, 2, x.w - 4, x.h - 4, std::min(28.0, x.h / 3));
    fillStroke(cr, x.col.lighter(0.35), 4, 0.95);
    roundRect(cr, 14, 14, x.w - 28, x.h - 28, std::min(20.0, x.h / 4));
    if (dark)
        setColor(cr, style::kNight);
    else
        setColor(cr, x.col.lighter(0.6), 0.8);
    cairo_fill(cr);
    x.tag(x.w * 0.3, x.h - 26, x.w * 0.4, 20);
}

void grassStrip(Ctx& x) {
    auto* cr = x.cr();
    cairo_rectangle(cr, 0, x.h * 0.35, x.w, x.h * 0.65);
    setColor(cr, rgb8(150, 100, 60));
    cairo_fill(cr);
    // The green band runs down to 0.42 while the soil starts at 0.35, so the two overlap and no
    // gap shows between them.
    cairo_rectangle(cr, 0, x.h * 0.2, x.w, x.h * 0.22);
    setColor(cr, rgb8(80, 170, 60));
    cairo_fill(cr);
    for (double px = 0; px < x.w; px += 14) {
        cairo_move_to(cr, px, x.h * 0.25);
        // px steps by 14, so its remainder by 3 runs 0, 2, 1 and the tips are lowered by 0, 8 and
        // 4 in turn, which makes the blades uneven. Each move_to opens a new triangle, and one
        // fill after the loop closes and paints them together.
        cairo_line_to(cr, px + 7, x.h * 0.02 + std::fmod(px, 3) * 4);
        cairo_line_to(cr, px + 14, x.h * 0.25);
    }
    setColor(cr, rgb8(70, 160, 50));
    cairo_fill(cr);
    x.tag(x.w * 0.3, x.h * 0.6, x.w * 0.4, 24);
}

// ---- generic objects -----------------------------------------------------------------------

void panel(Ctx& x) {
    // Also the fallback of drawPicture for a name no rule knows. Measures scale with the shorter
    // side: 100 x 50 gives a corner radius of 9 and an outline of 2, while a picture under about
    // 37 across keeps the minimum outline of 1.5.
    auto* cr = x.cr();
    double r = std::min(x.w, x.h) * 0.18;
    roundRect(cr, 2, 2, x.w - 4, x.h - 4, r);
    fillStroke(cr, x.col, std::max(1.5, std::min(x.w, x.h) * 0.04));
    roundRect(cr, x.w * 0.08, x.h * 0.08, x.w * 0.84, x.h * 0.35, r * 0.7);
    setColor(cr, kWhite, 0.25);
    cairo_fill(cr);
}

void board(Ctx& x) {  // end boards and menu boards: a wooden panel with a light inset
    auto* cr = x.cr();
    roundRect(cr, 4, 4, x.w - 8, x.h - 8, 36);
    fillStroke(cr, x.col, 6);
    roundRect(cr, 30, 30, x.w - 60, x.h - 60, 24);
    setColor(cr, x.col.lighter(0.7));
    cairo_fill(cr);
    x.tag(x.w * 0.2, 34, x.w * 0.6, 24);
}

// A board the game writes green, red or white words on: a night-blue slate in a frame.
void slateBoard(Ctx& x, double frame = 22) {
    // frame is the width of the coloured rim. The night face is inset by it on all four sides, so
    // it has to stay below half the shorter side.
    auto* cr = x.cr();
    roundRect(cr, 4, 4, x.w - 8, x.h - 8, 36);
    fillStroke(cr, x.col, 6);
    roundRect(cr, frame, frame, x.w - 2 * frame, x.h - 2 * frame, 26);
    setColor(cr, style::kNight);
    cairo_fill(cr);
    x.tag(x.w * 0.2, 34, x.w * 0.6, 24);
}

void hitArea(Ctx& x) {  // hit boxes and tap areas: a translucent rectangle with a dashed edge
    auto* cr = x.cr();
    roundRect(cr, 1, 1, x.w - 2, x.h - 2, std::min(x.w, x.h) * 0.2);
    setColor(cr, x.col, 0.25);
    // Keeps the outline in the context so the dashed stroke below follows the same path as the
    // fill.
    cairo_fill_preserve(cr);
    double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, x.col.darker(0.2), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dash pattern outlives the stroke, so it is cleared; otherwise later lines on this canvas
    // would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void disc(Ctx& x, Rgb c, double alpha) {
    ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 - 2, x.h / 2 - 2);
    fillStroke(x.cr(), c, std::max(1.5, std::min(x.w, x.h) * 0.04), alpha);
}

void bubble(Ctx& x, Rgb c) {
    auto* cr = x.cr();
    // r comes from the shorter side, so the bubble stays round in an oblong picture. The gradient
    // runs from a small white spot up and to the left out to the tinted rim, which gives the look
    // of a lit ball; both ends are translucent.
    double r = std::min(x.w, x.h) / 2 - 2;
    auto* g = cairo_pattern_create_radial(x.w * 0.4, x.h * 0.35, r * 0.1, x.w / 2, x.h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.55);
    ellipse(cr, x.w / 2, x.h / 2, r, r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, c.darker(0.2), 0.8);
    cairo_set_line_width(cr, std::max(1.5, r * 0.05));
    cairo_stroke(cr);
    ellipse(cr, x.w * 0.36, x.h * 0.3, r * 0.2, r * 0.12);
    setColor(cr, kWhite, 0.8);
    cairo_fill(cr);
}

void liquid(Ctx& x, Rgb c) {
    roundRect(x.cr(), 1, 1, x.w - 2, x.h - 2, std::min(x.w, x.h) * 0.3);
    fillStroke(x.cr(), c, 1.5, 0.9);
    x.tag(0, x.h * 0.4, x.w, x.h * 0.2);
}

// Score and time boxes: a display the game writes into, light for its dark words, night for
// its white and red ones.
void counter(Ctx& x, bool dark) {
    auto* cr = x.cr();
    roundRect(cr, 2, 2, x.w - 4, x.h - 4, x.h * 0.3);
    fillStroke(cr, x.col, 3);
    // The dark display reaches nearly to the rim: the clock's digits fill the box's height.
    const double inset = dark ? 4 : x.h * 0.14;
    roundRect(cr, x.w * 0.04, inset, x.w * 0.92, x.h - 2 * inset, x.h * 0.2);
    setColor(cr, dark ? style::kNight : x.col.lighter(0.75));
    cairo_fill(cr);
    x.tag(x.w * 0.1, x.h * 0.62, x.w * 0.8, x.h * 0.18);
}

void entryPanel(Ctx& x) {  // the sorting game's entry plate, with swipe arrows to both sides
    auto* cr = x.cr();
    roundRect(cr, 3, x.h * 0.3, x.w - 6, x.h * 0.67, 20);
    fillStroke(cr, x.col, 4);
    for (int s : {-1, 1}) {
        // s mirrors one arrow: -1 puts its tip at 14 and its base at 54 from the left edge, 1 puts
        // them at w - 14 and w - 54.
        double tip = x.w / 2 + s * (x.w / 2 - 14), base = x.w / 2 + s * (x.w / 2 - 54);
        cairo_move_to(cr, tip, x.h * 0.62);
        cairo_line_to(cr, base, x.h * 0.45);
        cairo_line_to(cr, base, x.h * 0.79);
        cairo_close_path(cr);
        setColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
    x.tag(x.w * 0.25, x.h * 0.82, x.w * 0.5, x.h * 0.1);
}

// ---- buttons and their glyphs ----------------------------------------------------------------

enum class Glyph {
    None,
    Home,
    Replay,
    Menu,
    Next,
    Gear,
    SoundOn,
    SoundOff,
    Share,
    Back,
    Left,
    Right,
    Play,
    Fish
};

// The menu as a child reads it: a toy box with a ball, a star and a block peeking out.
void toyBox(cairo_t* cr, double cx, double cy, double s) {
    // The toys are drawn first and the box after them, so the box front hides what hangs below its
    // top edge.
    ellipse(cr, cx - s * 0.18, cy - s * 0.12, s * 0.17, s * 0.17);  // the ball
    style::shape(cr, style::kRed, s * 0.04);
    star(cr, cx + s * 0.2, cy - s * 0.18, s * 0.2, s * 0.09);
    style::shape(cr, style::kYellow, s * 0.04);
    roundRect(cr, cx - s * 0.02, cy - s * 0.16, s * 0.18, s * 0.18, s * 0.03);  // a block
    style::shape(cr, style::kGreen, s * 0.04);
    roundRect(cr, cx - s * 0.46, cy, s * 0.92, s * 0.48, s * 0.08);  // the box
    style::shape(cr, style::kWood, s * 0.05);
    strokeLine(cr, cx - s * 0.34, cy + s * 0.2, cx + s * 0.34, cy + s * 0.2,
               style::kWood.darker(0.3), s * 0.05);
    cairo_save(cr);  // the lid, swung open behind
    // The origin moves to the box's top left corner so the lid turns about it like a hinge. With y
    // down, the negative angle lifts the free end on the right.
    cairo_translate(cr, cx - s * 0.46, cy);
    cairo_rotate(cr, -0.45);
    roundRect(cr, -s * 0.02, -s * 0.14, s * 0.6, s * 0.14, s * 0.05);
    style::shape(cr, style::kWood.lighter(0.2), s * 0.04);
    cairo_restore(cr);
}

// Next as a child reads it: one big fat arrow pointing on.
void bigArrow(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.46);
    cairo_line_to(cr, cx + s * 0.52, cy);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.46);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.18);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    style::shape(cr, style::kGreen, s * 0.07);
}

// Draws g inside a box of about s around (cx, cy). Colour and line width are set once here, and
// the plain cases rely on them. Menu and Next ignore c and bring their own colours, as does the
// cross of SoundOff.
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double s, Rgb c) {
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.12);
    switch (g) {
        case Glyph::Home:
            cairo_move_to(cr, cx - s * 0.5, cy);
            cairo_line_to(cr, cx, cy - s * 0.5);
            cairo_line_to(cr, cx + s * 0.5, cy);
            cairo_stroke(cr);
            cairo_rectangle(cr, cx - s * 0.32, cy, s * 0.64, s * 0.45);
            cairo_fill(cr);
            break;
        case Glyph::Replay:
            // The ring leaves a gap of 0.6 radians on the right, next to the arrowhead filled
            // below.
            cairo_arc(cr, cx, cy, s * 0.38, 0.3, 2 * M_PI - 0.3);
            cairo_stroke(cr);
            cairo_move_to(cr, cx + s * 0.5, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.42, cy + s * 0.05);
            cairo_line_to(cr, cx + s * 0.1, cy - s * 0.12);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Glyph::Menu:
            toyBox(cr, cx, cy, s);
            break;
        case Glyph::Next:
            bigArrow(cr, cx, cy, s);
            break;
        case Glyph::Play:
        case Glyph::Right:
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.42, cy);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.4);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Glyph::Back:
        case Glyph::Left:
            cairo_move_to(cr, cx + s * 0.3, cy - s * 0.4);
            cairo_line_to(cr, cx - s * 0.42, cy);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.4);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Glyph::Gear:
            star(cr, cx, cy, s * 0.48, s * 0.36, 8);
            cairo_fill(cr);
            ellipse(cr, cx, cy, s * 0.15, s * 0.15);
            setColor(cr, kWhite);
            cairo_fill(cr);
            break;
        case Glyph::SoundOn:
        case Glyph::SoundOff:
            cairo_move_to(cr, cx - s * 0.45, cy - s * 0.15);
            cairo_line_to(cr, cx - s * 0.25, cy - s * 0.15);
            cairo_line_to(cr, cx, cy - s * 0.4);
            cairo_line_to(cr, cx, cy + s * 0.4);
            cairo_line_to(cr, cx - s * 0.25, cy + s * 0.15);
            cairo_line_to(cr, cx - s * 0.45, cy + s * 0.15);
            cairo_close_path(cr);
            cairo_fill(cr);
            if (g == Glyph::SoundOn) {
                cairo_arc(cr, cx + s * 0.05, cy, s * 0.25, -0.8, 0.8);
                cairo_stroke(cr);
                // The first arc is stroked before this one begins because cairo_arc joins an open
                // path to its start with a straight line.
                cairo_arc(cr, cx + s * 0.05, cy, s * 0.42, -0.8, 0.8);
                cairo_stroke(cr);
            } else {
                strokeLine(cr, cx + s * 0.12, cy - s * 0.2, cx + s * 0.5, cy + s * 0.2,
                           rgb8(220, 30, 30), s * 0.12);
                strokeLine(cr, cx + s * 0.12, cy + s * 0.2, cx + s * 0.5, cy - s * 0.2,
                           rgb8(220, 30, 30), s * 0.12);
            }
            break;
        case Glyph::Share:
            strokeLine(cr, cx - s * 0.3, cy, cx + s * 0.3, cy - s * 0.3, c, s * 0.1);
            strokeLine(cr, cx - s * 0.3, cy, cx + s * 0.3, cy + s * 0.3, c, s * 0.1);
            for (auto [px, py] : {std::pair{-0.3, 0.0}, {0.3, -0.3}, {0.3, 0.3}}) {
                ellipse(cr, cx + px * s, cy + py * s, s * 0.14, s * 0.14);
                cairo_fill(cr);
            }
            break;
        case Glyph::Fish:
            ellipse(cr, cx - s * 0.05, cy, s * 0.35, s * 0.2);
            cairo_fill(cr);
            cairo_move_to(cr, cx + s * 0.25, cy);
            cairo_line_to(cr, cx + s * 0.5, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.5, cy + s * 0.2);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Glyph::None:
            break;
    }
}

void button(Ctx& x, Glyph g, bool round = false) {
    auto* cr = x.cr();
    if (round) {
        ellipse(cr, x.w / 2, x.h / 2, x.w / 2 - 3, x.h / 2 - 3);
    } else {
        roundRect(cr, 3, 3, x.w - 6, x.h - 6, std::min(x.w, x.h) * 0.25);
    }
    fillStroke(cr, x.col, std::max(2.0, std::min(x.w, x.h) * 0.05));
    ellipse(cr, x.w / 2, x.h * 0.3, x.w * 0.36, x.h * 0.14);
    setColor(cr, kWhite, 0.3);
    cairo_fill(cr);
    // Size and centre leave the foot of the face free: on a 100 x 100 picture s is 55 and the
    // glyph ends near 45 + 27.5 = 72.5, just above the caption at 74.
    double s = std::min(x.w, x.h) * 0.55;
    glyph(cr, g, x.w / 2, x.h * 0.45, s, kWhite);
    x.tag(x.w * 0.1, x.h * 0.74, x.w * 0.8, x.h * 0.16);
}

// A button the game writes its word on: a flat face (the shine only along its top edge).
void wordButton(Ctx& x, Rgb face) {
    auto* cr = x.cr();
    x.col = face;
    roundRect(cr, 3, 3, x.w - 6, x.h - 6, std::min(x.w, x.h) * 0.25);
    fillStroke(cr, face, std::max(2.0, std::min(x.w, x.h) * 0.05));
    // The shine ends at 0.18 of the height, which leaves the middle one flat colour behind the
    // word.
    roundRect(cr, x.w * 0.2, x.h * 0.08, x.w * 0.6, x.h * 0.1, x.h * 0.05);
    setColor(cr, kWhite, 0.3);
    cairo_fill(cr);
    x.tag(x.w * 0.1, x.h * 0.74, x.w * 0.8, x.h * 0.16);
}

// Tests run in order and are case sensitive; the first hit decides. The prefix settingbtn_ itself
// contains setting, so the gear asks for setting.png, and settingbtn_home.png gets the house. A
// name that hits nothing gives None, and the button is drawn without a glyph.
Glyph glyphFor(std::string_view n) {
    if (has(n, "home") || n == "LFD_pre.png") return Glyph::Home;
    if (has(n, "REPLAY")) return Glyph::Replay;
    if (has(n, "menu")) return Glyph::Menu;
    if (has(n, "next")) return Glyph::Next;
    if (has(n, "setting.png")) return Glyph::Gear;
    if (has(n, "sound-off")) return Glyph::SoundOff;
    if (has(n, "sound-on")) return Glyph::SoundOn;
    if (has(n, "share")) return Glyph::Share;
    if (has(n, "back")) return Glyph::Back;
    if (has(n, "Fish_Button")) return Glyph::Fish;
    if (has(n, "play") || has(n, "Play")) return Glyph::Play;
    return Glyph::None;
}

// A sign hanging from two ropes with the board at its foot (the main menu's signs).
void hangingSign(Ctx& x, double boardTop, double boardBottom, Glyph g, std::string_view word) {
    auto* cr = x.cr();
    // The ropes run 5 past the top of the board, which is painted after them and hides their ends.
    strokeLine(cr, x.w * 0.3, 0, x.w * 0.3, boardTop + 5, rgb8(120, 80, 40), 5);
    strokeLine(cr, x.w * 0.7, 0, x.w * 0.7, boardTop + 5, rgb8(120, 80, 40), 5);
    roundRect(cr, 6, boardTop, x.w - 12, boardBottom - boardTop, 24);
    fillStroke(cr, x.col, 5);
    // Contents are placed by the board's height bh: for a board from 290 to 470 it is 180, the
    // glyph is 81 in size and centred at y 371, and the word's box starts at 317.
    double bh = boardBottom - boardTop;
    glyph(cr, g, x.w * 0.22, boardTop + bh * 0.45, bh * 0.45, kWhite);
    label(cr, word, x.w * 0.35, boardTop + bh * 0.15, x.w * 0.6, bh * 0.55, kWhite, 60, 8, true);
    x.tag(x.w * 0.1, boardBottom - bh * 0.28, x.w * 0.8, bh * 0.2);
}

// ---- the hint hand, the title and particle textures ------------------------------------------

void hand(Ctx& x) {  // hint hand: index finger pointing to the top-left corner
    auto* cr = x.cr();
    // The shapes are laid out pointing straight up around the origin in units of 1/120 of the
    // shorter side, and the context turns them 45 degrees to the left. On a 120 x 120 picture the
    // fingertip at (0, -72) ends up near (9, 9). Changing the finger's length moves this point.
    cairo_save(cr);
    cairo_translate(cr, x.w / 2, x.h / 2);
    cairo_rotate(cr, -M_PI / 4);
    double s = std::min(x.w, x.h) / 120.0;
    cairo_scale(cr, s, s);
    roundRect(cr, -12, -72, 24, 60, 12);  // finger
    fillStroke(cr, kSkin, 3);
    roundRect(cr, -30, -22, 60, 62, 20);  // palm
    fillStroke(cr, kSkin, 3);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 14, -18 + i * 16, 26, 14, 7);
        fillStroke(cr, kSkin, 2);
    }
    cairo_restore(cr);
    x.tag(x.w * 0.45, x.h * 0.78, x.w * 0.5, x.h * 0.14);
}

void title(Ctx& x) {
    auto* cr = x.cr();
    roundRect(cr, 4, 4, x.w - 8, x.h - 8, 50);
    fillStroke(cr, x.col, 6);
    label(cr, "Pelvaro", 20, x.h * 0.1, x.w - 40, x.h * 0.65, kWhite, 140, 10, true);
    x.tag(x.w * 0.2, x.h * 0.76, x.w * 0.6, x.h * 0.12);
}

void particleTexture(Ctx& x) {
    auto* cr = x.cr();
    // Half the width serves as the centre on both axes, so these textures are expected to be
    // square.
    double c = x.w / 2;
    if (has(x.name, "star")) {
        star(cr, c, c + 1, c - 1, c * 0.45);
        setColor(cr, kWhite);
        cairo_fill(cr);
    } else if (has(x.name, "bubble")) {
        ellipse(cr, c, c, c - 2, c - 2);
        setColor(cr, kWhite, 0.25);
        cairo_fill_preserve(cr);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        auto* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        // Alpha falls to zero at radius c and stays zero beyond it, because gradients pad with
        // their last stop; the corners of the rectangle therefore stay clear.
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, 0, x.w, x.h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    x.noTag();  // white on transparent: particle colours tint it
}

const std::vector<Rule>& frontRules() {
    // Built on the first call and kept for the run. The order matters: exact names and narrow
    // prefixes stand above the wider ones that would also match them, as miniGames_board does
    // above miniGames_ and Tutorial_blackpart above the general Tutorial_ background.
    static const std::vector<Rule> table = {
        {pre("ptex_"), particleTexture},
        {pre("splash_"), splashPicture},
        // Backgrounds and overlays.
        {pre("Tutorial_blackpart"),
         [](Ctx& x) {
             overlay(x);
             drawHelpPicture(x);
         }},
        {is("ph1_Zoom_frame.png"), frameBorder},
        {is("ph_ph1_i-pad.png"), roomBackground},
        // Night fishing: the green "Game Over" at y 640 stands out from the sky over the water.
        {is("Fishing_Bg.png"),
         [](Ctx& x) {
             nightBackground(x);
             auto* cr = x.cr();
             ellipse(cr, x.w * 0.8, x.h * 0.1, 46, 46);  // the moon
             style::shape(cr, style::kCream, 4);
             // The water from the river's surface (y 560 of the screen) down.
             const double surface = x.h * (1 - 560.0 / 1024);
             // On a picture 1024 high, surface is 464, counted from the top. The water goes over
             // the lower part of the sky, so stars below that line are hidden.
             cairo_rectangle(cr, 0, surface, x.w, x.h - surface);
             setColor(cr, rgb8(24, 70, 120));
             cairo_fill(cr);
         }},
        {is("Flying_Bird_Bg.png"), [](Ctx& x) { skyBackground(x, false); }},
        // Red "Tap to play" is written on them.
        {[](std::string_view n) { return n == "Jump_now_bg.png" || n == "Ankroid_BG.png"; },
         nightBackground},
        {pre("Water_Ani"), waterFrame},
        {is("footballbackground.png"), background},
        // Counter boxes and the Play button carry "_bg" in their names but are small pieces.
        {[](std::string_view n) {
             return n == "Timer_bg.png" || n == "Time_Counter.png" || n == "TA_Counter.png";
         },
         [](Ctx& x) { counter(x, true); }},
        {[](std::string_view n) { return n == "score_bg.png" || n == "ColorTap_Box.png"; },
         [](Ctx& x) { counter(x, false); }},
        // The game writes "Play" on it, so it carries no glyph of its own.
        // White and black words both: a flat face of the one blue they both stand out from.
        {is("Play_Button_Bg.png"), [](Ctx& x) { wordButton(x, style::kMidBlue); }},
        {[](std::string_view n) {
             // This net is wide and paints a full-size ground. A small piece or a special scene
             // whose name holds one of these parts needs its own rule higher up, as Timer_bg.png
             // and Fishing_Bg.png have.
             return has(n, "_bg") || has(n, "_Bg") || has(n, "BG") || has(n, "Bg.png") ||
                    starts(n, "splash_") || starts(n, "Tutorial_");
         },
         background},
        {is("TOOLS_ENTER_PANEL.png"), entryPanel},
        {is("Flying_Bird_Grass.png"), grassStrip},
        {is("ph_ph1_panal.png"), [](Ctx& x) { strip(x); }},
        {[](std::string_view n) {
             return n == "WISDOM_Button_Panel.png" || n == "Score_Level_Panel.png";
         },
         [](Ctx& x) { strip(x, true); }},
        {is("ph_ph1_bed.png"),
         [](Ctx& x) {
             auto* cr = x.cr();
             roundRect(cr, 20, 0, x.w - 40, x.h * 0.35, 40);  // headboard
             fillStroke(cr, rgb8(160, 100, 60), 5);
             roundRect(cr, 40, x.h * 0.22, x.w - 80, x.h * 0.76, 30);  // mattress
             fillStroke(cr, rgb8(245, 245, 250), 4);
             ellipse(cr, x.w / 2, x.h * 0.3, x.w * 0.28, x.h * 0.08);  // pillow behind the head
             fillStroke(cr, kWhite, 3);
             x.tag(x.w * 0.3, x.h * 0.05, x.w * 0.4, 24);
         }},
        // Hint hand and hit areas.
        {is("Indicatorhand.png"), hand},
        {[](std::string_view n) {
             return n == "Move_stethoscop_Touch.png" || n == "Intersection.png" ||
                    n == "SC_Card_Image_Hide.png" || has(n, "_Touch.png") ||
                    n == "blue_bubble.png" || n == "Icon.png";
         },
         hitArea},
        // Main menu.
        {is("MAin_pelvaro.png"), title},
        {pre("MAin_tool-"), [](Ctx& x) { menuTool(x.cr(), x.w, x.h, num(x)); }},
        {is("MAin_play.png"), [](Ctx& x) { hangingSign(x, 290, 470, Glyph::Play, "Play"); }},
        {is("mini-game.png"),
         [](Ctx& x) {
             // None leaves the left part of the sign free for the teddy, centred at 250, halfway
             // between 160 and 340.
             hangingSign(x, 160, 340, Glyph::None, "Mini games");
             style::place(x.cr(), icon::teddy, x.w * 0.2, 250, 92);
         }},
        {pre("MAin_sound-"),
         [](Ctx& x) {
             // The end of the name picks both glyph and word: MAin_sound-off.png gets the
             // crossed-out speaker and Off, while sound-on gets the waves and On.
             hangingSign(x, 120, 290, glyphFor(x.name), has(x.name, "off") ? "Off" : "On");
         }},
        // Buttons.
        {[](std::string_view n) {
             return starts(n, "settingbtn_") || n == "share-button.png" || n == "LFD_pre.png" ||
                    n == "LFD_home.png" || n == "level_complete_REPLAY.png" ||
                    n == "choose_Char_back.png" || starts(n, "Cat_Stunt_") ||
                    n == "Fish_Button.png";
         },
         [](Ctx& x) {
             button(x, glyphFor(x.name), has(x.name, "Cat_Stunt") || has(x.name, "Fish_"));
         }},
        {[](std::string_view n) { return n == "play_portrait.png" || n == "Tap_Button.png"; },
         // The TAP button's word is the game's own label, so it gets no glyph.
         [](Ctx& x) {
             if (x.name == "Tap_Button.png") return wordButton(x, style::kMidBlue);
             button(x, Glyph::Play);
         }},
        {pre("choose_Char_character-"),
         // The second picture chooses the fourth patient (and the third the third).
         [](Ctx& x) { patientPortrait(x.cr(), x.w, x.h, num(x) == 2 ? 4 : num(x)); }},
        {sub("treatment-"), [](Ctx& x) { treatmentPicture(x.cr(), x.w, x.h, num(x)); }},
        {pre("miniGames_board"), board},
        {pre("miniGames_"), [](Ctx& x) { miniGamePicture(x.cr(), x.w, x.h, num(x)); }},
        {is("Level_Complete_BOX.png"),
         [](Ctx& x) {  // three stars along the top, clear of the captions below
             slateBoard(x, 22);
             for (int i = -1; i <= 1; ++i) {
                 // The middle star is raised by 14 and larger by 8: its centre is at 74 and its
                 // tip at 30, still below the slate's rim of 22. The outer tips are at 52.
                 star(x.cr(), x.w / 2 + i * 90, 88 - (i == 0) * 14, 36 + (i == 0) * 8, 16);
                 fillStroke(x.cr(), style::kYellow, 4);
             }
         }},
        // Its label runs nearly edge to edge: a thin frame.
        {is("HelpScreen_FlappyFruit.png"), [](Ctx& x) { slateBoard(x, 9); }},
    };
    return table;
}

}  // namespace pictures

// Draws the picture for name and reports whether a drawer knew it. Patient parts come first, then
// the panel tools, and only then the rule tables, so a rule for a name one of those two takes is
// never reached. A name nobody takes still gets a plain panel in its family colour, but the result
// is false.
bool drawPicture(Canvas& canvas, std::string_view name, bool caption) {
    using namespace pictures;
    if (drawPatientPart(canvas, name, caption)) return true;
    if (drawPanelTool(canvas, name)) {
        // Panel tools have no Ctx that could move the caption, so it goes across the middle fifth
        // of the height.
        if (caption)
            nameTag(canvas.cr(), name, 0, canvas.height() * 0.4, canvas.width(),
                    canvas.height() * 0.2, {0.1, 0.1, 0.12});
        return true;
    }
    Ctx x{canvas, name, familyColor(name), double(canvas.width()), double(canvas.height()), 0, 0,
          0,      0};
    // The default caption place, set before drawing so that a drawer without a tag call still has
    // a valid one.
    x.tag(x.w * 0.05, x.h * 0.4, x.w * 0.9, x.h * 0.2);
    const Rule* found = nullptr;
    // The test of found comes first, so once a rule has matched, later match functions are not
    // called and the earliest rule keeps its place.
    for (const auto* table : {&frontRules(), &examRules(), &gameRules()})
        for (const Rule& rule : *table)
            if (!found && rule.match(name)) found = &rule;
    if (found)
        found->draw(x);
    else
        panel(x);
    // Read after drawing, because drawers change the place and colour through the Ctx they are
    // handed. Width zero, set by noTag, suppresses the caption.
    if (caption && x.tw > 0) nameTag(canvas.cr(), name, x.tx, x.ty, x.tw, x.th, x.tagColor);
    return found != nullptr;
}

}  // namespace assetgen
