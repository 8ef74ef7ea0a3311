/*
 * Groups sprites that share one texture, so that their draws can follow each other without a
 * texture change. The texture is given at creation, and addChild turns away whatever does not
 * match it; the capacity is only stored here.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode(Texture2D* texture, unsigned capacity)
    : texture_(texture), capacity_(capacity) {}

// If addImage gives null, so does this, through the check in createWithTexture.
SpriteBatchNode* SpriteBatchNode::create(std::string_view file, unsigned capacity) {
    return createWithTexture(TextureCache::instance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture) return nullptr;
    auto* batch = new SpriteBatchNode(texture, capacity);
    batch->autorelease();
    return batch;
}

std::string SpriteBatchNode::imageName() const {
    return texture_ ? texture_->name() : "";
}

void SpriteBatchNode::addChild(Node* child, int zOrder) {
    if (!child) return;
    // Textures are compared by pointer, so another texture object with the same image is turned
    // away.
    const auto* sprite = dynamic_cast<const Sprite*>(child);
    if (!sprite || sprite->getTexture() != texture_.get()) {
        log("sprite batch of \"%s\": a child must be a sprite on its texture; not added",
            imageName().c_str());
        return;
    }
    Node::addChild(child, zOrder);
}

}  // namespace engine
