#pragma once

namespace engine {
class Node;
}

namespace driver {

class JsonWriter;

/// Writes a node and everything under it as one JSON object, children in drawing order.
/// Members: type, class (screen layers only), tag, z, x, y, wx, wy, w, h, sx, sy, rot,
/// visible, opacity, image and text (only when the node shows one), actions, children.
/// `wx`, `wy` are the centre of the node's content on the screen in design units, so a tap
/// there reaches the node. With `colors`, a node showing text also has `color`, "#rrggbb":
/// the colour its letters are drawn in.
class NodeDump {
public:
    static void write(JsonWriter& json, const engine::Node& node, bool colors = false);
};

}  // namespace driver
