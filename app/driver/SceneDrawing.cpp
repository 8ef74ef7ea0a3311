/*
 * Readies a GL renderer for the running scene and then redraws the director's existing draw list
 * without advancing the scene.
 */
#include "driver/SceneDrawing.h"

#include "engine/core/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "host/GLRenderer.h"

namespace driver {

void SceneDrawing::prepare(host::GLRenderer& renderer) {
    engine::Director& director = engine::Director::instance();
    renderer.setDesignSize(director.winSize());
    // The passes go first because the frame drawn below may show the textures they fill.
    engine::RenderTexture::replayAllPending(renderer);
    director.buildDrawList();
    drawFrame(renderer);
}

void SceneDrawing::drawFrame(host::GLRenderer& renderer) {
    const engine::Director& director = engine::Director::instance();
    renderer.drawFrame(director.drawList(), director.clearColor());
    renderer.finish();
}

}  // namespace driver
