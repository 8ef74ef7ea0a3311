#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;
class SpriteFrame;
struct Quad;

/// A textured rectangle. Its content size is the size of its texture rectangle.
class Sprite : public Node {
public:
    /// From an image file by bare name; null (and the file reported once) when it cannot load.
    static Sprite* create(std::string_view file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    /// From a frame of the sprite-frame cache; null when the frame is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// From a frame name of the sprite-frame cache; null when the cache lacks it.
    static Sprite* createWithSpriteFrameName(std::string_view name);
    /// An empty sprite (no texture, zero size).
    static Sprite* create();

    const char* typeName() const override { return "Sprite"; }
    std::string imageName() const override;

    /// Shows the whole texture (the content size becomes the texture's size).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect, bool rotated = false);
    Rect getTextureRect() const { return rect_; }
    void setDisplayFrame(SpriteFrame* frame);
    /// The frame name or file shown, kept for dumps.
    void setImageName(std::string name) { imageName_ = std::move(name); }

    void setFlipX(bool flip) {
        flipX_ = flip;
        updateGeometry();
    }
    void setFlipY(bool flip) {
        flipY_ = flip;
        updateGeometry();
    }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void setContentSize(Size size) override {
        Node::setContentSize(size);
        updateGeometry();
    }
    void draw(DrawList& list, const VisitState& state) override;
    /// The quad this sprite draws under a transform (benchmarks and batches).
    void buildQuad(const VisitState& state, Quad& out) const;

protected:
    Sprite();
    ~Sprite() override;

private:
    /// Recomputes the cached local corners and texture coordinates.
    void updateGeometry();

    struct Corner {
        float x, y, u, v;
    };
    Corner corners_[4] = {};  // bl, br, tl, tr in node space
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
    std::string imageName_;
};

}  // namespace engine
