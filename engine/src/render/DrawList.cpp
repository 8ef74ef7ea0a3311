/*
 * Builds an ordered list of draw commands over one shared array of quads. A quad command names its
 * range by first index and count, while clip pushes and pops are commands of their own, so the
 * order of the list carries the clip nesting. Another list is joined whole by append, or run by
 * run through appendRun, and both rebase the quad indices.
 */
#include "engine/render/DrawList.h"

#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Far below what moves a sample across a texel edge or changes a filter weight.
constexpr float kTolerance = 1.0f / 1024;

// Accepts values just under or over an integer: 2.9995 passes, 3.01 does not. NaN and infinity
// fail, since the difference is then NaN and the comparison false.
bool whole(float value) {
    return std::abs(value - std::nearbyint(value)) < kTolerance;
}

}  // namespace

bool DrawList::isTexelAligned(const Texture2D& texture, const Quad& q) {
    const float tw = float(texture.pixelsWide()), th = float(texture.pixelsHigh());
    if (tw <= 0 || th <= 0) return false;
    // Axis-aligned, with u running along x and v along y (atlas frames stored turned are not).
    if (q.bl.y != q.br.y || q.tl.y != q.tr.y || q.bl.x != q.tl.x || q.br.x != q.tr.x) return false;
    if (q.bl.v != q.br.v || q.tl.v != q.tr.v || q.bl.u != q.tl.u || q.br.u != q.tr.u) return false;
    const float width = q.br.x - q.bl.x, height = q.tl.y - q.bl.y;
    // With a texture 64 wide, u from 0.25 to 0.75 spans 32 texels, so the quad must be 32 wide.
    // Signs are dropped in the comparison, so mirrored quads can pass.
    const float texelsWide = (q.br.u - q.bl.u) * tw, texelsHigh = (q.bl.v - q.tl.v) * th;
    return whole(q.bl.x) && whole(q.bl.y) && whole(q.bl.u * tw) && whole(q.tl.v * th) &&
           std::abs(std::abs(width) - std::abs(texelsWide)) < kTolerance &&
           std::abs(std::abs(height) - std::abs(texelsHigh)) < kTolerance && whole(width) &&
           whole(height);
}

void DrawList::startCommand(Texture2D* texture, const BlendFunc& blend, const ColorMask& mask) {
    DrawCommand command;
    command.texture = texture;
    command.blend = blend;
    command.mask = mask;
    command.firstQuad = uint32_t(quads_.size());
    commands_.push_back(command);
}

void DrawList::pushClip(const Rect& rect) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::PushClip;
    command.clip = rect;
    commands_.push_back(command);
}

void DrawList::popClip() {
    DrawCommand command;
    command.kind = DrawCommand::Kind::PopClip;
    commands_.push_back(command);
}

// Copies one quad run out of another list, extending the last command here when its state and both
// per-run flags match. The other list must not be this one, because a container cannot insert a
// range of itself.
void DrawList::appendRun(const DrawList& other, const DrawCommand& command) {
    if (command.kind != DrawCommand::Kind::Quads) return;
    const bool continuesLast =
        !commands_.empty() &&
        continues(commands_.back(), command.texture, command.blend, command.mask) &&
        commands_.back().texelAligned == command.texelAligned &&
        commands_.back().untinted == command.untinted;
    // The count starts at zero because the shared code below adds it. With 10 quads here, a run of
    // 4 becomes first 10, count 4.
    if (!continuesLast) {
        DrawCommand run = command;
        run.firstQuad = uint32_t(quads_.size());
        run.quadCount = 0;
        commands_.push_back(run);
    }
    const auto first = other.quads_.begin() + command.firstQuad;
    quads_.insert(quads_.end(), first, first + command.quadCount);
    commands_.back().quadCount += command.quadCount;
    // Differing values here don't prevent a merge; the merged run keeps the flag only if both
    // parts had it.
    commands_.back().rectangles = commands_.back().rectangles && command.rectangles;
}

void DrawList::append(const DrawList& other) {
    // Taken before the insert, while it is still the index of the first copied quad: with 10 quads
    // here, a command at 3 moves to 13.
    const uint32_t offset = uint32_t(quads_.size());
    quads_.insert(quads_.end(), other.quads_.begin(), other.quads_.end());
    for (DrawCommand command : other.commands_) {
        command.firstQuad += offset;
        commands_.push_back(command);
    }
}

}  // namespace engine
