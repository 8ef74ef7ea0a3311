#include "engine/actions/Animation.h"

#include "ActionSupport.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

Animation::~Animation() = default;

Animation* Animation::create(float delayPerUnit) {
    return detail::autoreleased(new Animation(delayPerUnit));
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit) {
    Animation* animation = create(delayPerUnit);
    animation->frames_.reserve(frames.size());
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, std::string name) {
    if (frame) frames_.push_back({frame, std::move(name)});
}

bool Animation::addSpriteFrameWithFileName(std::string_view file) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture) return false;
    // Big frames are decoded as the animation reaches them, one ahead (the renderer is told
    // the next frame), not all when it is made: twenty full-screen frames are 60 MB at once.
    if (frames_.size() >= 2 && texture->bytes() >= Texture2D::kBigPictureBytes)
        texture->setDecodedAhead(nullptr);
    const Size size = texture->contentSize();
    // No name of its own: a sprite showing it reports the texture's name, the file's.
    addSpriteFrameWithTexture(texture, Rect(0, 0, size.width, size.height));
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect, std::string name) {
    if (!texture) return;
    addSpriteFrame(SpriteFrame::create(texture, rect), std::move(name));
}

}  // namespace engine
