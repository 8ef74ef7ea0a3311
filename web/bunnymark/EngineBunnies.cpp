/*
 * Sets up the director and renderer with design, frame and output of one size, so a design unit is
 * a pixel. One texture serves all sprites; draw() copies positions into them and runs a frame.
 */
#include "EngineBunnies.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "host/GLRenderer.h"

namespace bunnymark {

EngineBunnies::EngineBunnies(host::GLRenderer& renderer, int sprites) : sprites_(size_t(sprites)) {
    texture_ = new engine::Texture2D("bunny.png", kSide, kSide, &bunnyPixels);
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setDesignResolution({kWidth, kHeight});
    director.setFrameSize({kWidth, kHeight});
    director.setRenderer(&renderer);
    renderer.setOutputSize(kWidth, kHeight);
    renderer.setDesignSize({kWidth, kHeight});
    renderer.setPresentsToScreen(true);
    engine::Scene* scene = engine::Scene::create();
    for (size_t i = 0; i < sprites_.size(); ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture_);
        // Anchored bottom-left, the corner left() and bottom() give.
        sprite->setAnchorPoint({0, 0});
        scene->addChild(sprite);
        sprites_[i] = sprite;
    }
    director.runWithScene(scene);
}

EngineBunnies::~EngineBunnies() {
    engine::Director& director = engine::Director::instance();
    // The scene goes before the renderer and texture its sprites draw with.
    director.reset();
    director.setRenderer(nullptr);
    texture_->release();
}

// `bunnies` must not hold more than the sprites made in the constructor.
void EngineBunnies::draw(const Bunnies& bunnies) {
    for (int i = 0; i < bunnies.size(); ++i)
        sprites_[size_t(i)]->setPosition(bunnies.left(i), bunnies.bottom(i));
    engine::Director::instance().mainLoop(1.0 / 60);
}

}  // namespace bunnymark
