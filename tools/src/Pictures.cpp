// Placeholder pictures. Every name belongs to a family (by its prefix) that gives the colour;
// the shape comes from what the picture is (a tool, a button, a fish, a background...), and the
// file's name is written small on it. Objects get a transparent background, backgrounds are
// opaque.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Pictures.h"

#include "Choices.h"
#include "Icons.h"
#include "Style.h"

namespace assetgen {

namespace {

bool starts(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool has(std::string_view s, std::string_view p) {
    return s.find(p) != std::string_view::npos;
}

// Numbers in the name: "Fish10_3.png" has first 10 and last 3; 0 when there is none.
int nthNumber(std::string_view s, bool last) {
    int found = 0;
    bool any = false;
    for (size_t i = 0; i < s.size();) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            int v = 0;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                v = v * 10 + (s[i++] - '0');
            if (!last && !any) return v;
            found = v;
            any = true;
        } else {
            ++i;
        }
    }
    return found;
}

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

Rgb familyColor(std::string_view name) {
    for (const auto& f : kFamilies)
        if (starts(name, f.prefix)) return f.color;
    return rgb8(150, 150, 150);
}

// A distinct colour for the n-th item of a series (cards, fish kinds, plasters...).
Rgb seriesColor(int n) {
    static const Rgb k[] = {rgb8(230, 60, 60),  rgb8(245, 150, 40), rgb8(240, 210, 40),
                            rgb8(90, 190, 70),  rgb8(40, 170, 200), rgb8(60, 90, 220),
                            rgb8(150, 80, 210), rgb8(230, 90, 170), rgb8(120, 90, 60),
                            rgb8(90, 100, 110), rgb8(40, 200, 150), rgb8(200, 200, 200),
                            rgb8(250, 120, 100)};
    return k[static_cast<unsigned>(n) % (sizeof k / sizeof k[0])];
}

struct Ctx {
    Canvas& c;
    std::string_view name;
    Rgb col;
    double w, h;
    // Where the name goes; drawers move it off busy areas. Empty width: no name.
    double tx, ty, tw, th;
    Rgb tagColor{0.1, 0.1, 0.12};
    cairo_t* cr() const { return c.cr(); }
    void tag(double x, double y, double ww, double hh) { tx = x, ty = y, tw = ww, th = hh; }
    void noTag() { tw = 0; }
};

constexpr Rgb kWhite{1, 1, 1}, kDark{0.12, 0.12, 0.15}, kSkin = rgb8(255, 205, 160);

// ---- backgrounds and big flat pieces -------------------------------------------------------

void background(Ctx& x) {
    auto* cr = x.cr();
    auto* g = cairo_pattern_create_linear(0, 0, 0, x.h);
    Rgb top = x.col.lighter(0.6), bottom = x.col.lighter(0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, x.w, x.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A quiet pattern of the family colour, so a background never passes for a blank screen.
    for (int i = 0; i < 14; ++i) {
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
    if (starts(x.name, "Tutorial_"))
        label(cr, "How to play", x.w * 0.15, x.h * 0.2, x.w * 0.7, 90, x.col.darker(0.4), 80, 10,
              true);
}

void roomBackground(Ctx& x) {  // the bedroom: wall, window and floor
    background(x);
    auto* cr = x.cr();
    cairo_rectangle(cr, 0, x.h * 0.78, x.w, x.h * 0.22);
    setColor(cr, rgb8(190, 140, 90));
    cairo_fill(cr);
    roundRect(cr, x.w * 0.62, x.h * 0.08, x.w * 0.3, x.h * 0.18, 8);
    fillStroke(cr, rgb8(170, 220, 250), 6);
    strokeLine(cr, x.w * 0.77, x.h * 0.08, x.w * 0.77, x.h * 0.26, kWhite, 5);
}

void skyBackground(Ctx& x, bool water) {
    background(x);
    auto* cr = x.cr();
    for (int i = 0; i < 4; ++i) {
        double cx = x.w * (0.15 + 0.25 * i), cy = x.h * (0.12 + 0.07 * (i % 2));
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
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, x.col.lighter(0.2), 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    x.tag(x.w * 0.2, 14, x.w * 0.6, 30);
}

void strip(Ctx& x) {  // wide panels: the tool panel, top bars
    auto* cr = x.cr();
    roundRect(cr, 2, 2, x.w - 4, x.h - 4, std::min(28.0, x.h / 3));
    fillStroke(cr, x.col.lighter(0.35), 4, 0.95);
    roundRect(cr, 14, 14, x.w - 28, x.h - 28, std::min(20.0, x.h / 4));
    setColor(cr, x.col.lighter(0.6), 0.8);
    cairo_fill(cr);
    x.tag(x.w * 0.3, x.h - 26, x.w * 0.4, 20);
}

void grassStrip(Ctx& x) {
    auto* cr = x.cr();
    cairo_rectangle(cr, 0, x.h * 0.35, x.w, x.h * 0.65);
    setColor(cr, rgb8(150, 100, 60));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, x.h * 0.2, x.w, x.h * 0.22);
    setColor(cr, rgb8(80, 170, 60));
    cairo_fill(cr);
    for (double px = 0; px < x.w; px += 14) {
        cairo_move_to(cr, px, x.h * 0.25);
        cairo_line_to(cr, px + 7, x.h * 0.02 + std::fmod(px, 3) * 4);
        cairo_line_to(cr, px + 14, x.h * 0.25);
    }
    setColor(cr, rgb8(70, 160, 50));
    cairo_fill(cr);
    x.tag(x.w * 0.3, x.h * 0.6, x.w * 0.4, 24);
}

// ---- generic objects -----------------------------------------------------------------------

void panel(Ctx& x) {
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

void hitArea(Ctx& x) {  // hit boxes and tap areas: a translucent rectangle with a dashed edge
    auto* cr = x.cr();
    roundRect(cr, 1, 1, x.w - 2, x.h - 2, std::min(x.w, x.h) * 0.2);
    setColor(cr, x.col, 0.25);
    cairo_fill_preserve(cr);
    double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, x.col.darker(0.2), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void disc(Ctx& x, Rgb c, double alpha = 1) {
    ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 - 2, x.h / 2 - 2);
    fillStroke(x.cr(), c, std::max(1.5, std::min(x.w, x.h) * 0.04), alpha);
}

void bubble(Ctx& x, Rgb c) {
    auto* cr = x.cr();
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

void counter(Ctx& x) {  // score and time boxes: a light display the game writes into
    auto* cr = x.cr();
    roundRect(cr, 2, 2, x.w - 4, x.h - 4, x.h * 0.3);
    fillStroke(cr, x.col, 3);
    roundRect(cr, x.w * 0.08, x.h * 0.18, x.w * 0.84, x.h * 0.64, x.h * 0.2);
    setColor(cr, x.col.lighter(0.75));
    cairo_fill(cr);
    x.tag(x.w * 0.1, x.h * 0.62, x.w * 0.8, x.h * 0.18);
}

void entryPanel(Ctx& x) {  // the sorting game's entry plate, with swipe arrows to both sides
    auto* cr = x.cr();
    roundRect(cr, 3, x.h * 0.3, x.w - 6, x.h * 0.67, 20);
    fillStroke(cr, x.col, 4);
    for (int s : {-1, 1}) {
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
            cairo_arc(cr, cx, cy, s * 0.38, 0.3, 2 * M_PI - 0.3);
            cairo_stroke(cr);
            cairo_move_to(cr, cx + s * 0.5, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.42, cy + s * 0.05);
            cairo_line_to(cr, cx + s * 0.1, cy - s * 0.12);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Glyph::Menu:
            for (int i = -1; i <= 1; ++i)
                strokeLine(cr, cx - s * 0.4, cy + i * s * 0.28, cx + s * 0.4, cy + i * s * 0.28, c,
                           s * 0.14);
            break;
        case Glyph::Next:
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
    double s = std::min(x.w, x.h) * 0.55;
    glyph(cr, g, x.w / 2, x.h * 0.45, s, kWhite);
    x.tag(x.w * 0.1, x.h * 0.74, x.w * 0.8, x.h * 0.16);
}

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
    strokeLine(cr, x.w * 0.3, 0, x.w * 0.3, boardTop + 5, rgb8(120, 80, 40), 5);
    strokeLine(cr, x.w * 0.7, 0, x.w * 0.7, boardTop + 5, rgb8(120, 80, 40), 5);
    roundRect(cr, 6, boardTop, x.w - 12, boardBottom - boardTop, 24);
    fillStroke(cr, x.col, 5);
    double bh = boardBottom - boardTop;
    glyph(cr, g, x.w * 0.22, boardTop + bh * 0.45, bh * 0.45, kWhite);
    label(cr, word, x.w * 0.35, boardTop + bh * 0.15, x.w * 0.6, bh * 0.55, kWhite, 60, 8, true);
    x.tag(x.w * 0.1, boardBottom - bh * 0.28, x.w * 0.8, bh * 0.2);
}

// ---- medical tools -----------------------------------------------------------------------

// Thermometer from its bulb at (bx, by) to its far end at (ex, ey).
void thermometerShape(cairo_t* cr, double bx, double by, double ex, double ey, double r) {
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ex, ey);
    setColor(cr, rgb8(120, 120, 130));
    cairo_set_line_width(cr, r * 2 + 3);
    cairo_stroke(cr);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ex, ey);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, r * 2);
    cairo_stroke(cr);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + (ex - bx) * 0.55, by + (ey - by) * 0.55);
    setColor(cr, rgb8(220, 30, 30));
    cairo_set_line_width(cr, r * 0.7);
    cairo_stroke(cr);
    ellipse(cr, bx, by, r * 1.4, r * 1.4);
    fillStroke(cr, rgb8(220, 30, 30), 1.5);
}

void thermometer(Ctx& x) {  // the moving one: bulb at the lower-left end, where the mouth is
    thermometerShape(x.cr(), 12, x.h - 10, x.w - 10, 10, 8);
    x.tag(x.w * 0.35, x.h * 0.55, x.w * 0.6, x.h * 0.3);
}

// Syringe along the y axis: needle up or down.
void syringe(Ctx& x, bool needleUp) {
    auto* cr = x.cr();
    double bw = x.w * 0.6, needle = x.h * 0.22, top = needleUp ? needle : 4;
    double bh = x.h - needle - 14;
    roundRect(cr, (x.w - bw) / 2, top, bw, bh, bw * 0.2);
    setColor(cr, rgb8(220, 240, 255), 0.55);
    cairo_fill_preserve(cr);
    setColor(cr, rgb8(90, 110, 140));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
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
    double bh = x.h * 0.55, y = (x.h - bh) / 2;
    strokeLine(cr, 4, x.h / 2, x.w * 0.16, x.h / 2, rgb8(90, 110, 140), 6);
    strokeLine(cr, 6, x.h * 0.2, 6, x.h * 0.8, rgb8(90, 110, 140), 6);
    roundRect(cr, x.w * 0.16, y, x.w * 0.6, bh, bh * 0.25);
    fillStroke(cr, rgb8(240, 200, 60), 2.5);
    strokeLine(cr, x.w * 0.76, x.h / 2, x.w - 3, x.h / 2, rgb8(150, 150, 160), 3);
    x.tag(x.w * 0.18, y, x.w * 0.56, bh);
}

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

void liquid(Ctx& x, Rgb c) {
    roundRect(x.cr(), 1, 1, x.w - 2, x.h - 2, std::min(x.w, x.h) * 0.3);
    fillStroke(x.cr(), c, 1.5, 0.9);
    x.tag(0, x.h * 0.4, x.w, x.h * 0.2);
}

void meter(Ctx& x, bool glassOnly) {
    auto* cr = x.cr();
    if (!glassOnly) {
        roundRect(cr, 2, 2, x.w - 4, x.h - 4, x.w * 0.4);
        fillStroke(cr, rgb8(240, 240, 250), 3);
        for (int i = 0; i <= 10; ++i) {
            double y = x.h - 51 - i * (x.h - 90) / 10.0;  // graduations over the mercury's run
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
    double chestX = cx + 136, chestY = cy + 40, r = 20;
    cairo_move_to(cr, cx - 30, cy - 40);
    cairo_curve_to(cr, cx - 30, cy + 10, cx + 30, cy + 10, cx + 30, cy - 40);
    setColor(cr, rgb8(60, 60, 70));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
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
        double top = x.h * 0.16 + x.h * 0.8 * (1 - level);
        roundRect(cr, 8, top, x.w - 16, x.h * 0.96 - top, x.w * 0.15);
        setColor(cr, liquidColor, 0.85);
        cairo_fill(cr);
    }
    x.tag(2, x.h * 0.5, x.w - 4, x.h * 0.14);
}

void spoon(Ctx& x) {  // bowl centred 29 left of the centre, where the dose rides
    auto* cr = x.cr();
    double bx = x.w / 2 - 29, by = x.h / 2 + 3;
    cairo_move_to(cr, bx + 10, by);
    cairo_line_to(cr, x.w - 8, by - 4);
    style::tube(cr, style::kMetal, 8);
    ellipse(cr, bx, by, 25, x.h * 0.38);
    fillStroke(cr, style::kMetal, 2.5);
    style::shine(cr, bx - 8, by - x.h * 0.14, 8, 3);
    x.tag(x.w * 0.5, by - 14, x.w * 0.48, 12);
}

void cuff(Ctx& x) {
    auto* cr = x.cr();
    roundRect(cr, x.w * 0.1, x.h * 0.18, x.w * 0.62, x.h * 0.5, 10);
    fillStroke(cr, rgb8(60, 80, 160), 2.5);
    cairo_move_to(cr, x.w * 0.72, x.h * 0.45);
    cairo_curve_to(cr, x.w * 0.9, x.h * 0.45, x.w * 0.85, x.h * 0.75, x.w * 0.8, x.h * 0.8);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, x.w * 0.8, x.h * 0.84, x.w * 0.08, x.h * 0.11);
    fillStroke(cr, rgb8(40, 40, 50), 1);
    x.tag(x.w * 0.12, x.h * 0.32, x.w * 0.58, x.h * 0.2);
}

void gauge(Ctx& x) {  // dial with a number window at (w/2.7, h/2.7) from the lower-left
    auto* cr = x.cr();
    disc(x, rgb8(240, 240, 245));
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        strokeLine(cr, x.w / 2 + std::cos(a) * x.w * 0.36, x.h / 2 + std::sin(a) * x.h * 0.36,
                   x.w / 2 + std::cos(a) * x.w * 0.44, x.h / 2 + std::sin(a) * x.h * 0.44, kDark,
                   3);
    }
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
    roundRect(cr, 8, x.h * 0.12, 26, 50, 8);
    fillStroke(cr, rgb8(220, 240, 255), 2, 0.8);
    x.tag(x.w * 0.3, x.h * 0.45, x.w * 0.6, 16);
}

