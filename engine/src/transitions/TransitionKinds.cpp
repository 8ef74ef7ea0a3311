/*
 * Draws the change from an outgoing scene to an incoming one as a family of effects. At a progress
 * t running from 0 to 1, a drawScenes method appends both scenes, or whichever one is visible, to
 * a DrawList under a transform, clip, opacity or dark overlay. What is appended later lands on
 * top, so the order of the calls decides which scene covers the other. The picture follows from t,
 * the size and the options fixed at construction; the tile effect also needs the grid that
 * startEffect builds before drawing. createTransition maps a number to one of the create
 * functions, which hand back autoreleased objects, or null without a scene.
 */
#include "engine/transitions/TransitionKinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Fast start, gentle stop: t = 0.5 already gives 0.75. The ends stay exact, 0 to 0 and 1 to 1, so
// an eased effect still begins and finishes in place.
float easeOut(float t) {
    return 1 - (1 - t) * (1 - t);
}
// Slow start, fast finish: t = 0.5 gives only 0.25.
float easeIn(float t) {
    return t * t;
}

AffineTransform translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

// A linear map (x' = a x + c y, y' = b x + d y) that keeps `pivot` in place.
AffineTransform linearAbout(Vec2 pivot, float a, float b, float c, float d) {
    // The translation is the pivot minus its image under the linear part, which cancels the
    // pivot's movement. Halving about (100, 50) gives an offset of (50, 25), and 0.5 * 100 + 50 is
    // 100 again.
    return {
        a, b, c, d, pivot.x - (a * pivot.x + c * pivot.y), pivot.y - (b * pivot.x + d * pivot.y)};
}

AffineTransform scaleAbout(Vec2 pivot, float sx, float sy) {
    return linearAbout(pivot, sx, 0, 0, sy);
}

// Clockwise degrees, as node rotations are.
AffineTransform spinAbout(Vec2 pivot, float degrees, float scale) {
    // The y axis points up here, so a positive angle in the matrix turns counter-clockwise; the
    // minus sign makes positive degrees clockwise. At 90 degrees and scale 1, s is -1 and the
    // point (1, 0) goes to (0, -1).
    const float radians = -degrees * kPi / 180.0f;
    const float c = std::cos(radians) * scale, s = std::sin(radians) * scale;
    return linearAbout(pivot, c, s, -s, c);
}

Vec2 centreOf(Size s) {
    return {s.width / 2, s.height / 2};
}

// Where a scene sits when it is just outside the given edge.
Vec2 beyond(Edge edge, Size s) {
    // Offsets are in a space with y growing upwards, hence the negative height for the bottom
    // edge. They are a full width or height, so a scene moved by one just touches the visible area
    // without overlapping it.
    switch (edge) {
        case Edge::Bottom:
            return {0, -s.height};
        case Edge::Left:
            return {-s.width, 0};
        case Edge::Right:
            return {s.width, 0};
        case Edge::Top:
            return {0, s.height};
    }
    // Reached only for a value that matches none of the cases; the scene then gets no offset.
    return {};
}

// Keeping the concrete type T lets a create function return its own class without a cast. The
// object must come fresh from new, because autorelease gives up the reference that new made. A
// caller that wants to keep the transition has to retain it.
template <class T>
T* adopt(T* transition) {
    transition->autorelease();
    return transition;
}

}  // namespace

// --- Fade --------------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene, bool throughBlack) {
    // The scene is tested before anything is allocated, so a null scene yields null and no object.
    // The other create functions follow the same pattern.
    return scene ? adopt(new TransitionFade(duration, scene, throughBlack)) : nullptr;
}

TransitionFade::TransitionFade(float duration, Scene* scene, bool throughBlack)
    : TransitionScene(duration, scene), throughBlack_(throughBlack) {}

void TransitionFade::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Rect whole(Vec2(), size());
    if (!throughBlack_) {
        // The old scene stays fully opaque beneath while only the new one gains opacity. Fading
        // both would let whatever lies behind them show through midway. At t = 1 the new scene
        // covers it, so the old one is skipped.
        if (t < 1) drawScene(outScene(), list, self);
        drawScene(inScene(), list, self, AffineTransform::identity(), t);
        return;
    }
    // Only one scene is drawn at a time, with black over it. The black reaches full strength at t
    // = 0.5 from both sides, which hides the swap; at t = 0.25 and t = 0.75 its alpha is 0.5.
    if (t < 0.5f) {
        drawScene(outScene(), list, self);
        drawRect(list, self, whole, {0, 0, 0, t * 2});
    } else {
        drawScene(inScene(), list, self);
        drawRect(list, self, whole, {0, 0, 0, (1 - t) * 2});
    }
}

