#pragma once

#include <string>
#include <string_view>

#include "engine/nodes/MenuItem.h"

namespace engine {

/// A menu item that shows a text node (a Label or a LabelBMFont), owned by the item as its
/// child. Pressed it grows by a fifth; disabled its text turns grey. Its content size is the
/// text node's.
class MenuItemLabel : public MenuItem {
public:
    /// Null when the label is null or already has a parent.
    static MenuItemLabel* create(Node* label, Ref* target = nullptr,
                                 SEL_MenuHandler selector = nullptr);
    /// The same with a function as the action.
    static MenuItemLabel* create(Node* label, Callback callback);

    const char* typeName() const override { return "MenuItemLabel"; }
    /// The label's text, for dumps.
    std::string text() const override;

    /// Replaces the text node (the old one is removed); null or parented nodes are ignored.
    void setLabel(Node* label);
    /// The text node; owned by the item.
    Node* getLabel() const { return label_; }
    /// Changes the text of the label (when it is a text node) and takes its new size.
    void setString(std::string_view text);
    /// The colour the text takes while the item is disabled.
    void setDisabledColor(Color3B color);
    Color3B getDisabledColor() const { return disabledColor_; }

    /// Grows by kPressedZoom (once, however often it is called).
    void selected() override;
    /// Back to the scale it had before it was pressed.
    void unselected() override;
    /// Disabled, the text takes the disabled colour; enabled, its own again.
    void setEnabled(bool enabled) override;

    /// How much a pressed item grows.
    static constexpr float kPressedZoom = 1.2f;

protected:
    MenuItemLabel();

private:
    void applyLabelColor();

    Node* label_ = nullptr;  // child
    Color3B labelColor_ = Color3B::white();
    Color3B disabledColor_{126, 126, 126};
    float restScaleX_ = 1, restScaleY_ = 1;
};

}  // namespace engine
