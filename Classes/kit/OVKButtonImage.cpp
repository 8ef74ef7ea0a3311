/*
 * Creates image menu items and swaps their pictures. The shorter imageAdd forms fill in an empty
 * disabled name or a null target and action, and all end in the five-argument form, which loads
 * the sprites and sets up the item.
 */
#include "kit/OVKButtonImage.h"

#include "engine/nodes/Sprite.h"

namespace {
// An empty name means the state has no picture of its own, so no load is attempted and the item's
// set-up receives null.
engine::Sprite* spriteOrNull(std::string_view file) {
    return file.empty() ? nullptr : engine::Sprite::create(file);
}
}  // namespace

OVKButtonImage* OVKButtonImage::imageAdd(std::string_view normal, std::string_view selected,
                                         std::string_view disabled, engine::Ref* target,
                                         engine::SEL_MenuHandler action) {
    engine::Sprite* normalImage = engine::Sprite::create(normal);
    // Checked before the item is allocated, so a missing normal picture leaves nothing to release.
    if (!normalImage) return nullptr;
    auto* item = new OVKButtonImage();
    if (!item->initWithImages(normalImage, spriteOrNull(selected), spriteOrNull(disabled), target,
                              action)) {
        // The item is not in the autorelease pool yet, so the reference from new must be dropped
        // by hand.
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

OVKButtonImage* OVKButtonImage::imageAdd(std::string_view normal, std::string_view selected,
                                         engine::Ref* target, engine::SEL_MenuHandler action) {
    return imageAdd(normal, selected, {}, target, action);
}

OVKButtonImage* OVKButtonImage::imageAdd(std::string_view normal, std::string_view selected) {
    return imageAdd(normal, selected, {}, nullptr, nullptr);
}

OVKButtonImage* OVKButtonImage::imageAdd(std::string_view normal, std::string_view selected,
                                         std::string_view disabled) {
    return imageAdd(normal, selected, disabled, nullptr, nullptr);
}

void OVKButtonImage::changeNormalImage(std::string_view file) {
    if (engine::Sprite* image = engine::Sprite::create(file)) setNormalImage(image);
}

void OVKButtonImage::changeSelectedImage(std::string_view file) {
    if (engine::Sprite* image = engine::Sprite::create(file)) setSelectedImage(image);
}