void iceCube(Ctx& x) {
    auto* cr = x.cr();
    roundRect(cr, x.w * 0.1, x.h * 0.1, x.w * 0.8, x.h * 0.8, std::min(x.w, x.h) * 0.18);
    fillStroke(cr, rgb8(190, 230, 255), 3, 0.9);
    strokeLine(cr, x.w * 0.25, x.h * 0.25, x.w * 0.45, x.h * 0.22, kWhite, 5);
}

void tube(Ctx& x) {  // ointment tube, nozzle right
    auto* cr = x.cr();
    cairo_move_to(cr, 4, x.h * 0.15);
    cairo_line_to(cr, x.w * 0.7, x.h * 0.3);
    cairo_line_to(cr, x.w * 0.7, x.h * 0.7);
    cairo_line_to(cr, 4, x.h * 0.85);
    cairo_close_path(cr);
    fillStroke(cr, rgb8(250, 250, 250), 2.5);
    cairo_rectangle(cr, x.w * 0.7, x.h * 0.36, x.w * 0.18, x.h * 0.28);
    fillStroke(cr, x.col, 2);
    cairo_rectangle(cr, x.w * 0.88, x.h * 0.44, x.w * 0.1, x.h * 0.12);
    fillStroke(cr, rgb8(200, 200, 210), 1.5);
    cairo_rectangle(cr, x.w * 0.2, x.h * 0.38, x.w * 0.35, x.h * 0.24);
    setColor(cr, x.col, 0.6);
    cairo_fill(cr);
    x.tag(x.w * 0.06, x.h * 0.4, x.w * 0.6, x.h * 0.2);
}