// --- Tiles -------------------------------------------------------------------------------

TransitionTiles* TransitionTiles::create(float duration, Scene* scene, Order order) {
    return scene ? adopt(new TransitionTiles(duration, scene, order)) : nullptr;
}

TransitionTiles::TransitionTiles(float duration, Scene* scene, Order order)
    : TransitionScene(duration, scene), order_(order) {}

// Sets up the grid, and for the random order the ranks, that tileOpacity reads. The ranks are
// drawn once here, not per frame, so a tile that has vanished stays vanished.
void TransitionTiles::startEffect() {
    // Square-ish tiles, eight across.
    const Size s = size();
    columns_ = 8;
    // The row count follows the aspect ratio: 1024 by 768 gives 8 * 0.75 = 6 rows. A very flat
    // scene still gets one row, and a zero width falls back to 8 instead of dividing by zero.
    rows_ = s.width > 0 ? std::max(1, int(std::lround(8 * s.height / s.width))) : 8;
    if (order_ != Order::Random) return;
    const size_t count = size_t(columns_) * size_t(rows_);
    rank_.resize(count);
    for (size_t i = 0; i < count; ++i) rank_[i] = uint16_t(i);
    // A Fisher-Yates shuffle from the back: slot i - 1 swaps with a slot from 0 to i - 1, itself
    // included. The result is a permutation, so no two tiles share a rank. Stopping at i > 1 also
    // keeps the modulus from being zero.
    for (size_t i = count; i > 1; --i) std::swap(rank_[i - 1], rank_[arc4random() % i]);
}

float TransitionTiles::tileOpacity(int column, int row, float t) const {
    if (order_ == Order::Random) {
        // Tiles go out abruptly in rank order. With 48 tiles at t = 0.5, gone is 24 and ranks 0 to
        // 23 are hidden. The strict comparison leaves all tiles in place at t = 0. The index is
        // row-major and relies on the ranks having been sized for this same grid.
        const float gone = t * float(rank_.size());
        return float(rank_[size_t(row) * size_t(columns_) + size_t(column)]) < gone ? 0.0f : 1.0f;
    }
    // Where the tile is along the sweep (0 first, 1 last); each tile fades over `window`.
    const float lastColumn = float(std::max(columns_ - 1, 1));
    const float lastRow = float(std::max(rows_ - 1, 1));
    float along = 0;
    switch (order_) {
        case Order::FromTopRight:
            along =
                (float(columns_ - 1 - column) + float(rows_ - 1 - row)) / (lastColumn + lastRow);
            break;
        case Order::RowsFromTop:
            along = float(rows_ - 1 - row) / lastRow;
            break;
        case Order::FromBottomLeft:
            along = (float(column) + float(row)) / (lastColumn + lastRow);
            break;
        case Order::RowsFromBottom:
            along = float(row) / lastRow;
            break;
        // This order has already returned above.
        case Order::Random:
            break;
    }
    constexpr float window = 0.35f;
    // Start times are spread over the first 0.65 of the run so that the last tile still has a full
    // window left. A tile at 0 fades from t = 0 to 0.35, one at 1 from 0.65 to 1, and one at 0.5
    // is half faded at t = 0.5.
    return 1 - clamp01((t - along * (1 - window)) / window);
}

void TransitionTiles::drawScenes(DrawList& list, const VisitState& self, float t) {
    drawScene(inScene(), list, self);
    // Leaves the new scene alone when the effect is over, when there is no outgoing scene to cut
    // up, or when the grid has no columns.
    if (t >= 1 || !outScene() || columns_ == 0) return;
    const DrawList& old = sceneList(outScene(), self);
    // The old scene's draw list is laid over the new scene cell by cell, with tileOpacity deciding
    // how much of it remains in each cell.
    appendCells(list, old, self, columns_, rows_,
                [&](int column, int row) { return tileOpacity(column, row, t); });
}

// --- Flips -------------------------------------------------------------------------------

TransitionFlip* TransitionFlip::create(float duration, Scene* scene, Axis axis, bool zoom) {
    return scene ? adopt(new TransitionFlip(duration, scene, axis, zoom)) : nullptr;
}

TransitionFlip::TransitionFlip(float duration, Scene* scene, Axis axis, bool zoom)
    : TransitionScene(duration, scene), axis_(axis), zoom_(zoom) {}

