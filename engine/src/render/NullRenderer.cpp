/*
 * Counts frames, quads, draw calls and target passes instead of drawing; clip commands do not
 * count as draw calls.
 */
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

void NullRenderer::drawFrame(const DrawList& list, Color4F) {
    ++framesDrawn;
    lastQuadCount = list.quadCount();
    lastDrawCalls = 0;
    for (const DrawCommand& command : list.commands())
        if (command.kind == DrawCommand::Kind::Quads) ++lastDrawCalls;
}

void NullRenderer::drawIntoTarget(Texture2D&, const DrawList&, bool, Color4F) {
    ++targetPasses;
}

}  // namespace engine