// Tweezers with their tips at (tipX, tipY) in picture pixels.
void tweezers(Ctx& x, double tipX, double tipY) {
    auto* cr = x.cr();
    double bx = x.w * 0.18, by = x.h - 10;
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, tipX + s * 6 - (tipX - bx) * 0.05, tipY + 4);
        setColor(cr, rgb8(150, 150, 165));
        cairo_set_line_width(cr, std::max(4.0, x.w * 0.07));
        cairo_stroke(cr);
    }
    ellipse(cr, bx, by, 7, 7);
    fillStroke(cr, rgb8(110, 110, 125), 1);
    x.tag(0, x.h * 0.45, x.w, 14);
}

void thorn(Ctx& x) {
    auto* cr = x.cr();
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
        ellipse(cr, x.w / 2 + std::cos(a) * x.w * 0.2, x.h / 2 + std::sin(a) * x.h * 0.18,
                x.w * 0.22, x.h * 0.24);
    }
    fillStroke(cr, c, 1.5);
}

void bandAid(Ctx& x) {
    auto* cr = x.cr();
    roundRect(cr, 3, x.h * 0.15, x.w - 6, x.h * 0.7, x.h * 0.35);
    fillStroke(cr, rgb8(240, 190, 150), 2);
    roundRect(cr, x.w * 0.35, x.h * 0.22, x.w * 0.3, x.h * 0.56, 6);
    setColor(cr, rgb8(255, 240, 230));
    cairo_fill(cr);
    x.tag(x.w * 0.36, x.h * 0.35, x.w * 0.28, x.h * 0.3);
}

