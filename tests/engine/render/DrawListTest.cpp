/*
 * Checks the two properties a draw list works out for its commands: whether the texels fall one to
 * one on whole units, and whether the quads are untinted. The alignment test is tried on single
 * quads through the static isTexelAligned, then addQuad is used to see how the answers combine
 * over a command.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::DrawList;
using engine::Quad;

constexpr Color4B kWhite{255, 255, 255, 255};

// A quad from (x, y) of w x h units showing texels from (u0, v0) to (u1, v1) of a 64 x 32 texture.
Quad quad(float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 1,
          float v1 = 1, Color4B color = kWhite) {
    // The bottom corners take v1 and the top ones v0, as v runs down the picture while y runs up.
    return {{x, y, u0, v1, color},
            {x + w, y, u1, v1, color},
            {x, y + h, u0, v0, color},
            {x + w, y + h, u1, v0, color}};
}

class DrawListTest : public testing::Test {
protected:
    void TearDown() override { texture->release(); }
    engine::Texture2D* texture =
        new engine::Texture2D("t", 64, 32, [](engine::Image&) { return false; });
};

struct AlignmentCase {
    const char* what;
    Quad quad;
    bool aligned;
};

TEST_F(DrawListTest, QuadsShowingTexelsOneToOneOnWholeUnitsAreTexelAligned) {
    Quad turned = quad(10, 20, 32, 64);  // u along y: an atlas frame stored turned
    turned.bl.u = turned.tl.u = 1;
    turned.br.u = turned.tr.u = 0;
    turned.bl.v = turned.br.v = 0;
    // Both size and position have to fit. The atlas part runs from 0.25 * 64 = 16 to 32 across and
    // from 0.5 * 32 = 16 to 24 down, which is 16 x 8 whole texels on 16 x 8 units. Starting at
    // 0.26 gives 16.64, inside a texel. Mirroring only reverses the direction and stays aligned.
    const AlignmentCase cases[] = {
        {"whole texture at its own size", quad(10, 20, 64, 32), true},
        {"mirrored", quad(10, 20, 64, 32, 1, 0, 0, 1), true},
        {"upside down", quad(10, 20, 64, 32, 0, 1, 1, 0), true},
        {"a whole-texel part of an atlas", quad(0, 0, 16, 8, 0.25f, 0.5f, 0.5f, 0.75f), true},
        {"off by a fraction of a unit", quad(10.5f, 20, 64, 32), false},
        {"scaled", quad(10, 20, 128, 64), false},
        {"part starting inside a texel", quad(0, 0, 16, 8, 0.26f, 0.5f, 0.51f, 0.75f), false},
        {"turned", turned, false},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawList::isTexelAligned(*texture, c.quad), c.aligned);
    }
    Quad sheared = quad(10, 20, 64, 32);
    // The top edge moves by a whole unit, so every corner is still on whole units and only the
    // slant can fail the check.
    sheared.tl.x += 1;
    sheared.tr.x += 1;
    EXPECT_FALSE(DrawList::isTexelAligned(*texture, sheared)) << "not axis-aligned";
}

TEST_F(DrawListTest, ACommandIsAlignedAndUntintedOnlyWhileEveryQuadOfItIs) {
    DrawList list;
    list.addQuad(texture, BlendFunc::premultiplied(), quad(0, 0, 64, 32));
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(list.commands()[0].texelAligned);
    EXPECT_TRUE(list.commands()[0].untinted);

    // This quad breaks the alignment and the next breaks the tint. Neither splits the command, and
    // the next one being aligned does not bring the lost flag back.
    list.addQuad(texture, BlendFunc::premultiplied(), quad(0.25f, 0, 64, 32));
    list.addQuad(texture, BlendFunc::premultiplied(),
                 quad(0, 0, 64, 32, 0, 0, 1, 1, {128, 128, 128, 128}));
    ASSERT_EQ(list.commands().size(), 1u) << "still one run to draw";
    EXPECT_FALSE(list.commands()[0].texelAligned);
    EXPECT_FALSE(list.commands()[0].untinted);

    // A null texture differs from the one before, so it starts a command of its own.
    list.addQuad(nullptr, BlendFunc::premultiplied(), quad(0, 0, 64, 32));
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_FALSE(list.commands()[1].texelAligned) << "a solid colour has no texels";
}

}  // namespace
