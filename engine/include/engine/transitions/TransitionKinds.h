#pragma once

#include <cstdint>
#include <vector>

#include "engine/transitions/TransitionScene.h"

namespace engine {

/// The transition kinds by the number the game passes (0 to 33).
enum class TransitionKind : int {
    CrossFade = 0,
    FadeThroughBlack,
    FadeTilesFromTopRight,
    FadeRowsFromTop,
    FadeTilesFromBottomLeft,
    FadeRowsFromBottom,
    FlipDiagonal,
    FlipVerticalAxis,
    FlipHorizontalAxis,
    JumpZoom,
    MoveInFromBottom,
    MoveInFromLeft,
    MoveInFromRight,
    MoveInFromTop,
    PageTurn,
    Progress,
    WipeHorizontal,
    UncoverFromCentre,
    CoverToCentre,
    RadialCounterClockwise,
    RadialClockwise,
    WipeVertical,
    SpinShrinkGrow,
    ShrinkGrow,
    SlideInFromBottom,
    SlideInFromLeft,
    SlideInFromRight,
    SlideInFromTop,
    SplitColumns,
    SplitRows,
    RandomTiles,
    ZoomFlipDiagonal,
    ZoomFlipVerticalAxis,
    ZoomFlipHorizontalAxis,
};
/// Number of kinds: valid numbers are 0 to kTransitionKindCount - 1.
inline constexpr int kTransitionKindCount = 34;

/// The transition of that kind over `duration` seconds to `scene` (autoreleased); null for a
/// number outside 0..33 or a null scene.
TransitionScene* createTransition(int kind, float duration, Scene* scene);

/// The screen edge a scene comes in from.
enum class Edge : uint8_t { Bottom, Left, Right, Top };

/// 0: the new scene fades in over the old; 1: the old fades to black, then the new fades in.
class TransitionFade : public TransitionScene {
public:
    /// A cross-fade, or a fade through black when `throughBlack`.
    static TransitionFade* create(float duration, Scene* scene, bool throughBlack);
    /// Whether it fades through black.
    bool isThroughBlack() const { return throughBlack_; }

protected:
    TransitionFade(float duration, Scene* scene, bool throughBlack);
    void drawScenes(DrawList& list, const VisitState& self, float t) override;

private:
    bool throughBlack_;
};

/// 2-5, 30: the old scene vanishes tile by tile over the new one, in a sweep (tiles fade) or
/// in random order (tiles go at once).
class TransitionTiles : public TransitionScene {
public:
    enum class Order : uint8_t {
        FromTopRight,
        RowsFromTop,
        FromBottomLeft,
        RowsFromBottom,
        Random
    };
    /// Tiles vanishing in `order`.
    static TransitionTiles* create(float duration, Scene* scene, Order order);
    /// The order the tiles go in.
    Order order() const { return order_; }
    /// Tile columns (known once the effect started).
    int columns() const { return columns_; }
    /// Tile rows (known once the effect started).
    int rows() const { return rows_; }

protected:
    TransitionTiles(float duration, Scene* scene, Order order);
    void startEffect() override;
    void drawScenes(DrawList& list, const VisitState& self, float t) override;

private:
    float tileOpacity(int column, int row, float t) const;
    Order order_;
    int columns_ = 0, rows_ = 0;
    std::vector<uint16_t> rank_;  // Random: the place of each tile in the order
};

/// 6-8, 31-33: the old scene flips away (one axis scaled to 0), then the new one flips in;
/// optionally zooming out and back in while it does.
class TransitionFlip : public TransitionScene {
public:
    enum class Axis : uint8_t { Diagonal, Vertical, Horizontal };
    /// A flip around `axis`, with zoom or without.
    static TransitionFlip* create(float duration, Scene* scene, Axis axis, bool zoom);
    /// The axis flipped around.
    Axis axis() const { return axis_; }
    /// Whether it zooms too.
    bool zooms() const { return zoom_; }

protected:
    TransitionFlip(float duration, Scene* scene, Axis axis, bool zoom);
    void drawScenes(DrawList& list, const VisitState& self, float t) override;

private:
    Axis axis_;
    bool zoom_;
};

/// 9: the old scene shrinks and jumps away to the left; the new one jumps in from the right
/// and grows.
class TransitionJumpZoom : public TransitionScene {
public:
    /// A jump-zoom transition.
    static TransitionJumpZoom* create(float duration, Scene* scene);

protected:
    using TransitionScene::TransitionScene;
    void drawScenes(DrawList& list, const VisitState& self, float t) override;
};

/// 10-13: the new scene moves in from an edge over the old one.
class TransitionMoveIn : public TransitionScene {
public:
    /// The new scene moving in from `from`.
    static TransitionMoveIn* create(float duration, Scene* scene, Edge from);
    /// The edge it comes in from.
    Edge from() const { return from_; }

protected:
    TransitionMoveIn(float duration, Scene* scene, Edge from);
    void drawScenes(DrawList& list, const VisitState& self, float t) override;

private:
    Edge from_;
};

/// 14: the old scene turns away like a page hinged at its left edge, over the new one.
class TransitionPageTurn : public TransitionScene {
public:
    /// A page turn forwards.
    static TransitionPageTurn* create(float duration, Scene* scene);

protected:
    using TransitionScene::TransitionScene;
    void drawScenes(DrawList& list, const VisitState& self, float t) override;
};

/// 15-21: the new scene is uncovered through a growing region (the plain form shows the old
/// scene for the whole duration, then the new one).
class TransitionProgress : public TransitionScene {
public:
    enum class Shape : uint8_t {
        Plain,       // no region: the old scene until the end
        Horizontal,  // left to right
        FromCentre,  // a rectangle growing from the centre
        ToCentre,    // the old scene shrinks to a rectangle at the centre
        RadialCounterClockwise,
        RadialClockwise,  // a hand sweeping from twelve o'clock
        Vertical,         // top to bottom
    };
    /// Uncovering through `shape`.
    static TransitionProgress* create(float duration, Scene* scene, Shape shape);
    /// The region's shape.
    Shape shape() const { return shape_; }

protected:
    TransitionProgress(float duration, Scene* scene, Shape shape);
    void drawScenes(DrawList& list, const VisitState& self, float t) override;

private:
    Shape shape_;
};

/// 22: the old scene spins and shrinks away, then the new one spins and grows in.
class TransitionSpinZoom : public TransitionScene {
public:
    /// A spin-zoom transition.
    static TransitionSpinZoom* create(float duration, Scene* scene);

protected:
    using TransitionScene::TransitionScene;
    void drawScenes(DrawList& list, const VisitState& self, float t) override;
};

/// 23: the old scene shrinks towards the left while the new one grows from the right.
class TransitionShrinkGrow : public TransitionScene {
public:
    /// A shrink-grow transition.
    static TransitionShrinkGrow* create(float duration, Scene* scene);

protected:
    using TransitionScene::TransitionScene;
    void drawScenes(DrawList& list, const VisitState& self, float t) override;
};

/// 24-27: the new scene slides in from an edge and pushes the old one out at the other.
class TransitionSlideIn : public TransitionScene {
public:
    /// The new scene sliding in from `from`.
    static TransitionSlideIn* create(float duration, Scene* scene, Edge from);
    /// The edge it comes in from.
    Edge from() const { return from_; }

protected:
    TransitionSlideIn(float duration, Scene* scene, Edge from);
    void drawScenes(DrawList& list, const VisitState& self, float t) override;

private:
    Edge from_;
};

/// 28, 29: the old scene splits into columns moving up and down (or rows moving left and
/// right) out of view, uncovering the new one.
class TransitionSplit : public TransitionScene {
public:
    /// Number of strips the old scene splits into.
    static constexpr int kStrips = 3;
    /// Splitting into columns, or rows when `columns` is false.
    static TransitionSplit* create(float duration, Scene* scene, bool columns);
    /// Whether the strips are columns.
    bool isColumns() const { return columns_; }

protected:
    TransitionSplit(float duration, Scene* scene, bool columns);
    void drawScenes(DrawList& list, const VisitState& self, float t) override;

private:
    bool columns_;
};

}  // namespace engine