void arm(Ctx& x) {  // the close-up arm, lying across, the hand at the right
    auto* cr = x.cr();
    double wrist = x.w - x.h * 0.42, palmX = x.w - x.h * 0.3;
    cairo_move_to(cr, 4, x.h * 0.2);
    cairo_line_to(cr, wrist, x.h * 0.3);
    cairo_line_to(cr, wrist, x.h * 0.7);
    cairo_line_to(cr, 4, x.h * 0.8);
    cairo_close_path(cr);
    fillStroke(cr, kSkin, 4);
    for (int i = 0; i < 4; ++i) {  // fingers, the middle ones longest
        double y = x.h * (0.34 + i * 0.11), reach = x.h * (i == 1 || i == 2 ? 0.28 : 0.22);
        roundRect(cr, palmX, y - x.h * 0.05, reach, x.h * 0.1, x.h * 0.05);
        fillStroke(cr, kSkin, 3);
    }
    ellipse(cr, palmX - x.h * 0.04, x.h * 0.24, x.h * 0.12, x.h * 0.06);  // thumb
    fillStroke(cr, kSkin, 3);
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
    strokeLine(cr, 48, 267, 28, 427, bone, 10);  // arms, inside the body's sleeves
    strokeLine(cr, 208, 267, 228, 427, bone, 10);
    ellipse(cr, x.w / 2, 442, 58, 20);  // pelvis
    fillStroke(cr, bone, 2);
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
    double wx = x.w * 0.6 + 1, wy = x.h * 0.95 - 13, r = 80;
    strokeLine(cr, x.w * 0.85, 0, x.w * 0.85, wy - r, rgb8(120, 130, 150), 14);
    roundRect(cr, x.w * 0.2, 30, x.w * 0.72, wy - r - 20, 16);
    fillStroke(cr, x.col.lighter(0.3), 3);
    ellipse(cr, wx, wy, r + 12, r + 12);
    ellipse(cr, wx, wy, r, r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, x.col, 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    x.tag(x.w * 0.22, 60, x.w * 0.68, 20);
}

}  // namespace

Rgb plasterColor(int n) {
    return seriesColor(n + 3).lighter(0.3);
}

