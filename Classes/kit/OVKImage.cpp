/*
 * Creates sprites from image files or sprite frames and swaps their pictures. Files are loaded
 * through the shared texture cache, and the file or frame name is stored on the sprite where it is
 * known. The imageAdd forms with a parent build on the file-only one, so after a failed load
 * nothing is added or positioned.
 */
#include "kit/OVKImage.h"

#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

OVKImage* OVKImage::imageAdd(std::string_view file) {
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    auto* image = new OVKImage();
    image->setTexture(texture);
    image->setImageName(std::string(file));
    image->autorelease();
    return image;
}

OVKImage* OVKImage::imageAdd(engine::Node* parent, std::string_view file) {
    OVKImage* image = imageAdd(file);
    if (image && parent) parent->addChild(image, 0);
    return image;
}

OVKImage* OVKImage::imageAdd(engine::Node* parent, std::string_view file, float x, float y) {
    OVKImage* image = imageAdd(parent, file);
    if (image) image->setPosition(x, y);
    return image;
}

OVKImage* OVKImage::imageAddWithSpriteFrame(engine::SpriteFrame* frame) {
    // A frame without a texture is refused like a null one.
    if (!frame || !frame->texture()) return nullptr;
    auto* image = new OVKImage();
    image->setDisplayFrame(frame);
    image->autorelease();
    return image;
}

OVKImage* OVKImage::imageAddWithSpriteFrameName(std::string_view name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        // A string_view need not end in a null character, which %s requires, so the name is copied
        // first.
        const std::string shown(name);
        engine::log("Invalid spriteFrameName: %s", shown.c_str());
        return nullptr;
    }
    OVKImage* image = imageAddWithSpriteFrame(frame);
    // The name is set here because the frame-only creator does not know it.
    if (image) image->setImageName(std::string(name));
    return image;
}

void OVKImage::imageChange(std::string_view file) {
    // Texture and name change together and only after a successful load, so the name keeps
    // matching the picture shown.
    if (engine::Texture2D* texture = engine::TextureCache::instance().addImage(file)) {
        setTexture(texture);
        setImageName(std::string(file));
    }
}
