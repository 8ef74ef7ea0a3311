#pragma once

#include <string>

#include "engine/nodes/MenuItem.h"

namespace engine {

/// A menu item drawn with up to three nodes (usually sprites): the normal one, the one shown
/// while pressed and the one shown while disabled. Each is a child of the item, owned by it;
/// the item's content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    /// Null when `normal` is null; `selected` and `disabled` may be null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    /// The same with a function as the action.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    const char* typeName() const override { return "MenuItemSprite"; }
    /// The normal image's file name, for dumps.
    std::string imageName() const override;

    /// Replaces the normal image (the old one is removed) and takes its content size; a null
    /// image is ignored, since an item always shows something.
    void setNormalImage(Node* image);
    /// Replaces the pressed image; null leaves the item without one (it stays normal).
    void setSelectedImage(Node* image);
    /// Replaces the disabled image; null leaves the item without one (it shows normal).
    void setDisabledImage(Node* image);
    /// The images; owned by the item, valid until replaced. May be null except normal.
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    /// Shows the pressed image (the normal one when there is none).
    void selected() override;
    /// Shows the normal image.
    void unselected() override;
    /// Disabled, shows the disabled image (the normal one when there is none).
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite();
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target,
                        SEL_MenuHandler selector);

private:
    void replaceImage(Node*& slot, Node* image);
    /// Shows exactly the image the state calls for.
    void updateImagesVisibility();

    Node* normal_ = nullptr;    // child
    Node* selected_ = nullptr;  // child
    Node* disabled_ = nullptr;  // child
};

}  // namespace engine
