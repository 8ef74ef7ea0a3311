#pragma once

#include <string_view>

#include "engine/nodes/MenuItemSprite.h"

namespace engine {

class SpriteFrame;

/// A menu item made from image files: each image is a Sprite child of the item.
class MenuItemImage : public MenuItemSprite {
public:
    /// Null (the file reported once) when the normal image cannot be loaded; a selected or
    /// disabled image that cannot be loaded is left out. An empty name means no such image.
    static MenuItemImage* create(std::string_view normalFile, std::string_view selectedFile,
                                 Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    /// The same with a disabled image.
    static MenuItemImage* create(std::string_view normalFile, std::string_view selectedFile,
                                 std::string_view disabledFile, Ref* target = nullptr,
                                 SEL_MenuHandler selector = nullptr);
    /// The same with a function as the action.
    static MenuItemImage* create(std::string_view normalFile, std::string_view selectedFile,
                                 std::string_view disabledFile, Callback callback);

    const char* typeName() const override { return "MenuItemImage"; }

    /// Replaces an image by a sprite of the frame; a null frame changes nothing.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage();
};

}  // namespace engine
