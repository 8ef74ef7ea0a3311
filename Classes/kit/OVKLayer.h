#pragma once

#include "engine/core/Layer.h"
#include "kit/OVKNodeView.h"

/// A full-screen layer with the kit's operations: empty (fully transparent) or filled with
/// one colour.
class OVKLayer : public OVKNodeView<engine::LayerColor> {
public:
    /// An empty layer added to the parent.
    static OVKLayer* layerAdd(engine::Node* parent);
    /// A colour layer of the visible size added to the parent (channels 0..255).
    static OVKLayer* layerAdd(engine::Node* parent, float r, float g, float b, float a);
    /// A colour layer of that size added to the parent.
    static OVKLayer* layerAdd(engine::Node* parent, float r, float g, float b, float a, float width,
                              float height);

    bool checkHidden() const { return !isVisible(); }
    bool checkTouchEnabled() const { return isTouchEnabled(); }
    /// The point through the layer's world-to-node transform.
    engine::Vec2 OVKconvertToNodeSpace(engine::Vec2 point) const {
        return convertToNodeSpace(point);
    }

protected:
    using OVKNodeView::OVKNodeView;
};
