/*
 * Visits sprites directly with an empty draw list, without a scene or Director, and checks the
 * corners, texture coordinates and colours of the quads they add. Sprites and textures are
 * autoreleased, so each test drains the pool at its end, once it no longer needs them.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace {

engine::Texture2D* texture(int w, int h) {
    // The loader supplies no pixels; these tests need only the name and size. The pool owns the
    // texture until it is drained.
    auto* t = new engine::Texture2D("thing.png", w, h, [](engine::Image&) { return false; });
    t->autorelease();
    return t;
}

// The result refers into the list, so the list must outlive it and stay unchanged meanwhile.
const engine::Quad& onlyQuad(const engine::DrawList& list) {
    EXPECT_EQ(list.quadCount(), 1u);
    return list.quads().front();
}

TEST(SpriteTest, QuadCoversTheContentAroundTheAnchor) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture(40, 20));
    sprite->setPosition(100, 200);
    engine::DrawList list;
    sprite->visit(list, {});
    const engine::Quad& q = onlyQuad(list);
    // The anchor is the middle: 100 - 40 / 2 = 80 and 200 - 20 / 2 = 190.
    EXPECT_FLOAT_EQ(q.bl.x, 80);
    EXPECT_FLOAT_EQ(q.bl.y, 190);
    EXPECT_FLOAT_EQ(q.tr.x, 120);
    EXPECT_FLOAT_EQ(q.tr.y, 210);
    EXPECT_FLOAT_EQ(q.tl.v, 0);  // top row of the image at the top
    EXPECT_FLOAT_EQ(q.bl.v, 1);
    EXPECT_EQ(sprite->imageName(), "thing.png");
    engine::AutoreleasePool::instance().drain();
}

TEST(SpriteTest, FlipSwapsTextureCoordinatesAndOpacityPremultipliesTheTint) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture(10, 10));
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    sprite->setOpacity(128);
    sprite->setColor({255, 0, 100});
    engine::DrawList list;
    sprite->visit(list, {});
    const engine::Quad& q = onlyQuad(list);
    EXPECT_FLOAT_EQ(q.bl.u, 1);
    EXPECT_FLOAT_EQ(q.bl.v, 0);
    EXPECT_EQ(q.bl.color.a, 128);
    // Each channel is scaled by the opacity: 255 * 128 / 255 = 128, and 100 * 128 / 255 = 50.2,
    // stored as 50.
    EXPECT_EQ(q.bl.color.r, 128);
    EXPECT_EQ(q.bl.color.g, 0);
    EXPECT_EQ(q.bl.color.b, 50);
    engine::AutoreleasePool::instance().drain();
}

TEST(SpriteTest, InvisibleOrTransparentSpritesDrawNothing) {
    engine::Sprite* hidden = engine::Sprite::createWithTexture(texture(10, 10));
    hidden->setVisible(false);
    engine::Sprite* clear = engine::Sprite::createWithTexture(texture(10, 10));
    clear->setOpacity(0);
    engine::DrawList list;
    hidden->visit(list, {});
    clear->visit(list, {});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(engine::Sprite::create("no such picture.png"), nullptr);
    engine::AutoreleasePool::instance().drain();
}

}  // namespace