void TransitionFlip::drawScenes(DrawList& list, const VisitState& self, float t) {
    // A turn seen edge-on: the flipped extent is |cos| of the turn angle, 0 half-way.
    const float extent = std::fabs(std::cos(kPi * t));
    // With zoom on, the scene shrinks to half size at t = 0.5 and is back to full size at both
    // ends.
    const float zoom = zoom_ ? 1 - 0.5f * std::sin(kPi * t) : 1;
    const Size s = size();
    float a = 1, b = 0, c = 0, d = 1;
    switch (axis_) {
        case Axis::Vertical:
            // Turning about the vertical axis narrows the width, so only the x factor changes; the
            // horizontal axis does the same to the height.
            a = extent;
            break;
        case Axis::Horizontal:
            d = extent;
            break;
        case Axis::Diagonal: {
            // Squeeze across the bottom-left to top-right diagonal: I + (extent - 1) n nᵀ.
            const float length = std::hypot(s.width, s.height);
            // n is the unit normal of the diagonal, so lengths along the diagonal are kept and
            // those across it shrink. For a square at extent 0 all four entries are 0.5, which
            // flattens the scene onto the diagonal. A zero size uses n = (0, 1) to avoid dividing
            // by zero.
            const float nx = length > 0 ? -s.height / length : 0;
            const float ny = length > 0 ? s.width / length : 1;
            a = 1 + (extent - 1) * nx * nx;
            b = c = (extent - 1) * nx * ny;
            d = 1 + (extent - 1) * ny * ny;
            break;
        }
    }
    const AffineTransform effect = linearAbout(centreOf(s), a * zoom, b * zoom, c * zoom, d * zoom);
    // The scenes swap at t = 0.5, where the extent is close to zero, so the cut is hardly visible.
    drawScene(t < 0.5f ? outScene() : inScene(), list, self, effect);
}

// --- Jump zoom ---------------------------------------------------------------------------

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* scene) {
    return scene ? adopt(new TransitionJumpZoom(duration, scene)) : nullptr;
}

void TransitionJumpZoom::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Size s = size();
    const Vec2 centre = centreOf(s);
    // Height of a bounce. The sine below is taken over a full circle and made positive, so one
    // jump holds two bounces, touching down at its start, middle and end.
    const float hop = s.height / 4;
    constexpr float shrinkPart = 0.4f;  // of each half: the scaling; the rest is the jump
    if (t < 0.5f) {
        // The old scene first shrinks to half size, then leaves to the left. At t = 0.35, u is 0.7
        // and jump is 0.5: half a width away, on the ground between the two bounces.
        const float u = t * 2;
        const float scale = 1 - 0.5f * clamp01(u / shrinkPart);
        const float jump = clamp01((u - shrinkPart) / (1 - shrinkPart));
        const AffineTransform effect =
            translate(-s.width * jump, hop * std::fabs(std::sin(2 * kPi * jump)))
                .concat(scaleAbout(centre, scale, scale));
        drawScene(outScene(), list, self, effect);
    } else {
        // The first half played in reverse order: the new scene bounces in from the right at half
        // size, and grows only once it has landed. At t = 0.8, v is 0.6, so it is in place and
        // about to grow.
        const float v = t * 2 - 1;
        const float jump = clamp01(v / (1 - shrinkPart));
        const float scale = 0.5f + 0.5f * clamp01((v - (1 - shrinkPart)) / shrinkPart);
        const AffineTransform effect =
            translate(s.width * (1 - jump), hop * std::fabs(std::sin(2 * kPi * jump)))
                .concat(scaleAbout(centre, scale, scale));
        drawScene(inScene(), list, self, effect);
    }
}

// --- Move in -----------------------------------------------------------------------------

TransitionMoveIn* TransitionMoveIn::create(float duration, Scene* scene, Edge from) {
    return scene ? adopt(new TransitionMoveIn(duration, scene, from)) : nullptr;
}

TransitionMoveIn::TransitionMoveIn(float duration, Scene* scene, Edge from)
    : TransitionScene(duration, scene), from_(from) {}

void TransitionMoveIn::drawScenes(DrawList& list, const VisitState& self, float t) {
    // The offset that remains shrinks from a full width or height to nothing. At t = 0.5 a quarter
    // of it is left. The old scene does not move and is covered.
    const Vec2 start = beyond(from_, size()) * (1 - easeOut(t));
    if (t < 1) drawScene(outScene(), list, self);
    drawScene(inScene(), list, self, translate(start.x, start.y));
}

