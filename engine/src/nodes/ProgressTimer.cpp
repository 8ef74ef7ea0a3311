#include "engine/nodes/ProgressTimer.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The point (u, v) of the unit square mapped through the quad (a parallelogram, so this is
// exact for positions and for texture coordinates, rotated atlas entries included).
Vertex pointOf(const Quad& q, float u, float v) {
    Vertex out = q.bl;
    out.x = q.bl.x + (q.br.x - q.bl.x) * u + (q.tl.x - q.bl.x) * v;
    out.y = q.bl.y + (q.br.y - q.bl.y) * u + (q.tl.y - q.bl.y) * v;
    out.u = q.bl.u + (q.br.u - q.bl.u) * u + (q.tl.u - q.bl.u) * v;
    out.v = q.bl.v + (q.br.v - q.bl.v) * u + (q.tl.v - q.bl.v) * v;
    return out;
}
}  // namespace

ProgressTimer::ProgressTimer(Sprite* sprite) {
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer(sprite);
    timer->autorelease();
    return timer;
}

std::string ProgressTimer::imageName() const {
    return sprite_ ? sprite_->imageName() : std::string();
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = {clamp01(rate.x), clamp01(rate.y)};
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

Rect ProgressTimer::visibleRect() const {
    const float p = percentage_ / 100.0f;
    // Share of each axis shown: all of it at rate 0, p of it at rate 1.
    const Vec2 extent{(1 - rate_.x) + p * rate_.x, (1 - rate_.y) + p * rate_.y};
    const Vec2 lo{midpoint_.x * (1 - extent.x), midpoint_.y * (1 - extent.y)};
    const Size size = getContentSize();
    return {lo.x * size.width, lo.y * size.height, extent.x * size.width, extent.y * size.height};
}

void ProgressTimer::draw(DrawList& list, const VisitState& state) {
    if (!sprite_ || !sprite_->getTexture()) return;
    const Rect shown = visibleRect();
    // The sprite's quad in the timer's own space, with the timer's colour and opacity...
    VisitState local = state;
    local.transform = AffineTransform::identity();
    local.opacity = displayedOpacity(state);
    local.color = displayedColor(state);
    Quad whole;
    sprite_->buildQuad(local, whole);
    const float x0 = whole.bl.x, x1 = whole.br.x, y0 = whole.bl.y, y1 = whole.tl.y;
    if (x1 <= x0 || y1 <= y0) return;
    // ...cut down to the uncovered part (a trimmed frame may cover less than the content).
    const float cx0 = std::max(shown.minX(), x0), cx1 = std::min(shown.maxX(), x1);
    const float cy0 = std::max(shown.minY(), y0), cy1 = std::min(shown.maxY(), y1);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    const float u0 = (cx0 - x0) / (x1 - x0), u1 = (cx1 - x0) / (x1 - x0);
    const float v0 = (cy0 - y0) / (y1 - y0), v1 = (cy1 - y0) / (y1 - y0);
    Quad part{pointOf(whole, u0, v0), pointOf(whole, u1, v0), pointOf(whole, u0, v1),
              pointOf(whole, u1, v1)};
    for (Vertex* v : {&part.bl, &part.br, &part.tl, &part.tr}) {
        const Vec2 p = state.transform.apply({v->x, v->y});
        v->x = p.x;
        v->y = p.y;
    }
    list.addQuad(sprite_->getTexture(), sprite_->getBlendFunc(), part);
}

}  // namespace engine
