#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class Texture2D;

/// One corner of a quad: position in design units, texture coordinates (0..1, v down),
/// colour with opacity premultiplied.
struct Vertex {
    float x, y;
    float u, v;
    Color4B color;
};

/// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    constexpr bool operator==(const ColorMask&) const = default;
};

/// A run of quads sharing texture, blend function and colour mask, or a clip change.
struct DrawCommand {
    enum class Kind : uint8_t { Quads, PushClip, PopClip };
    Kind kind = Kind::Quads;
    /// Every quad shows its texels one to one on whole units (axis-aligned, unscaled, at an
    /// integral place), so a renderer drawing units as pixels may sample without filtering.
    bool texelAligned = true;
    /// Every corner is opaque white, so the texture needs no tint.
    bool untinted = true;
    /// Every quad is an upright rectangle in position and texture coordinates (the corners
    /// share x and y, u and v pairwise) of one colour, so two opposite corners describe it.
    bool rectangles = true;
    Texture2D* texture = nullptr;  // null: solid colour
    BlendFunc blend;
    ColorMask mask;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    Rect clip;  // PushClip: in the list's coordinates
};

/// What a frame (or a render-texture pass) draws, in order. Adjacent quads with the same
/// state merge into one command, so a renderer issues one draw call per command.
/// Storage is kept between frames: `clear()` keeps capacity, so a steady frame allocates nothing.
class DrawList {
public:
    void clear() {
        quads_.clear();
        commands_.clear();
    }
    void addQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad,
                 const ColorMask& mask = {}) {
        if (commands_.empty() || !continues(commands_.back(), texture, blend, mask))
            startCommand(texture, blend, mask);
        quads_.push_back(quad);
        DrawCommand& command = commands_.back();
        ++command.quadCount;
        command.untinted = command.untinted && isUntinted(quad);
        command.texelAligned = command.texelAligned && texture && isTexelAligned(*texture, quad);
        command.rectangles = command.rectangles && isRectangle(quad);
    }
    /// Whether the quad is an upright rectangle of one colour (see `DrawCommand::rectangles`).
    static bool isRectangle(const Quad& q) {
        return q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y &&
               q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v &&
               q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color;
    }
    /// Whether the quad maps the texture's texels one to one onto whole units.
    static bool isTexelAligned(const Texture2D& texture, const Quad& quad);
    void pushClip(const Rect& rect);
    void popClip();
    /// Appends another list's commands and quads.
    void append(const DrawList& other);
    /// Appends one run of quads of another list, as part of the last run if it has the same
    /// texture, blend function, colour mask, filtering and tint.
    void appendRun(const DrawList& other, const DrawCommand& command);
    /// Appends another list's clips and quads, each quad and its colour mask first passed
    /// through `edit(command, quad, mask)` (a faded copy, a masked copy ...).
    template <class Edit>
    void appendEdited(const DrawList& other, Edit&& edit) {
        for (const DrawCommand& command : other.commands_) {
            switch (command.kind) {
                case DrawCommand::Kind::PushClip:
                    pushClip(command.clip);
                    break;
                case DrawCommand::Kind::PopClip:
                    popClip();
                    break;
                case DrawCommand::Kind::Quads:
                    for (uint32_t i = 0; i < command.quadCount; ++i) {
                        Quad quad = other.quads_[command.firstQuad + i];
                        ColorMask mask = command.mask;
                        edit(command, quad, mask);
                        addQuad(command.texture, command.blend, quad, mask);
                    }
                    break;
            }
        }
    }

    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return quads_.size(); }
    bool empty() const { return commands_.empty(); }
    void reserve(size_t quads) { quads_.reserve(quads); }

private:
    static bool continues(const DrawCommand& c, const Texture2D* texture, const BlendFunc& blend,
                          const ColorMask& mask) {
        return c.kind == DrawCommand::Kind::Quads && c.texture == texture && c.blend == blend &&
               c.mask == mask;
    }
    static bool isUntinted(const Quad& q) {
        const Color4B white{255, 255, 255, 255};
        return q.bl.color == white && q.br.color == white && q.tl.color == white &&
               q.tr.color == white;
    }
    void startCommand(Texture2D* texture, const BlendFunc& blend, const ColorMask& mask);

    std::vector<Quad> quads_;
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