// --- Page turn ---------------------------------------------------------------------------

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene) {
    return scene ? adopt(new TransitionPageTurn(duration, scene)) : nullptr;
}

// Layers go down in a fixed order: new scene, shadow, turning page, then the darkening on the
// page. Drawing the shadow later would put it over the page instead of beneath it.
void TransitionPageTurn::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Size s = size();
    drawScene(inScene(), list, self);
    if (t >= 1) return;
    // At t = 0.5 turn is 0.25, so the page's free edge stands at three quarters of the width. The
    // lift peaks when turn is 0.5 and falls back to about zero at both ends.
    const float turn = easeIn(t);
    const float lift = std::sin(kPi * turn);
    const float edgeX = s.width * (1 - turn);
    // The shadow the lifted page throws on the new scene, darkest at the page's edge.
    const float shadow = s.width * 0.12f * lift;
    // Also keeps a lift that rounding has pushed below zero away from the unsigned conversion that
    // follows. The largest alpha is 100, well within the byte.
    if (shadow > 0) {
        const uint8_t dark = uint8_t(100 * lift);
        const auto corner = [&](float x, float y, uint8_t alpha) {
            // The quad goes straight into the list, so its corners have to be put through the
            // visit transform here.
            const Vec2 p = self.transform.apply({x, y});
            return Vertex{p.x, p.y, 0, 0, Color4B{0, 0, 0, alpha}};
        };
        list.addQuad(nullptr, BlendFunc::premultiplied(),
                     Quad{corner(edgeX, 0, dark), corner(edgeX + shadow, 0, 0),
                          corner(edgeX, s.height, dark), corner(edgeX + shadow, s.height, 0)});
    }
    // Hinged at the left edge, foreshortened as it turns and swelling a little as it lifts.
    const float grow = 1 + 0.06f * lift;
    // Scaling about x = 0 puts the page's right edge at width * (1 - turn), the same place as
    // edgeX, so the shadow begins where the page ends.
    const AffineTransform page = scaleAbout({0, s.height / 2}, 1 - turn, grow);
    drawScene(outScene(), list, self, page);
    VisitState onPage = self;
    // The darkening rectangle takes the page's transform as well as the visit's, so it shrinks
    // with the page and does not spill onto the new scene.
    onPage.transform = self.transform.concat(page);
    drawRect(list, onPage, Rect(Vec2(), s), {0, 0, 0, 0.35f * turn});
}

// --- Progress ----------------------------------------------------------------------------

TransitionProgress* TransitionProgress::create(float duration, Scene* scene, Shape shape) {
    return scene ? adopt(new TransitionProgress(duration, scene, shape)) : nullptr;
}

TransitionProgress::TransitionProgress(float duration, Scene* scene, Shape shape)
    : TransitionScene(duration, scene), shape_(shape) {}

void TransitionProgress::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Size s = size();
    const Vec2 centre = centreOf(s);
    // The finished state is the plain new scene for all shapes. For the plain shape this is the
    // whole change: the old scene stays up until t reaches 1, then is replaced at once.
    if (t >= 1) {
        drawScene(inScene(), list, self);
        return;
    }
    // A rectangle with fraction f of both sides, sharing the scene's centre. For 800 by 600 and f
    // = 0.5 it starts at (200, 150) and measures 400 by 300.
    const auto centred = [&](float f) {
        return Rect(centre.x - s.width * f / 2, centre.y - s.height * f / 2, s.width * f,
                    s.height * f);
    };
    // The one shape where the old scene lies on top, clipped to a shrinking rectangle. It returns
    // early because the shapes below need the opposite stacking, the new scene over the old.
    if (shape_ == Shape::ToCentre) {
        drawScene(inScene(), list, self);
        drawSceneClipped(outScene(), list, self, centred(1 - t));
        return;
    }
    drawScene(outScene(), list, self);
    switch (shape_) {
        case Shape::Plain:
        case Shape::ToCentre:
            break;
        case Shape::Horizontal:
            drawSceneClipped(inScene(), list, self, Rect(0, 0, s.width * t, s.height));
            break;
        case Shape::Vertical:
            drawSceneClipped(inScene(), list, self,
                             Rect(0, s.height * (1 - t), s.width, s.height * t));
            break;
        case Shape::FromCentre:
            drawSceneClipped(inScene(), list, self, centred(t));
            break;
        case Shape::RadialClockwise:
        case Shape::RadialCounterClockwise: {
            if (t <= 0) break;
            // A sweeping hand drawn as small cells: a cell shows once the hand passed its centre.
            constexpr int kColumns = 48, kRows = 64;
            // The angle covered so far, in radians; a full circle at t = 1.
            const float swept = t * 2 * kPi;
            const bool clockwise = shape_ == Shape::RadialClockwise;
            const DrawList& fresh = sceneList(inScene(), self);
            appendCells(list, fresh, self, kColumns, kRows, [&](int column, int row) {
                const float dx = s.width * (float(column) + 0.5f) / kColumns - centre.x;
                const float dy = s.height * (float(row) + 0.5f) / kRows - centre.y;
                // Passing dx before dy measures from straight up, growing to the right. A cell
                // directly right of the centre has an angle of a quarter circle and shows from t =
                // 0.25. Counter-clockwise the sign flips and the wrap below gives three quarters,
                // so it shows from t = 0.75.
                float angle = std::atan2(dx, dy);  // clockwise from twelve o'clock
                if (!clockwise) angle = -angle;
                // atan2 gives values from minus half a circle to plus half; the negative half must
                // be wrapped to be comparable with swept, which starts at zero.
                if (angle < 0) angle += 2 * kPi;
                return angle <= swept ? 1.0f : 0.0f;
            });
            break;
        }
    }
}

