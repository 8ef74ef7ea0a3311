/*
 * Creates colour layers; each shorter form fills in defaults, first zero for all four channels,
 * then the visible size, and passes on to the form that allocates.
 */
#include "kit/OVKLayer.h"

#include "engine/core/Director.h"

OVKLayer* OVKLayer::layerAdd(engine::Node* parent, float r, float g, float b, float a, float width,
                             float height) {
    auto* layer =
        new OVKLayer(engine::Color4B{toByte(r), toByte(g), toByte(b), toByte(a)}, width, height);
    layer->autorelease();
    // Without a parent the layer holds only its autoreleased reference.
    if (parent) parent->addChild(layer);
    return layer;
}

OVKLayer* OVKLayer::layerAdd(engine::Node* parent, float r, float g, float b, float a) {
    const engine::Size size = engine::Director::instance().visibleSize();
    return layerAdd(parent, r, g, b, a, size.width, size.height);
}

OVKLayer* OVKLayer::layerAdd(engine::Node* parent) {
    return layerAdd(parent, 0, 0, 0, 0);
}
