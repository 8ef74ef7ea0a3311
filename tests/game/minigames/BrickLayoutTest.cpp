/*
 * Checks the brick positions and colours that two random draws and two canvas factors produce. The
 * first draw picks the top row's colour and the second picks one of three layouts. The tests
 * recover row and column numbers from positions, so they depend on the 50 point grid that starts
 * at x = 60, y = 850 when both factors are 1.
 */
#include "minigames/BrickLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

struct LayoutCase {
    uint32_t colourDraw, layoutDraw;
    BrickLayout::Kind kind;
    int count;
    int firstColour;
};
// The first colour is the first draw mod 4 and the kind follows the second draw mod 3: draws 9 and
// 14 give colour 1 and remainder 2, the two blocks.
constexpr LayoutCase kLayouts[] = {
    {0, 0, BrickLayout::kFullWall, 112, 0},
    {7, 3, BrickLayout::kFullWall, 112, 3},
    {5, 1, BrickLayout::kPyramid, 43, 1},
    {0xffffffffu, 0xfffffffdu, BrickLayout::kPyramid, 43, 3},  // 2^32-3 is 1 mod 3
    {2, 2, BrickLayout::kTwoBlocks, 60, 2},
    {9, 14, BrickLayout::kTwoBlocks, 60, 1},
};

TEST(BrickLayout, KindCountAndFirstColourFollowTheTwoDraws) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(testing::Message() << "draws " << c.colourDraw << ", " << c.layoutDraw);
        const BrickLayout layout = BrickLayout::make(c.colourDraw, c.layoutDraw, 1, 1);
        EXPECT_EQ(layout.kind, c.kind);
        EXPECT_EQ(layout.count, c.count);
        EXPECT_EQ(layout.bricks[0].colour, c.firstColour);
    }
}

// Row r (counted from the top row 0) has colour (c0 + r) mod 4, for every brick of the row.
TEST(BrickLayout, EachRowTakesTheNextColour) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(testing::Message() << "layout " << c.kind);
        const BrickLayout layout = BrickLayout::make(c.colourDraw, c.layoutDraw, 1, 1);
        const float top = layout.bricks[0].position.y;
        for (int i = 0; i < layout.count; ++i) {
            // Adding 0.5 before the cut to int rounds to the nearest row, so a small float error
            // cannot drop a brick into the row above: y = 750 gives 100 / 50 + 0.5 = 2.5, row 2.
            const int row = int((top - layout.bricks[i].position.y) / 50 + 0.5f);
            EXPECT_EQ(layout.bricks[i].colour, (c.firstColour + row) % 4) << "brick " << i;
        }
    }
}

TEST(BrickLayout, FullWallIsEightRowsOfFourteenFromTheTopLeft) {
    const BrickLayout layout = BrickLayout::make(0, 0, 1, 1);
    ASSERT_EQ(layout.count, 112);
    for (int k = 0; k < 112; ++k) {
        const int row = k / 14, column = k % 14;
        EXPECT_FLOAT_EQ(layout.bricks[k].position.x, 60 + 50.0f * column) << k;
        EXPECT_FLOAT_EQ(layout.bricks[k].position.y, 850 - 50.0f * row) << k;
    }
}

TEST(BrickLayout, PyramidHasAnApexAndSixRowsOpenBelowIt) {
    const BrickLayout layout = BrickLayout::make(0, 1, 1, 1);
    ASSERT_EQ(layout.count, 43);
    EXPECT_EQ(layout.bricks[0].position, engine::Vec2(384, 850));
    std::set<std::pair<int, int>> cells;  // (offset in steps from the apex column, row)
    for (int i = 1; i < layout.count; ++i) {
        const engine::Vec2 at = layout.bricks[i].position;
        const int column = int(std::lround((at.x - 384) / 50));
        const int row = int(std::lround((850 - at.y) / 50));
        EXPECT_NE(column, 0) << "nothing below the apex, brick " << i;
        EXPECT_GE(row, 1);
        EXPECT_LE(row, 6);
        EXPECT_LE(std::abs(column), row) << "row j reaches j steps out, brick " << i;
        cells.insert({column, row});
    }
    // Row j has 2j places once the centre column is left out, and 2 + 4 + ... + 12 = 42. With the
    // bounds checked above, 42 different cells mean that every place is filled.
    EXPECT_EQ(cells.size(), 42u) << "no two bricks share a place";
}

TEST(BrickLayout, TwoBlocksLeaveColumnsFiveToEightOpen) {
    const BrickLayout layout = BrickLayout::make(0, 2, 1, 1);
    ASSERT_EQ(layout.count, 60);
    std::array<int, 14> perColumn{};
    for (int i = 0; i < layout.count; ++i) {
        const int column = int(std::lround((layout.bricks[i].position.x - 60) / 50));
        ASSERT_GE(column, 0);
        ASSERT_LT(column, 14);
        ++perColumn[size_t(column)];
        EXPECT_GE(layout.bricks[i].position.y, 850 - 5 * 50.0f) << "six rows only";
    }
    // Ten filled columns of six bricks make up the 60.
    for (int column = 0; column < 14; ++column)
        EXPECT_EQ(perColumn[size_t(column)], column >= 5 && column <= 8 ? 0 : 6) << column;
}

// On a stretched canvas the start follows the grid, but both spacings use the width factor.
TEST(BrickLayout, SpacingUsesTheWidthFactorInBothDirections) {
    const BrickLayout layout = BrickLayout::make(0, 0, 0.5f, 2.0f);
    EXPECT_EQ(layout.bricks[0].position, engine::Vec2(30, 1700));
    // Brick 15 is the second brick of the second row, since a row holds 14. Its step is 50 * 0.5 =
    // 25 both across and down, although the height factor is 2.
    EXPECT_EQ(layout.bricks[15].position, engine::Vec2(30 + 25, 1700 - 25));
    const BrickLayout pyramid = BrickLayout::make(0, 1, 0.5f, 2.0f);
    EXPECT_EQ(pyramid.bricks[0].position, engine::Vec2(192, 1700));
    EXPECT_EQ(pyramid.bricks[1].position, engine::Vec2(192 - 25, 1700 - 25));
}

}  // namespace
