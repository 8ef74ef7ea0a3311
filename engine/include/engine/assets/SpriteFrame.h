#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// A picture inside a texture (an atlas entry): which rectangle, whether it is stored turned,
/// and where the trimmed rectangle sits in the untrimmed picture. Holds a reference to its
/// texture. Reference counted: the sprite-frame cache holds one, every sprite showing it one.
class SpriteFrame : public Ref {
public:
    /// The whole rectangle `rect` (texture pixels) of `texture`, untrimmed and upright.
    SpriteFrame(Texture2D* texture, const Rect& rect);
    /// A trimmed or turned frame. `rect` gives the position in the texture and the size as
    /// shown; a rotated frame is stored turned 90° clockwise, covering height × width pixels.
    /// `offset` is the centre of the trimmed picture relative to the centre of the untrimmed
    /// one (pixels, y up); `originalSize` is the untrimmed size.
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);
    /// An autoreleased frame of the whole rectangle `rect` of `texture`.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);

    /// The texture (held by this frame); null for a frame made without one.
    Texture2D* texture() const { return texture_.get(); }
    /// Position in the texture and the size as shown, in texture pixels.
    const Rect& rect() const { return rect_; }
    /// Whether the picture is stored turned 90° clockwise in the texture.
    bool isRotated() const { return rotated_; }
    /// Centre of the trimmed picture relative to the untrimmed one's, in pixels, y up.
    Vec2 offset() const { return offset_; }
    /// Size of the untrimmed picture, in pixels.
    Size originalSize() const { return originalSize_; }

protected:
    ~SpriteFrame() override = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
