/*
 * Draws a rectangle of a texture as one quad. The setters store the texture, the rect and the
 * frame offset, and updateGeometry turns them into four corners with local positions and texture
 * coordinates; draw then only transforms and tints those corners through buildQuad. A change to
 * the rect, offset, flips or content size needs updateGeometry afterwards, or the old corners are
 * drawn. imageName_ starts as the texture's name and is replaced where the sprite was made from a
 * file or frame name.
 */
#include "engine/nodes/Sprite.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(std::string_view file) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    Sprite* sprite = createWithTexture(texture);
    sprite->imageName_ = std::string(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    // Set directly, as setTexture would first lay out the whole texture only for setTextureRect to
    // redo it.
    sprite->texture_ = texture;
    sprite->imageName_ = texture->name();
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->texture()) return nullptr;
    Sprite* sprite = create();
    sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) return nullptr;
    Sprite* sprite = createWithSpriteFrame(frame);
    // setDisplayFrame has put the texture's name here; the frame name tells which part of the
    // atlas is shown.
    if (sprite) sprite->imageName_ = std::string(name);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}
Sprite::~Sprite() = default;

std::string Sprite::imageName() const {
    return imageName_;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // Cleared before setTextureRect, whose layout would otherwise still add the last frame's
    // offset.
    frameOffset_ = {};
    if (texture) {
        imageName_ = texture->name();
        setTextureRect(Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh())));
    } else {
        setTextureRect(Rect());
    }
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    rect_ = rect;
    rectRotated_ = rotated;
    // Set before updateGeometry, which centres the rect in the content size.
    setContentSize(rect.size);
    updateGeometry();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->texture();
    // Assigned in place: a frame animation changes frames every few frames and must not allocate.
    if (texture_)
        imageName_ = texture_->name();
    else
        imageName_.clear();
    rect_ = frame->rect();
    rectRotated_ = frame->isRotated();
    frameOffset_ = frame->offset();
    // The content is the untrimmed size; the trimmed rect sits at the offset inside it.
    setContentSize(frame->originalSize());
    updateGeometry();
}

void Sprite::updateGeometry() {
    const Size content = getContentSize();
    // rect_ holds the upright size, while w and h are the area taken in the texture: a rotated 30
    // by 50 frame covers 50 by 30 texels there.
    const float w = rectRotated_ ? rect_.size.height : rect_.size.width;
    const float h = rectRotated_ ? rect_.size.width : rect_.size.height;
    // Trimmed frames sit centred plus offset inside the content box.
    const float x0 = (content.width - rect_.size.width) / 2 + frameOffset_.x;
    // With content 100 by 80, a 60 by 40 rect and offset (5, -3), the quad runs from (25, 17) to
    // (85, 57).
    const float y0 = (content.height - rect_.size.height) / 2 + frameOffset_.y;
    const float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // A texture with no size would divide by zero; the coordinates then stay at 0 to 1.
    if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
        u0 = rect_.origin.x / tw;
        v0 = rect_.origin.y / th;
        u1 = (rect_.origin.x + w) / tw;
        v1 = (rect_.origin.y + h) / th;
    }
    // Texture corners before flipping: top-left (u0,v0) ... bottom-right (u1,v1).
    float left = u0, right = u1, top = v0, bottom = v1;
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    // The corners go bottom-left, bottom-right, top-left, top-right, the order buildQuad relies
    // on. y grows upwards and v downwards, so the upper corners take the top row. In the rotated
    // case v follows x and u follows y.
    if (!rectRotated_) {
        corners_[0] = {x0, y0, left, bottom};
        corners_[1] = {x1, y0, right, bottom};
        corners_[2] = {x0, y1, left, top};
        corners_[3] = {x1, y1, right, top};
    } else {
        // Rotated atlas entries are stored turned 90 degrees clockwise.
        corners_[0] = {x0, y0, left, top};
        corners_[1] = {x1, y0, left, bottom};
        corners_[2] = {x0, y1, right, top};
        corners_[3] = {x1, y1, right, bottom};
    }
}

void Sprite::buildQuad(const VisitState& state, Quad& q) const {
    // The integer division below rounds down: red 200 at opacity 128 gives 200 * 128 / 255 = 100.
    const uint8_t opacity = displayedOpacity(state);
    const Color3B c = displayedColor(state);
    // Textures hold premultiplied alpha, so the tint is premultiplied too.
    const Color4B color{uint8_t(unsigned(c.r) * opacity / 255),
                        uint8_t(unsigned(c.g) * opacity / 255),
                        uint8_t(unsigned(c.b) * opacity / 255), opacity};
    const AffineTransform& t = state.transform;
    Vertex* out[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        const Corner& k = corners_[i];
        *out[i] =
            Vertex{t.a * k.x + t.c * k.y + t.tx, t.b * k.x + t.d * k.y + t.ty, k.u, k.v, color};
    }
}

void Sprite::draw(DrawList& list, const VisitState& state) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    // Either the inherited opacity or the sprite's own at 0 hides it, so no quad is spent on it.
    if (state.opacity == 0 || getOpacity() == 0) return;
    Quad q;
    buildQuad(state, q);
    list.addQuad(texture_.get(), blend_, q);
}

}  // namespace engine