// --- Spin zoom ---------------------------------------------------------------------------

TransitionSpinZoom* TransitionSpinZoom::create(float duration, Scene* scene) {
    return scene ? adopt(new TransitionSpinZoom(duration, scene)) : nullptr;
}

void TransitionSpinZoom::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Vec2 centre = centreOf(size());
    constexpr float kTurns = 2;
    if (t < 0.5f) {
        const float u = t * 2;
        // The old scene makes two clockwise turns while shrinking to nothing at half-time, so the
        // swap happens at zero size. At t = 0.25 it has turned once and is half as large.
        drawScene(outScene(), list, self, spinAbout(centre, 360 * kTurns * u, 1 - u));
    } else {
        const float v = t * 2 - 1;
        // The angle starts at -720 degrees and climbs to 0, so the new scene keeps turning
        // clockwise and ends upright at full size.
        drawScene(inScene(), list, self, spinAbout(centre, 360 * kTurns * (v - 1), v));
    }
}

// --- Shrink grow -------------------------------------------------------------------------

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* scene) {
    return scene ? adopt(new TransitionShrinkGrow(duration, scene)) : nullptr;
}

void TransitionShrinkGrow::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Size s = size();
    // Both scenes share e, so their scales add up to 1. The old one shrinks towards a point a
    // quarter of the way across and the new one grows from three quarters, ending at scale 1 and
    // therefore exactly in place.
    const float e = easeOut(t);
    if (t < 1) {
        drawScene(outScene(), list, self,
                  scaleAbout({s.width * 0.25f, s.height / 2}, 1 - e, 1 - e));
    }
    drawScene(inScene(), list, self, scaleAbout({s.width * 0.75f, s.height / 2}, e, e));
}

// --- Slide in ----------------------------------------------------------------------------

TransitionSlideIn* TransitionSlideIn::create(float duration, Scene* scene, Edge from) {
    return scene ? adopt(new TransitionSlideIn(duration, scene, from)) : nullptr;
}

TransitionSlideIn::TransitionSlideIn(float duration, Scene* scene, Edge from)
    : TransitionScene(duration, scene), from_(from) {}

void TransitionSlideIn::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Vec2 away = beyond(from_, size());
    const float e = easeOut(t);
    // The two offsets differ by exactly one full width or height, so the scenes stay edge to edge
    // with no gap or overlap. From the right with width 800 and t = 0.5, the new scene is at 200
    // and the old at -600, meeting at x = 200.
    const Vec2 fresh = away * (1 - e);
    const Vec2 old = away * -e;
    if (t < 1) drawScene(outScene(), list, self, translate(old.x, old.y));
    drawScene(inScene(), list, self, translate(fresh.x, fresh.y));
}

// --- Split -------------------------------------------------------------------------------

TransitionSplit* TransitionSplit::create(float duration, Scene* scene, bool columns) {
    return scene ? adopt(new TransitionSplit(duration, scene, columns)) : nullptr;
}

TransitionSplit::TransitionSplit(float duration, Scene* scene, bool columns)
    : TransitionScene(duration, scene), columns_(columns) {}