namespace {

void plaster(Ctx& x, int n) {  // the cast on the shin, with bandage turns across it
    auto* cr = x.cr();
    roundRect(cr, x.w * 0.15, 4, x.w * 0.7, x.h - 8, x.w * 0.25);
    fillStroke(cr, plasterColor(n), 2.5);
    for (int i = 1; i < 5; ++i) {
        double y = x.h * i / 5.0;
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
    cairo_curve_to(cr, x.w, x.h * 0.6, x.w * 0.8, x.h - 1, x.w / 2, x.h - 1);
    cairo_curve_to(cr, x.w * 0.2, x.h - 1, 0, x.h * 0.6, x.w / 2, 1);
    fillStroke(cr, rgb8(90, 170, 250), 1);
    x.noTag();
}

void eyeCloseUp(Ctx& x, double redness) {
    auto* cr = x.cr();
    ellipse(cr, x.w / 2, x.h / 2, x.w / 2 - 3, x.h / 2 - 3);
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
    ellipse(cr, x.w / 2, x.h / 2, x.h * 0.28, x.h * 0.28);
    fillStroke(cr, rgb8(90, 60, 40), 2);
    ellipse(cr, x.w / 2, x.h / 2, x.h * 0.12, x.h * 0.12);
    setColor(cr, kDark);
    cairo_fill(cr);
    x.tag(x.w * 0.15, x.h * 0.8, x.w * 0.7, x.h * 0.12);
}

void lens(Ctx& x, int n, bool asButton) {
    auto* cr = x.cr();
    Rgb c = seriesColor(n - 1);
    if (asButton) panel(x);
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
        double rh = x.h * (0.2 - i * 0.03);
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

void hand(Ctx& x) {  // hint hand: index finger pointing to the top-left corner
    auto* cr = x.cr();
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

// ---- mini-game things ----------------------------------------------------------------------

void card(Ctx& x, int n) {
    auto* cr = x.cr();
    roundRect(cr, 3, 3, x.w - 6, x.h - 6, 14);
    if (n == 0) {  // the back
        fillStroke(cr, x.col, 3);
        cairo_save(cr);
        roundRect(cr, 3, 3, x.w - 6, x.h - 6, 14);
        cairo_clip(cr);
        for (int i = -8; i < 8; ++i)
            strokeLine(cr, i * 24, 0, i * 24 + x.h, x.h, x.col.lighter(0.3), 6);
        cairo_restore(cr);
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

void selectFrame(Ctx& x, Rgb c) {
    auto* cr = x.cr();
    roundRect(cr, 4, 4, x.w - 8, x.h - 8, 16);
    setColor(cr, c);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    x.tag(0, 8, x.w, 14);
}

void fish(Ctx& x, int kind, int frame) {
    auto* cr = x.cr();
    Rgb c = seriesColor(kind - 1);
    // Kinds 6, 7, 9 and 13 swim to the right, the others to the left: the head leads.
    bool right = kind == 6 || kind == 7 || kind == 9 || kind == 13;
    cairo_save(cr);
    if (right) {
        cairo_translate(cr, x.w, 0);
        cairo_scale(cr, -1, 1);
    }
    double tail = (frame - 2) * x.h * 0.12;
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
    x.tag(x.w * 0.15, x.h * 0.55, x.w * 0.55, x.h * 0.22);
}

void garbage(Ctx& x, int kind) {
    auto* cr = x.cr();
    Rgb c = seriesColor(kind + 4).mix(rgb8(110, 110, 100), 0.5);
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
    double tipX = x.w / 2 - 213, tipY = x.h / 2 - 83;
    // The front piece is lower than the deck, so garbage lying on the deck still shows.
    double top = front ? x.h * 0.72 : x.h * 0.55;
    cairo_move_to(cr, x.w * 0.3, top);
    cairo_line_to(cr, x.w - 4, top);
    cairo_line_to(cr, x.w * 0.88, x.h - 6);
    cairo_line_to(cr, x.w * 0.4, x.h - 6);
    cairo_close_path(cr);
    fillStroke(cr, front ? rgb8(200, 90, 50) : rgb8(150, 80, 40), 3);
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
    x.tagColor = kWhite;
    x.tag(x.w * 0.42, x.h * 0.8, x.w * 0.45, x.h * 0.12);
}

void hook(Ctx& x) {
    auto* cr = x.cr();
    strokeLine(cr, x.w / 2, 0, x.w / 2, x.h * 0.6, rgb8(120, 120, 130), 4);
    cairo_arc(cr, x.w / 2 - x.w * 0.22, x.h * 0.6, x.w * 0.22, 0, M_PI);
    setColor(cr, rgb8(120, 120, 130));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    x.noTag();
}

void bigText(Ctx& x, std::string_view text) {
    auto* cr = x.cr();
    disc(x, x.col);
    label(cr, text, 0, x.h * 0.15, x.w, x.h * 0.6, kWhite, x.h, 10, true);
    x.tag(x.w * 0.1, x.h * 0.78, x.w * 0.8, x.h * 0.1);
}

void splash(Ctx& x) {
    auto* cr = x.cr();
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        ellipse(cr, x.w / 2 + std::cos(a) * x.w * 0.3, x.h / 2 + std::sin(a) * x.h * 0.3,
                x.w * 0.07, x.h * 0.07);
    }
    ellipse(cr, x.w / 2, x.h / 2, x.w * 0.2, x.h * 0.2);
    fillStroke(cr, rgb8(120, 200, 250), 2, 0.8);
}

void bird(Ctx& x, bool wingsUp) {
    auto* cr = x.cr();
    ellipse(cr, x.w * 0.45, x.h * 0.55, x.w * 0.34, x.h * 0.32);
    fillStroke(cr, rgb8(250, 120, 60), 2.5);
    cairo_move_to(cr, x.w * 0.4, x.h * 0.5);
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
    star(x.cr(), x.w / 2, x.h / 2 + 2, std::min(x.w, x.h) / 2 - 2, std::min(x.w, x.h) * 0.22);
    fillStroke(x.cr(), c, 2);
    x.tag(0, x.h * 0.42, x.w, x.h * 0.16);
}

void balloon(Ctx& x) {
    auto* cr = x.cr();
    ellipse(cr, x.w / 2, x.h * 0.38, x.w * 0.45, x.h * 0.36);
    fillStroke(cr, rgb8(240, 70, 90), 2);
    cairo_move_to(cr, x.w / 2, x.h * 0.74);
    cairo_curve_to(cr, x.w * 0.4, x.h * 0.85, x.w * 0.6, x.h * 0.9, x.w / 2, x.h - 2);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    x.tag(0, x.h * 0.3, x.w, x.h * 0.14);
}

void bee(Ctx& x, bool wingsUp) {
    auto* cr = x.cr();
    ellipse(cr, x.w * 0.45, wingsUp ? x.h * 0.2 : x.h * 0.32, x.w * 0.15, x.h * 0.16);
    ellipse(cr, x.w * 0.62, wingsUp ? x.h * 0.2 : x.h * 0.32, x.w * 0.15, x.h * 0.16);
    setColor(cr, rgb8(220, 240, 255), 0.8);
    cairo_fill(cr);
    ellipse(cr, x.w * 0.52, x.h * 0.6, x.w * 0.36, x.h * 0.3);
    fillStroke(cr, rgb8(250, 200, 30), 2);
    for (double sx : {0.42, 0.58})
        strokeLine(cr, x.w * sx, x.h * 0.35, x.w * sx, x.h * 0.85, kDark, 5);
    ellipse(cr, x.w * 0.2, x.h * 0.6, x.w * 0.12, x.h * 0.16);
    fillStroke(cr, kDark, 1);
    x.noTag();
}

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
    double cx = x.w / 2, cy = x.h / 2, r = std::min(x.w, x.h) * 0.42;
    switch (type) {
        case 3:  // clock: adds time
            ellipse(cr, cx, cy, r, r);
            fillStroke(cr, kWhite, 5);
            strokeLine(cr, cx, cy, cx, cy - r * 0.7, kDark, 5);
            strokeLine(cr, cx, cy, cx + r * 0.5, cy, kDark, 5);
            break;
        case 4:  // bomb: takes time
            ellipse(cr, cx, cy + 6, r * 0.9, r * 0.9);
            fillStroke(cr, rgb8(40, 40, 50), 3);
            strokeLine(cr, cx + r * 0.4, cy - r * 0.6, cx + r * 0.7, cy - r, rgb8(150, 110, 60), 5);
            star(cr, cx + r * 0.75, cy - r * 1.02, 10, 4);
            setColor(cr, rgb8(250, 180, 30));
            cairo_fill(cr);
            break;
        default: {  // teddy heads of three colours
            Rgb c = type == 1   ? rgb8(170, 110, 60)
                    : type == 2 ? rgb8(240, 170, 60)
                                : rgb8(230, 120, 160);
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
    double outer = r * (0.3 + 0.7 * std::min(1.0, progress * 1.6));
    double alpha = progress < 0.6 ? 1.0 : 1.0 - (progress - 0.6) * 2;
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
    label(x.cr(), text, 0, 0, x.w, x.h * 0.75, kWhite, x.h, 8, true);
    x.tag(0, x.h * 0.68, x.w, x.h * 0.24);
}

void climber(Ctx& x) {  // the jumping doctor
    auto* cr = x.cr();
    ellipse(cr, x.w / 2, x.h * 0.24, x.w * 0.26, x.h * 0.2);
    fillStroke(cr, kSkin, 2);
    roundRect(cr, x.w * 0.2, x.h * 0.42, x.w * 0.6, x.h * 0.4, 10);
    fillStroke(cr, kWhite, 2);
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
        ellipse(cr, x.w / 2 + s * x.w * 0.16, x.h * 0.47, x.w * 0.06, x.h * (n % 2 ? 0.08 : 0.045));
        setColor(cr, style::kInk);
        cairo_fill(cr);
    }
    double smile = 0.05 + (n % 4) * 0.035;
    cairo_move_to(cr, x.w * 0.36, x.h * 0.64);
    cairo_curve_to(cr, x.w * 0.45, x.h * (0.64 + smile), x.w * 0.55, x.h * (0.64 + smile),
                   x.w * 0.64, x.h * 0.64);
    setColor(cr, style::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    x.tag(x.w * 0.1, x.h * 0.76, x.w * 0.8, x.h * 0.12);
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
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, 0, x.w, x.h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    x.noTag();  // white on transparent: particle colours tint it
}

// ---- the name-to-drawing table -------------------------------------------------------------

struct Rule {
    std::function<bool(std::string_view)> match;
    std::function<void(Ctx&)> draw;
};

auto is(std::string_view exact) {
    return [exact](std::string_view n) { return n == exact; };
}
auto pre(std::string_view p) {
    return [p](std::string_view n) { return starts(n, p); };
}
auto sub(std::string_view p) {
    return [p](std::string_view n) { return has(n, p); };
}
int num(const Ctx& x) {
    return nthNumber(x.name, true);
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {pre("ptex_"), particleTexture},
        // Backgrounds and overlays.
        {pre("Tutorial_blackpart"), overlay},
        {is("ph1_Zoom_frame.png"), frameBorder},
        {is("ph_ph1_i-pad.png"), roomBackground},
        {is("Fishing_Bg.png"), [](Ctx& x) { skyBackground(x, true); }},
        {is("Flying_Bird_Bg.png"), [](Ctx& x) { skyBackground(x, false); }},
        {is("Jump_now_bg.png"), [](Ctx& x) { skyBackground(x, false); }},
        {pre("Water_Ani"), waterFrame},
        {is("Zoom_face.png"),
         [](Ctx& x) {  // the face close-up, its eye where the red eye goes (386, 530)
             background(x);
             ellipse(x.cr(), x.w / 2, x.h * 0.5, x.w * 0.46, x.h * 0.44);
             fillStroke(x.cr(), kSkin, 5);
             Ctx eye{x.c, x.name, x.col, 200, 130, 0, 0, 0, 0};
             cairo_save(x.cr());
             cairo_translate(x.cr(), 386 - 100, x.h - 530 - 65);
             eyeCloseUp(eye, 0);
             cairo_restore(x.cr());
             x.tag(x.w * 0.2, x.h * 0.8, x.w * 0.6, 30);
         }},
        {is("footballbackground.png"), background},
        // Counter boxes and the Play button carry "_bg" in their names but are small pieces.
        {[](std::string_view n) {
             return n == "Timer_bg.png" || n == "score_bg.png" || n == "Time_Counter.png" ||
                    n == "TA_Counter.png" || n == "ColorTap_Box.png";
         },
         counter},
        {is("Play_Button_Bg.png"), [](Ctx& x) { button(x, Glyph::Play); }},
        {[](std::string_view n) {
             return has(n, "_bg") || has(n, "_Bg") || has(n, "BG") || has(n, "Bg.png") ||
                    starts(n, "splash_") || starts(n, "Tutorial_");
         },
         background},
        {is("TOOLS_ENTER_PANEL.png"), entryPanel},
        {is("Flying_Bird_Grass.png"), grassStrip},
        {[](std::string_view n) {
             return n == "ph_ph1_panal.png" || n == "WISDOM_Button_Panel.png" ||
                    n == "Score_Level_Panel.png";
         },
         strip},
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
             hangingSign(x, 160, 340, Glyph::None, "Mini games");
             style::place(x.cr(), icon::teddy, x.w * 0.2, 250, 92);
         }},
        {pre("MAin_sound-"),
         [](Ctx& x) {
             hangingSign(x, 120, 290, glyphFor(x.name), has(x.name, "off") ? "Off" : "On");
         }},
        // Buttons.
        {[](std::string_view n) {
             return starts(n, "settingbtn_") || n == "share-button.png" || n == "LFD_pre.png" ||
                    n == "LFD_home.png" || n == "level_complete_REPLAY.png" ||
                    n == "choose_Char_back.png" || starts(n, "Cat_Stunt_") ||
                    n == "Fish_Button.png";
         },
         [](Ctx& x) { button(x, glyphFor(x.name), has(x.name, "Cat_Stunt") || has(x.name, "Fish_")); }},
        {[](std::string_view n) {
             return n == "play_portrait.png" || n == "Tap_Button.png";
         },
         // The TAP button's word is the game's own label, so it gets no glyph.
         [](Ctx& x) { button(x, x.name == "Tap_Button.png" ? Glyph::None : Glyph::Play); }},
        {pre("choose_Char_character-"),
         // The second picture chooses the fourth patient (and the third the third).
         [](Ctx& x) { patientPortrait(x.cr(), x.w, x.h, num(x) == 2 ? 4 : num(x)); }},
        {sub("treatment-"), [](Ctx& x) { treatmentPicture(x.cr(), x.w, x.h, num(x)); }},
        {pre("miniGames_board"), board},
        {pre("miniGames_"), [](Ctx& x) { miniGamePicture(x.cr(), x.w, x.h, num(x)); }},
        {is("Level_Complete_BOX.png"),
         [](Ctx& x) {  // three stars along the top, clear of the captions below
             board(x);
             for (int i = -1; i <= 1; ++i) {
                 star(x.cr(), x.w / 2 + i * 90, 88 - (i == 0) * 14, 36 + (i == 0) * 8, 16);
                 fillStroke(x.cr(), style::kYellow, 4);
             }
         }},
        {is("HelpScreen_FlappyFruit.png"), board},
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
        {sub("blood-pres"), cuff},
        {is("ph2_Move_meter.png"), gauge},
        {is("ph2_Move_papip.png"), dripTube},
        {is("ph2_Move_glucos_bottle.png"), [](Ctx& x) { bottle(x, rgb8(200, 230, 250), 0.9); }},
        {pre("ph2_Move_btl_Anim"),
         [](Ctx& x) { bottle(x, rgb8(150, 200, 250), 1.0 - (num(x) - 1) * 0.25); }},
        {is("ph2_thumb_spoon.png"), spoon},
        {pre("ph2_Move_Liquid"),
         [](Ctx& x) {
             double f = 0.5 + num(x) * 0.17;
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 * f, x.h / 2 * f);
             fillStroke(x.cr(), rgb8(150, 60, 40), 1);
             x.noTag();
         }},
        // Phase 3.
        {sub("ice.png"), iceCube},
        {is("Zoom_Ice_Moveice.png"), iceCube},
        {[](std::string_view n) {
             return n == "Main_Move_tube.png" ||
                    n == "Zm_tb__Move_tube.png";
         },
         tube},
        {pre("Zm_tb__Move_tube_anim"),
         [](Ctx& x) {
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w / 2 - 2, x.h / 2 - 2);
             fillStroke(x.cr(), rgb8(250, 250, 240), 1.5, 0.95);
         }},
        {is("Zoom_Move_Plucker.png"), [](Ctx& x) { tweezers(x, x.w / 2 + 52, x.h / 2 - 112); }},
        {[](std::string_view n) { return has(n, "plucker") || starts(n, "PE_Plucker"); },
         [](Ctx& x) { tweezers(x, x.w * 0.85, x.h * 0.1); }},
        {[](std::string_view n) { return n == "Injury_Main_Fork.png" || n == "Zoom_plucker_injuri.png"; },
         thorn},
        {[](std::string_view n) { return n == "Injury_Main_Red_Dot.png" || n == "Zoom_Tube_injuri.png"; },
         [](Ctx& x) { bruise(x, rgb8(140, 60, 160)); }},
        {[](std::string_view n) { return n == "Injury_Main_Fola.png" || starts(n, "Zoom_ICe_injuri"); },
         [](Ctx& x) {
             bruise(x, rgb8(230, 80, 60));
             ellipse(x.cr(), x.w / 2, x.h / 2, x.w * 0.18, x.h * 0.18);
             fillStroke(x.cr(), rgb8(250, 200, 120), 2);
         }},
        {pre("Touch_"), [](Ctx& x) { ring(x, 0.55 + 0.15 * num(x)); }},
        {is("Zoom_plucker_hand-part.png"), arm},
        {is("Zoom_Plucker_loading-process.png"), [](Ctx& x) { liquid(x, rgb8(80, 200, 90)); }},
        {is("Zoom_Plucker_loading-process-frame.png"),
         [](Ctx& x) {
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
             cairo_arc(cr, x.w / 2, x.h * 0.42, x.w * 0.25, M_PI, 2 * M_PI);
             setColor(cr, kDark);
             cairo_set_line_width(cr, 3);
             cairo_stroke(cr);
             roundRect(cr, x.w * 0.15, x.h * 0.42, x.w * 0.7, x.h * 0.5, 3);
             fillStroke(cr, rgb8(240, 190, 40), 1);
             x.noTag();
         }},
        // Mini-games.
        {is("Arkanoid_Ball2.png"), [](Ctx& x) { disc(x, rgb8(240, 240, 250)); x.noTag(); }},
        {is("Arkanoid_Stick.png"),
         [](Ctx& x) {  // only the top 77 rows: the paddle's box sits 48 above the body origin
             roundRect(x.cr(), 2, 2, x.w - 4, 73, 30);
             fillStroke(x.cr(), x.col, 3);
             x.tag(x.w * 0.1, 24, x.w * 0.8, 28);
         }},
        {pre("Arkanoid_Box"),
         [](Ctx& x) {  // colours match the burst of each colour index: red, orange, blue, yellow
             static const Rgb k[] = {rgb8(230, 50, 50), rgb8(245, 140, 30), rgb8(50, 110, 230),
                                     rgb8(240, 210, 40)};
             roundRect(x.cr(), 1, 1, x.w - 2, x.h - 2, 6);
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
        {[](std::string_view n) { return n == "Phase6_loading3.png" || n == "Phase6_loading1.png"; },
         [](Ctx& x) {
             roundRect(x.cr(), 3, 3, x.w - 6, x.h - 6, x.w * 0.4);
             setColor(x.cr(), x.col.darker(0.3));
             cairo_set_line_width(x.cr(), 5);
             cairo_stroke(x.cr());
             x.tag(0, x.h * 0.02, x.w, 14);
         }},
        {is("Bubble_LevelUp.png"), [](Ctx& x) { bubble(x, rgb8(80, 170, 240)); }},
        {is("Gold_buble.png"), [](Ctx& x) { bubble(x, rgb8(240, 190, 40)); }},
        {is("ObjectCover_Bubble1.png"), [](Ctx& x) { bubble(x, rgb8(150, 220, 250)); }},
        {is("split.png"), splash},
        {pre("Count_"), [](Ctx& x) { bigText(x, std::to_string(num(x))); }},
        {is("go.png"), [](Ctx& x) { bigText(x, "GO"); }},
        {is("Flying_Bird_Ani1.png"), [](Ctx& x) { bird(x, true); }},
        {is("Flying_Bird_Ani6.png"), [](Ctx& x) { bird(x, false); }},
        {is("Piller.png"), pillar},
        {is("Flying_Bird_Coin.png"), coin},
        {pre("Flying_Bird_Star"),
         [](Ctx& x) { starPicture(x, seriesColor(num(x) + 1)); }},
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
             int kind = has(x.name, "Apple") ? 1 : has(x.name, "Banana") ? 2 : has(x.name, "Choc") ? 3 : 4;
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
    return table;
}

}  // namespace

void drawPicture(Canvas& canvas, std::string_view name, bool caption) {
    if (drawPatientPart(canvas, name, caption)) return;
    if (drawPanelTool(canvas, name)) {
        if (caption)
            nameTag(canvas.cr(), name, 0, canvas.height() * 0.4, canvas.width(),
                    canvas.height() * 0.2, {0.1, 0.1, 0.12});
        return;
    }
    Ctx x{canvas, name, familyColor(name), double(canvas.width()), double(canvas.height()), 0, 0,
          0,      0};
    x.tag(x.w * 0.05, x.h * 0.4, x.w * 0.9, x.h * 0.2);
    bool drawn = false;
    for (const auto& rule : rules()) {
        if (rule.match(name)) {
            rule.draw(x);
            drawn = true;
            break;
        }
    }
    if (!drawn) panel(x);
    if (caption && x.tw > 0) nameTag(canvas.cr(), name, x.tx, x.ty, x.tw, x.th, x.tagColor);
}

}  // namespace assetgen
