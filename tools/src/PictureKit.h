// What the picture drawers share: the drawing context, name matching and the rule tables that
// send each file name to its drawing function.
#pragma once

#include <cctype>
#include <functional>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace assetgen::pictures {

inline bool starts(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
inline bool has(std::string_view s, std::string_view p) {
    return s.find(p) != std::string_view::npos;
}

// Numbers in the name: "Fish10_3.png" has first 10 and last 3; 0 when there is none.
inline int nthNumber(std::string_view s, bool last) {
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

/// A distinct colour for the n-th item of a series (cards, fish kinds, plasters...).
Rgb seriesColor(int n);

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

inline constexpr Rgb kWhite{1, 1, 1}, kDark{0.12, 0.12, 0.15}, kSkin = rgb8(255, 205, 160);

/// A name test and the drawing for the names it passes.
struct Rule {
    std::function<bool(std::string_view)> match;
    std::function<void(Ctx&)> draw;
};

inline auto is(std::string_view exact) {
    return [exact](std::string_view n) { return n == exact; };
}
inline auto pre(std::string_view p) {
    return [p](std::string_view n) { return starts(n, p); };
}
inline auto sub(std::string_view p) {
    return [p](std::string_view n) { return has(n, p); };
}
/// The last number in the picture's name ("Fish10_3.png": 3).
inline int num(const Ctx& x) {
    return nthNumber(x.name, true);
}

// Drawers the examination and game pictures build on (Pictures.cpp).
void background(Ctx& x);
void panel(Ctx& x);
void board(Ctx& x);
void disc(Ctx& x, Rgb c, double alpha = 1);
void bubble(Ctx& x, Rgb c);
void liquid(Ctx& x, Rgb c);  // a rounded pool of colour
void grassStrip(Ctx& x);
/// Draws the gesture of a game's help picture over what is drawn; false for other names.
bool drawHelpPicture(Ctx& x);

// The rule tables, searched in this order; the first rule that matches draws the picture.
const std::vector<Rule>& frontRules();  // screens, buttons, boards (Pictures.cpp)
const std::vector<Rule>& examRules();   // the examinations' tools (ExamPictures.cpp)
const std::vector<Rule>& gameRules();   // the mini-games' pieces (GamePictures.cpp)

}  // namespace assetgen::pictures
