#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;

/// A parent for many sprites of one texture. The draw list already merges neighbouring quads
/// of one texture into one command, so the batch's work is to own the texture and keep out
/// children that would break the run: only sprites on its texture are accepted.
class SpriteBatchNode : public Node {
public:
    /// From an image file through the texture cache; null (the file reported once) when it
    /// cannot be loaded. `capacity` is how many children to expect.
    static SpriteBatchNode* create(std::string_view file, unsigned capacity = kDefaultCapacity);
    /// On a texture (retained); null when the texture is null.
    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              unsigned capacity = kDefaultCapacity);

    const char* typeName() const override { return "SpriteBatchNode"; }
    /// The texture's file name, for dumps.
    std::string imageName() const override;

    /// The texture every child shows; shared with the texture cache and the children.
    Texture2D* getTexture() const { return texture_.get(); }
    /// How many children it was made for (a hint; more are accepted).
    unsigned getCapacity() const { return capacity_; }

    using Node::addChild;
    /// Adds a sprite on the batch's texture; anything else is logged and not added.
    void addChild(Node* child, int zOrder) override;

    /// Capacity when none is given.
    static constexpr unsigned kDefaultCapacity = 29;

protected:
    SpriteBatchNode(Texture2D* texture, unsigned capacity);

private:
    RefPtr<Texture2D> texture_;
    unsigned capacity_;
};

}  // namespace engine
