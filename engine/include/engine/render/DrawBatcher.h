#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

/// Merges runs of a draw list that share their state (texture, blend function, colour mask,
/// filtering and tint) when they are apart only by runs that do not overlap them: a quad
/// that covers none of the pixels of what was drawn in between may be drawn before it, with
/// the same result. Clip changes are never crossed. A balloon-and-coin scene of 225 runs
/// becomes a handful. Storage is kept between calls, so a steady frame allocates nothing.
class DrawBatcher {
public:
    /// How many runs back a run may move; bounds the work of a frame of many runs.
    static constexpr size_t kLookBack = 64;

    /// Writes `in` to `out` with runs merged. False (and `out` untouched) when nothing could
    /// be merged, so the caller may draw `in` as it is.
    bool batch(const DrawList& in, DrawList& out);

private:
    struct Box {
        float minX, minY, maxX, maxY;
        bool overlaps(const Box& o) const {
            return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
        }
        void add(const Box& o);
    };
    struct Run {
        uint32_t first, last;  // commands of the input, chained through `next_`
        Box bounds;
        bool barrier;  // a clip change: nothing merges across it
    };
    static bool sameState(const DrawCommand& a, const DrawCommand& b);
    static Box boundsOf(const DrawList& list, const DrawCommand& command);

    std::vector<Run> runs_;
    std::vector<uint32_t> next_;
};

}  // namespace engine
