#include "engine/render/DrawList.h"

namespace engine {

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

void DrawList::append(const DrawList& other) {
    const uint32_t offset = uint32_t(quads_.size());
    quads_.insert(quads_.end(), other.quads_.begin(), other.quads_.end());
    for (DrawCommand command : other.commands_) {
        command.firstQuad += offset;
        commands_.push_back(command);
    }
}

}  // namespace engine
