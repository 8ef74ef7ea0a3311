#include "driver/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace driver {
namespace {

// Rounding in the dump's numbers: closer than this is not a fault.
constexpr double kSlack = 1.0;
// Words on one line want at least about a space between them, in line heights.
constexpr double kWordGap = 0.2;
// A label's box reaches past its letters by their side bearings, about this much of its height.
constexpr double kBearing = 0.1;
constexpr double kScreenW = 768, kScreenH = 1024;

struct Rect {
    double x0, y0, x1, y1;
    bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    // How far the two overlap along x and y; negative: the gap between them.
    double overlapX(const Rect& o) const { return std::min(x1, o.x1) - std::max(x0, o.x0); }
    double overlapY(const Rect& o) const { return std::min(y1, o.y1) - std::max(y0, o.y0); }
    bool inside(const Rect& o) const {
        return x0 >= o.x0 - kSlack && x1 <= o.x1 + kSlack && y0 >= o.y0 - kSlack &&
               y1 <= o.y1 + kSlack;
    }
    double height() const { return y1 - y0; }
};

// A label or a picture as drawn, in drawing order.
struct Drawn {
    Rect rect;
    std::string name;  // the label's text or the picture's file
    bool label;
};

double number(const JsonValue& node, const char* key, double otherwise = 0) {
    const JsonValue* v = node.find(key);
    return v && v->isNumber() ? v->asNumber() : otherwise;
}

std::string text(const JsonValue& node, const char* key) {
    const JsonValue* v = node.find(key);
    return v && v->isString() ? v->asString() : std::string();
}

bool visible(const JsonValue& node) {
    const JsonValue* flag = node.find("visible");
    return !flag || flag->asBool();
}

// Walks the tree in drawing order (children below zero, the node, the others), carrying
// the scale and visibility of everything above. A node faded out is left out itself, but
// not its children (opacity only passes down where a node cascades it, which the dump does
// not say). Rotated nodes are left out: their content rectangle is not the box they cover.
void collect(const JsonValue& node, double scaleX, double scaleY, bool turned,
             std::vector<Drawn>& out) {
    if (!visible(node)) return;
    scaleX *= number(node, "sx", 1);
    scaleY *= number(node, "sy", 1);
    turned = turned || number(node, "rot") != 0;
    const JsonValue* children = node.find("children");
    const auto each = [&](bool below) {
        if (!children) return;
        for (const JsonValue& child : children->items())
            if ((number(child, "z") < 0) == below) collect(child, scaleX, scaleY, turned, out);
    };
    each(true);
    const double w = number(node, "w") * std::abs(scaleX), h = number(node, "h") * std::abs(scaleY);
    const double cx = number(node, "wx"), cy = number(node, "wy");
    const std::string type = text(node, "type");
    const bool isLabel = type == "Label" || type == "LabelBMFont";
    const std::string name = isLabel ? text(node, "text") : text(node, "image");
    // Parked nodes (far off the screen) and empty ones are not part of the picture.
    const bool onScreen = cx >= 0 && cx <= kScreenW && cy >= 0 && cy <= kScreenH;
    const bool faded = number(node, "opacity", 255) <= 0;
    if (!turned && !faded && onScreen && w > 0 && h > 0 && !name.empty())
        out.push_back({{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2}, name, isLabel});
    each(false);
}

// The screen class a dump shows: the first layer that names one.
std::string screenOf(const JsonValue& node) {
    if (const std::string name = text(node, "class"); !name.empty()) return name;
    if (const JsonValue* children = node.find("children"))
        for (const JsonValue& child : children->items())
            if (std::string name = screenOf(child); !name.empty()) return name;
    return {};
}

std::string describe(const Drawn& d) {
    char text[160];
    std::snprintf(text, sizeof text, "\"%s\" (x %.0f..%.0f, y %.0f..%.0f)", d.name.c_str(),
                  d.rect.x0, d.rect.x1, d.rect.y0, d.rect.y1);
    return text;
}

// The picture a label is written on: the last one drawn before it under its centre.
Drawn boxOf(const std::vector<Drawn>& drawn, size_t label) {
    const Rect& r = drawn[label].rect;
    const double cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    for (size_t i = label; i-- > 0;) {
        const Drawn& d = drawn[i];
        if (!d.label && d.rect.holds(cx, cy)) return d;
    }
    return {{0, 0, kScreenW, kScreenH}, "the screen", false};
}

// A copy of a label drawn a little offset behind it, as a shadow.
bool isShadow(const Drawn& a, const Drawn& b) {
    const double near = kBearing * std::min(a.rect.height(), b.rect.height());
    return a.name == b.name && std::abs(a.rect.x0 - b.rect.x0) <= near &&
           std::abs(a.rect.y0 - b.rect.y0) <= near;
}

// Whether two labels run into each other. On one line they need a word gap, but a label
// with a ':' is a clock written in pieces ("0:" "60") and may touch the one after it;
// on different lines their boxes must not overlap.
bool collide(const Drawn& a, const Drawn& b) {
    if (isShadow(a, b)) return false;
    const double height = std::min(a.rect.height(), b.rect.height());
    const double dy = a.rect.overlapY(b.rect), dx = a.rect.overlapX(b.rect);
    if (dy <= kSlack) return false;
    if (dy < height / 2) return dx > kSlack;
    const Drawn& left = a.rect.x0 <= b.rect.x0 ? a : b;
    if (left.name.find(':') != std::string::npos) return dx > kBearing * height;
    return dx > -kWordGap * height;
}

void checkDump(const std::vector<Drawn>& drawn, std::vector<std::string>& faults) {
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].label) continue;
        for (size_t j = i + 1; j < drawn.size(); ++j)
            if (drawn[j].label && collide(drawn[i], drawn[j]))
                faults.push_back(describe(drawn[i]) + " and " + describe(drawn[j]) +
                                 " run into each other");
        const Drawn box = boxOf(drawn, i);
        if (!drawn[i].rect.inside(box.rect))
            faults.push_back(describe(drawn[i]) + " runs out of " + describe(box));
    }
}

}  // namespace

std::string LabelLayout::check(const std::vector<JsonValue>& events) {
    std::string report;
    std::set<std::string> told;  // a screen dumped twice reports its faults once
    for (size_t e = 0; e < events.size(); ++e) {
        const JsonValue* ev = events[e].find("ev");
        const JsonValue* tree = events[e].find("tree");
        if (!ev || ev->asString() != "dump" || !tree) continue;
        std::vector<Drawn> drawn;
        collect(*tree, 1, 1, false, drawn);
        std::vector<std::string> faults;
        checkDump(drawn, faults);
        const std::string screen = screenOf(*tree);
        for (const std::string& fault : faults) {
            if (!told.insert(screen + fault).second) continue;
            report += "log line " + std::to_string(e + 1) + " (" + screen + "): " + fault + "\n";
        }
    }
    return report;
}

}  // namespace driver
