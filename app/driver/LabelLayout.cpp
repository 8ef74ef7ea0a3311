#include "driver/LabelLayout.h"

#include "driver/LabelLayoutContrast.h"
#include "driver/LabelLayoutDrawn.h"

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

using Drawn = LabelLayoutDrawn::Item;
using Rect = LabelLayoutDrawn::Rect;
constexpr double kScreenW = 768, kScreenH = 1024;

bool inside(const Rect& r, const Rect& o) {
    return r.x0 >= o.x0 - kSlack && r.x1 <= o.x1 + kSlack && r.y0 >= o.y0 - kSlack &&
           r.y1 <= o.y1 + kSlack;
}

std::string describe(const Drawn& d) {
    return LabelLayoutDrawn::describe(d);
}

// The picture a label is written on: the last one drawn before it under its centre.
Drawn boxOf(const std::vector<Drawn>& drawn, size_t label) {
    const Rect& r = drawn[label].rect;
    const double cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    for (size_t i = label; i-- > 0;) {
        const Drawn& d = drawn[i];
        if (!d.label && d.rect.holds(cx, cy)) return d;
    }
    Drawn screen;
    screen.rect = {0, 0, kScreenW, kScreenH};
    screen.name = "the screen";
    return screen;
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
        if (!inside(drawn[i].rect, box.rect))
            faults.push_back(describe(drawn[i]) + " runs out of " + describe(box));
    }
}

}  // namespace

std::string LabelLayout::check(const std::vector<JsonValue>& events, const std::string& assetDir) {
    std::string report;
    std::set<std::string> told;  // a screen dumped twice reports its faults once
    LabelLayoutContrast contrast(assetDir);
    for (size_t e = 0; e < events.size(); ++e) {
        const JsonValue* ev = events[e].find("ev");
        const JsonValue* tree = events[e].find("tree");
        if (!ev || ev->asString() != "dump" || !tree) continue;
        const std::vector<Drawn> drawn = LabelLayoutDrawn::collect(*tree);
        std::vector<std::string> faults;
        checkDump(drawn, faults);
        if (!assetDir.empty()) contrast.check(drawn, faults);
        const std::string screen = LabelLayoutDrawn::screenOf(*tree);
        for (const std::string& fault : faults) {
            if (!told.insert(screen + fault).second) continue;
            report += "log line " + std::to_string(e + 1) + " (" + screen + "): " + fault + "\n";
        }
    }
    return report;
}

}  // namespace driver
