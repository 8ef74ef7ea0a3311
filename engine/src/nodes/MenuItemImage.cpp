/*
 * Builds image menu items from files or sprite frames, wrapping each in a Sprite and leaving the
 * choice of the shown one to the inherited image handling. Only the normal image is required for
 * creation. The callback form builds on the target form and then replaces its handler.
 */
#include "engine/nodes/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {
namespace {
// An empty name means the image is not wanted, so no load is tried.
Sprite* spriteOrNull(std::string_view file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage::MenuItemImage() = default;

MenuItemImage* MenuItemImage::create(std::string_view normalFile, std::string_view selectedFile,
                                     Ref* target, SEL_MenuHandler selector) {
    return create(normalFile, selectedFile, std::string_view(), target, selector);
}

MenuItemImage* MenuItemImage::create(std::string_view normalFile, std::string_view selectedFile,
                                     std::string_view disabledFile, Ref* target,
                                     SEL_MenuHandler selector) {
    // Made before the item, so a failed load returns with nothing to release. The other two
    // sprites may be null without failing the item.
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) return nullptr;
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normal, spriteOrNull(selectedFile), spriteOrNull(disabledFile),
                              target, selector)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(std::string_view normalFile, std::string_view selectedFile,
                                     std::string_view disabledFile, Callback callback) {
    MenuItemImage* item = create(normalFile, selectedFile, disabledFile);
    if (item) item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

// A null frame keeps the current image; it does not clear the slot as setSelectedImage(nullptr)
// would.
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace engine