void TransitionSplit::drawScenes(DrawList& list, const VisitState& self, float t) {
    const Size s = size();
    drawScene(inScene(), list, self);
    if (t >= 1) return;
    // The strips start slowly and speed up as they leave. At e = 1 they have moved a full height
    // or width and uncovered the new scene.
    const float e = easeIn(t);
    for (int strip = 0; strip < kStrips; ++strip) {
        const float sign = strip % 2 == 0 ? 1.0f : -1.0f;  // neighbours go opposite ways
        const float f0 = float(strip) / kStrips, f1 = float(strip + 1) / kStrips;
        // The clip selects a strip of the old scene and the transform carries it away: columns
        // move up or down, rows move left or right.
        const Rect piece = columns_ ? Rect(s.width * f0, 0, s.width * (f1 - f0), s.height)
                                    : Rect(0, s.height * f0, s.width, s.height * (f1 - f0));
        const AffineTransform move =
            columns_ ? translate(0, sign * s.height * e) : translate(sign * s.width * e, 0);
        drawSceneClipped(outScene(), list, self, piece, move);
    }
}

// --- By number ---------------------------------------------------------------------------

TransitionScene* createTransition(int kind, float duration, Scene* scene) {
    using Tiles = TransitionTiles::Order;
    using Axis = TransitionFlip::Axis;
    using Shape = TransitionProgress::Shape;
    using Factory = TransitionScene* (*)(float, Scene*);
    // The position in this table is the kind number, so inserting or reordering entries changes
    // what existing numbers mean. The lambdas capture nothing, which lets them convert to plain
    // function pointers, and they give the differing create functions one signature. The count
    // must match the entries: an unfilled slot would be a null pointer and crash when called.
    static constexpr Factory kFactories[kTransitionKindCount] = {
        [](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s, false); },
        [](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s, true); },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionTiles::create(d, s, Tiles::FromTopRight);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionTiles::create(d, s, Tiles::RowsFromTop);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionTiles::create(d, s, Tiles::FromBottomLeft);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionTiles::create(d, s, Tiles::RowsFromBottom);
        },
        [](float d, Scene* s) -> TransitionScene* {
            // Kinds 6 to 8 are the flips without zoom; the same three axes return with zoom as
            // kinds 31 to 33.
            return TransitionFlip::create(d, s, Axis::Diagonal, false);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionFlip::create(d, s, Axis::Vertical, false);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionFlip::create(d, s, Axis::Horizontal, false);
        },
        [](float d, Scene* s) -> TransitionScene* { return TransitionJumpZoom::create(d, s); },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionMoveIn::create(d, s, Edge::Bottom);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionMoveIn::create(d, s, Edge::Left);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionMoveIn::create(d, s, Edge::Right);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionMoveIn::create(d, s, Edge::Top);
        },
        [](float d, Scene* s) -> TransitionScene* { return TransitionPageTurn::create(d, s); },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionProgress::create(d, s, Shape::Plain);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionProgress::create(d, s, Shape::Horizontal);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionProgress::create(d, s, Shape::FromCentre);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionProgress::create(d, s, Shape::ToCentre);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionProgress::create(d, s, Shape::RadialCounterClockwise);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionProgress::create(d, s, Shape::RadialClockwise);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionProgress::create(d, s, Shape::Vertical);
        },
        [](float d, Scene* s) -> TransitionScene* { return TransitionSpinZoom::create(d, s); },
        [](float d, Scene* s) -> TransitionScene* { return TransitionShrinkGrow::create(d, s); },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionSlideIn::create(d, s, Edge::Bottom);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionSlideIn::create(d, s, Edge::Left);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionSlideIn::create(d, s, Edge::Right);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionSlideIn::create(d, s, Edge::Top);
        },
        [](float d, Scene* s) -> TransitionScene* { return TransitionSplit::create(d, s, true); },
        [](float d, Scene* s) -> TransitionScene* { return TransitionSplit::create(d, s, false); },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionTiles::create(d, s, Tiles::Random);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionFlip::create(d, s, Axis::Diagonal, true);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionFlip::create(d, s, Axis::Vertical, true);
        },
        [](float d, Scene* s) -> TransitionScene* {
            return TransitionFlip::create(d, s, Axis::Horizontal, true);
        },
    };
    // Must come before the table is indexed. Callers get null for an unknown kind, just as they do
    // for a null scene, and cannot tell the two apart from the result.
    if (kind < 0 || kind >= kTransitionKindCount) return nullptr;
    return kFactories[kind](duration, scene);
}

}  // namespace engine
