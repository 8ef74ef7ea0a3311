/*
 * Makes a text node act as a menu item: the item takes the label's size, zooms while selected and
 * swaps the label's colour when disabled. Changes of label, text or enabled state each bring the
 * size or colour back in step.
 */
#include "engine/nodes/MenuItemLabel.h"

#include "engine/nodes/LabelProtocol.h"

namespace engine {

MenuItemLabel::MenuItemLabel() = default;

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    // A label that already has a parent cannot be added to the item, so it is refused before
    // anything is allocated.
    if (!label || label->getParent()) return nullptr;
    auto* item = new MenuItemLabel();
    item->initItem(target, selector);
    item->setLabel(label);
    item->autorelease();
    return item;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = create(label);
    if (item) item->setCallback(std::move(callback));
    return item;
}

std::string MenuItemLabel::text() const {
    return label_ ? label_->text() : std::string();
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == label_ || label->getParent()) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    // Read before applyLabelColor(), which may paint the label in the disabled colour and so hide
    // its own.
    labelColor_ = label->getColor();
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    applyLabelColor();
}

void MenuItemLabel::setString(std::string_view text) {
    auto* textNode = dynamic_cast<LabelProtocol*>(label_);
    if (!textNode) return;
    textNode->setString(text);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setDisabledColor(Color3B color) {
    disabledColor_ = color;
    applyLabelColor();
}

void MenuItemLabel::selected() {
    // Checked before the base call sets the flag. A second selected() would otherwise record the
    // zoomed scale as the resting one, and the item would stay enlarged.
    if (!isSelected()) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScale(restScaleX_ * kPressedZoom, restScaleY_ * kPressedZoom);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    if (isSelected()) setScale(restScaleX_, restScaleY_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    applyLabelColor();
}

void MenuItemLabel::applyLabelColor() {
    if (label_) label_->setColor(isEnabled() ? labelColor_ : disabledColor_);
}

}  // namespace engine
