/*
 * Shows one of up to three image nodes depending on whether the item is enabled and selected. The
 * images are children of the item, swapped through replaceImage(), and the setters and state
 * changes end in updateImagesVisibility(), which picks the visible one. The normal image sets the
 * content size and so the area that takes touches.
 */
#include "engine/nodes/MenuItemSprite.h"

#include "engine/core/Log.h"

namespace engine {

MenuItemSprite::MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normal, selected, disabled, target, selector)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target,
                                    SEL_MenuHandler selector) {
    if (!normal) return false;
    initItem(target, selector);
    setNormalImage(normal);
    if (!normal_) return false;
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

std::string MenuItemSprite::imageName() const {
    return normal_ ? normal_->imageName() : std::string();
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Comes before the parent check, because the current image has this item as its parent and
    // would be reported as a mistake.
    if (image == slot) return;
    // This also keeps one node from filling two slots, since after the first it has a parent.
    if (image && image->getParent()) {
        log("menu item image already has a parent; ignored");
        return;
    }
    if (image) {
        // The images cover the item's content rectangle from its bottom-left corner.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    // Reached with a null image too, which then just empties the slot.
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;
    replaceImage(normal_, image);
    setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base call goes first, because the visibility update reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Disabled wins over selected, and a missing image falls back to the normal one. A disabled item
// without a disabled image therefore shows the normal image even while selected.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
