/*
 * Writes a node and everything below it as nested JSON objects, which LabelLayoutDrawn reads back
 * to rebuild the screen's boxes. `write` calls itself for each child, and all levels share one
 * JsonWriter, which places the commas. Position, scale and rotation are the node's own, while `wx`
 * and `wy` give its centre in world space.
 */
#include "driver/NodeDump.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/JsonWriter.h"
#include "engine/core/Node.h"

namespace driver {
namespace {

// The node's own colour through every parent that passes its colour down.
engine::Color3B letterColor(const engine::Node& node) {
    // The walk ends at the first parent that does not cascade, so colours above that one have no
    // effect even if they cascade themselves.
    engine::Color3B color = node.getColor();
    for (const engine::Node* parent = node.getParent(); parent; parent = parent->getParent()) {
        if (!parent->isCascadeColorEnabled()) break;
        const engine::Color3B above = parent->getColor();
        // Each channel is scaled by the parent's share of 255, rounding down: 200 under 128
        // becomes 100.
        color = {uint8_t(unsigned(color.r) * above.r / 255),
                 uint8_t(unsigned(color.g) * above.g / 255),
                 uint8_t(unsigned(color.b) * above.b / 255)};
    }
    return color;
}

std::string colorText(engine::Color3B c) {
    // Holds '#', six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

}  // namespace

void NodeDump::write(JsonWriter& json, const engine::Node& node, bool colors) {
    const engine::Size size = node.getContentSize();
    // Transforming the middle of the content box gives the true centre whatever the node's anchor,
    // scale or rotation.
    const engine::Vec2 centre =
        node.nodeToWorldTransform().apply({size.width / 2, size.height / 2});

    json.beginObject();
    json.key("type");
    json.string(node.typeName());
    if (const char* cls = node.className(); cls && *cls) {
        json.key("class");
        json.string(cls);
    }
    json.key("tag");
    json.integer(node.getTag());
    json.key("z");
    json.integer(node.getZOrder());
    json.key("x");
    json.number(node.getPositionX());
    json.key("y");
    json.number(node.getPositionY());
    json.key("wx");
    json.number(centre.x);
    json.key("wy");
    json.number(centre.y);
    json.key("w");
    json.number(size.width);
    json.key("h");
    json.number(size.height);
    json.key("sx");
    // Only this node's scale: the reader multiplies the factors down the tree and applies them to
    // the unscaled `w` and `h`.
    json.number(node.getScaleX());
    json.key("sy");
    json.number(node.getScaleY());
    json.key("rot");
    json.number(node.getRotation());
    json.key("visible");
    json.boolean(node.isVisible());
    json.key("opacity");
    json.integer(node.getOpacity());
    if (const std::string image = node.imageName(); !image.empty()) {
        json.key("image");
        json.string(image);
    }
    if (const std::string text = node.text(); !text.empty()) {
        json.key("text");
        json.string(text);
        if (colors) {
            json.key("color");
            json.string(colorText(letterColor(node)));
        }
    }
    json.key("actions");
    json.integer(node.numberOfRunningActions());

    // The children vector may wait for a re-sort until the next draw; show drawing order.
    std::vector<const engine::Node*> children(node.getChildren().begin(), node.getChildren().end());
    // Sorts a copy, leaving the node's own list alone. Stability keeps siblings of equal z in
    // their existing order, and the reader relies on it because it only splits children into below
    // zero and the rest.
    std::stable_sort(children.begin(), children.end(),
                     [](const engine::Node* a, const engine::Node* b) {
                         return a->getZOrder() < b->getZOrder();
                     });
    json.key("children");
    json.beginArray();
    for (const engine::Node* child : children) write(json, *child, colors);
    json.endArray();
    json.endObject();
}

}  // namespace driver
