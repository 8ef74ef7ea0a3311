#pragma once

#include <string_view>

#include "engine/nodes/Sprite.h"
#include "kit/OVKNodeView.h"

namespace engine {
class SpriteFrame;
}

/// A sprite with the kit's operations. The creators return null when the picture cannot be
/// loaded; callers place what they get.
class OVKImage : public OVKNodeView<engine::Sprite> {
public:
    /// From the image file, at (x, y), added to the parent at z 0.
    static OVKImage* imageAdd(engine::Node* parent, std::string_view file, float x, float y);
    /// From the image file, added to the parent at z 0, not positioned.
    static OVKImage* imageAdd(engine::Node* parent, std::string_view file);
    /// From the image file only.
    static OVKImage* imageAdd(std::string_view file);
    /// From a sprite frame; null for a null frame.
    static OVKImage* imageAddWithSpriteFrame(engine::SpriteFrame* frame);
    /// From a frame of the sprite-frame cache; a name it lacks logs "Invalid spriteFrameName".
    static OVKImage* imageAddWithSpriteFrameName(std::string_view name);

    /// Takes the texture of the file (through the texture cache); a missing file changes
    /// nothing.
    void imageChange(std::string_view file);
    void applyFlipX(bool flip) { setFlipX(flip); }
    void applyFlipY(bool flip) { setFlipY(flip); }

protected:
    OVKImage() = default;
};
