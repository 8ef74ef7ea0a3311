#pragma once

#include <cstdint>

#include "engine/core/Types.h"

/// Where the bricks of one brick-breaker level go, from two random draws: the first picks the
/// colour of the first row, the second one of the three layouts. Bricks are numbered in the
/// order they are made; a row's bricks share a colour.
struct BrickLayout {
    static constexpr int kCapacity = 112;
    static constexpr int kColumns = 14;
    static constexpr int kFullRows = 8;
    static constexpr int kBlockRows = 6;
    static constexpr int kPyramidRows = 6;  // below the apex
    /// Columns the two-block layout leaves out.
    static constexpr int kGapFirst = 5, kGapLast = 8;

    enum Kind { kFullWall = 0, kPyramid = 1, kTwoBlocks = 2 };

    struct Brick {
        engine::Vec2 position;  // points
        int colour;             // 0..3: red, orange, blue, yellow bursts
    };

    Kind kind = kFullWall;
    int count = 0;
    Brick bricks[kCapacity] = {};

    /// The layout for the draws, on a canvas scaled by (sx, sy). The spacing is 50·sx in
    /// both directions.
    static BrickLayout make(uint32_t colourDraw, uint32_t layoutDraw, float sx, float sy);
};
