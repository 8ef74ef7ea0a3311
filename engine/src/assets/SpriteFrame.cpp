/*
 * Builds frames from a texture and a rectangle in it; the short constructor makes an unrotated one
 * without offset, its original size the rectangle's, and create() returns it autoreleased.
 */
#include "engine/assets/SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect)
    : SpriteFrame(texture, rect, false, {}, rect.size) {}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                         Size originalSize)
    : texture_(texture),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize) {}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

}  // namespace engine
