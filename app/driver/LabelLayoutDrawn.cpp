#include "driver/LabelLayoutDrawn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace driver {
namespace {

constexpr double kScreenW = 768, kScreenH = 1024;

using Item = LabelLayoutDrawn::Item;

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
void walk(const JsonValue& node, double scaleX, double scaleY, bool turned,
          std::vector<Item>& out) {
    if (!visible(node)) return;
    scaleX *= number(node, "sx", 1);
    scaleY *= number(node, "sy", 1);
    turned = turned || number(node, "rot") != 0;
    const JsonValue* children = node.find("children");
    const auto each = [&](bool below) {
        if (!children) return;
        for (const JsonValue& child : children->items())
            if ((number(child, "z") < 0) == below) walk(child, scaleX, scaleY, turned, out);
    };
    each(true);
    const double w = number(node, "w") * std::abs(scaleX), h = number(node, "h") * std::abs(scaleY);
    const double cx = number(node, "wx"), cy = number(node, "wy");
    const std::string type = text(node, "type");
    const bool isLabel = type == "Label" || type == "LabelBMFont";
    const std::string name = isLabel ? text(node, "text") : text(node, "image");
    // Parked nodes (far off the screen) and empty ones are not part of the picture.
    const bool onScreen = cx >= 0 && cx <= kScreenW && cy >= 0 && cy <= kScreenH;
    const double opacity = number(node, "opacity", 255) / 255;
    if (!turned && opacity > 0 && onScreen && w > 0 && h > 0 && !name.empty()) {
        Item item;
        item.rect = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
        item.name = name;
        item.label = isLabel;
        item.flipX = scaleX < 0;
        item.flipY = scaleY < 0;
        item.opacity = opacity;
        item.color = text(node, "color");
        item.tag = static_cast<int>(number(node, "tag", -1));
        out.push_back(std::move(item));
    }
    each(false);
}

}  // namespace

double LabelLayoutDrawn::Rect::overlapX(const Rect& o) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0);
}

double LabelLayoutDrawn::Rect::overlapY(const Rect& o) const {
    return std::min(y1, o.y1) - std::max(y0, o.y0);
}

std::vector<Item> LabelLayoutDrawn::collect(const JsonValue& tree) {
    std::vector<Item> out;
    walk(tree, 1, 1, false, out);
    return out;
}

std::string LabelLayoutDrawn::screenOf(const JsonValue& node) {
    if (const std::string name = text(node, "class"); !name.empty()) return name;
    if (const JsonValue* children = node.find("children"))
        for (const JsonValue& child : children->items())
            if (std::string name = screenOf(child); !name.empty()) return name;
    return {};
}

std::string LabelLayoutDrawn::describe(const Item& d) {
    char text[200];
    std::snprintf(text, sizeof text, "\"%s\" (x %.0f..%.0f, y %.0f..%.0f)", d.name.c_str(),
                  d.rect.x0, d.rect.x1, d.rect.y0, d.rect.y1);
    return text;
}

}  // namespace driver
