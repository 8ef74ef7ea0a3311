/*
 * Fills a fixed array of bricks for one of three layouts chosen by remainder, from the top row
 * down, so equal draws and scales give equal bricks.
 */
#include "minigames/BrickLayout.h"

namespace {

constexpr float kSpacing = 50;
constexpr engine::Vec2 kWallStart{60, 850};
constexpr engine::Vec2 kApex{384, 850};

}  // namespace

BrickLayout BrickLayout::make(uint32_t colourDraw, uint32_t layoutDraw, float sx, float sy) {
    BrickLayout layout;
    layout.kind = Kind(layoutDraw % 3);
    const int firstColour = int(colourDraw % 4);
    const float step = kSpacing * sx;  // the rows use the width factor too
    auto add = [&layout](engine::Vec2 at, int colour) {
        // Every layout fits the 112 slots: the full wall uses 8·14 = 112, the pyramid 1 + 2·(1 + …
        // + 6) = 43, the two blocks 6·10 = 60.
        layout.bricks[layout.count++] = {at, colour % 4};
    };

    if (layout.kind == kPyramid) {
        const engine::Vec2 apex{kApex.x * sx, kApex.y * sy};
        add(apex, firstColour);
        for (int row = 1; row <= kPyramidRows; ++row) {
            const float y = apex.y - step * float(row);
            // Each side runs outwards and the middle stays empty: at sx = 1, row 2 has x = 334,
            // 284, then 434, 484.
            for (int k = 1; k <= row; ++k) add({apex.x - step * float(k), y}, firstColour + row);
            for (int k = 1; k <= row; ++k) add({apex.x + step * float(k), y}, firstColour + row);
        }
        return layout;
    }

    const engine::Vec2 start{kWallStart.x * sx, kWallStart.y * sy};
    const int rows = layout.kind == kFullWall ? kFullRows : kBlockRows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (layout.kind == kTwoBlocks && column >= kGapFirst && column <= kGapLast) continue;
            add({start.x + step * float(column), start.y - step * float(row)}, firstColour + row);
        }
    }
    return layout;
}
