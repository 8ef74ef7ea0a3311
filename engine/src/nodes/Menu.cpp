/*
 * Lays out menu items and turns one touch into at most one activated item. touchBegan() claims a
 * touch that lands on an item and moves state_ from Waiting to Tracking; moves shift the highlight
 * through select(), and an end, a cancel or leaving the scene returns to Waiting. selectedItem_ is
 * the highlighted item, and removing children clears it first so that it does not outlive them
 * here. The alignment methods follow the sorted child order and place items around the menu's
 * origin.
 */
#include "engine/nodes/Menu.h"

#include <algorithm>
#include <cstdarg>
#include <numeric>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/MenuItem.h"

namespace engine {
namespace {
constexpr float kGridPadding = 5;

// Size an item takes up in the menu with its own scale applied; its rotation is not counted.
Size scaledSize(const Node* node) {
    const Size size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

// Zero counts are refused even when the sum fits: for five children {2, 3} passes and {2, 0, 3}
// does not.
bool countsMatch(const std::vector<unsigned>& counts, size_t children) {
    if (std::find(counts.begin(), counts.end(), 0u) != counts.end()) return false;
    return std::accumulate(counts.begin(), counts.end(), size_t(0)) == children;
}
}  // namespace

Menu::Menu() = default;

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // The argument list has to end with a null pointer, the only thing that stops va_arg. A null
    // first item gives an empty menu.
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*)) items.push_back(next);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(TouchDispatcher::kMenuPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    // Full screen, with the origin (where a lone item at (0, 0) shows) at the visible centre.
    const Director& director = Director::instance();
    const Size visible = director.visibleSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(visible);
    // A visible area of 480 by 320 with its origin at (0, 0) puts the menu at (240, 160).
    setPosition(director.visibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    for (MenuItem* item : items)
        if (item) addChild(item);
    state_ = State::Waiting;
    selectedItem_ = nullptr;
    return true;
}

// --- Touch -------------------------------------------------------------------------------

bool Menu::isShownOnScreen() const {
    // A node's own flag says nothing of its ancestors, and a hidden parent hides the menu too, so
    // the whole chain is checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) {
    // A pending change of drawing order must be applied first, or the search below would run in
    // the old order.
    sortChildrenIfNeeded();
    const std::vector<Node*>& children = getChildren();
    // From the top of the drawing order down: the item the child sees is the one it gets.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        // Hidden and disabled items are passed over, so the touch can reach an enabled item
        // underneath.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

// Moves the highlight, with null meaning no item. The early return keeps repeated moves over one
// item from calling selected() again.
void Menu::select(MenuItem* item) {
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

bool Menu::touchBegan(Touch* touch) {
    // While one touch is tracked the state is not Waiting, so a second finger is declined here.
    if (state_ != State::Waiting || !enabled_ || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = State::Tracking;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (state_ != State::Tracking) return;
    // Sliding off the items clears the highlight but keeps Tracking, so sliding back selects
    // again.
    select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    if (state_ != State::Tracking) return;
    // Where the finger is lifted decides, even if no move reported the last stretch.
    select(itemForTouch(touch));
    // Reset before the action runs, so the handler finds the menu ready for a new touch. A lift
    // outside the items ends here with nothing activated.
    state_ = State::Waiting;
    if (!selectedItem_) return;
    // The action may remove this menu or the item; both stay alive until it returns.
    RefPtr<Menu> keepMenu(this);
    // Emptying selectedItem_ first means that a handler removing the item does not make
    // removeChild() unselect it a second time.
    RefPtr<MenuItem> item(std::exchange(selectedItem_, nullptr));
    item->unselected();
    item->activate();
}

void Menu::touchCancelled(Touch* /*touch*/) {
    if (state_ != State::Tracking) return;
    select(nullptr);
    state_ = State::Waiting;
}

// --- Children and lifecycle --------------------------------------------------------------

void Menu::removeChild(Node* child, bool cleanup) {
    // Cleared before the base class lets go of the child, while the pointer is still good. state_
    // stays as it is, so a tracked touch can go on to select another item.
    if (child && child == selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::removeAllChildren(cleanup);
}

void Menu::onExit() {
    // Leaving the scene drops the touch registration, so a tracked touch will not end here.
    if (state_ == State::Tracking) {
        select(nullptr);
        state_ = State::Waiting;
    }
    Layer::onExit();
}

// --- Alignment ---------------------------------------------------------------------------

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    sortChildrenIfNeeded();
    const std::vector<Node*>& children = getChildren();
    if (children.empty()) return;
    // Starting at minus one padding cancels the extra one the loop adds. Three items 100 wide with
    // padding 10 give 320, so x starts at -160 and the centres land at -110, 0 and 110.
    float width = -padding;
    for (const Node* child : children) width += scaledSize(child).width + padding;
    float x = -width / 2;
    for (Node* child : children) {
        const float w = scaledSize(child).width;
        // Positions are item centres, which relies on the middle anchor that MenuItem::initItem()
        // sets.
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    sortChildrenIfNeeded();
    const std::vector<Node*>& children = getChildren();
    if (children.empty()) return;
    float height = -padding;
    for (const Node* child : children) height += scaledSize(child).height + padding;
    // Y points up, so the first child goes to the top. Two items 40 high with padding 20 make 100
    // and are centred at 30 and -30.
    float y = height / 2;
    for (Node* child : children) {
        const float h = scaledSize(child).height;
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

// Despite the name of the argument, columns[row] is the number of items in that row. The first
// pass finds the tallest item of each row and the total height, the second places the items; i
// runs on across the rows in both.
bool Menu::alignItemsInColumns(const std::vector<unsigned>& columns) {
    sortChildrenIfNeeded();
    const std::vector<Node*>& children = getChildren();
    if (!countsMatch(columns, children.size())) {
        log("menu: row counts do not match its %zu items", children.size());
        return false;
    }
    std::vector<float> rowHeights(columns.size(), 0.0f);
    float height = -kGridPadding;
    for (size_t row = 0, i = 0; row < columns.size(); ++row) {
        for (unsigned n = 0; n < columns[row]; ++n, ++i)
            rowHeights[row] = std::max(rowHeights[row], scaledSize(children[i]).height);
        height += rowHeights[row] + kGridPadding;
    }
    const float menuWidth = getContentSize().width;
    float y = height / 2;
    for (size_t row = 0, i = 0; row < columns.size(); ++row) {
        // Dividing by one more than the count leaves equal gaps at both ends: three items in a
        // menu 400 wide get step 100 and sit at -100, 0 and 100.
        const float step = menuWidth / float(columns[row] + 1);
        for (unsigned n = 0; n < columns[row]; ++n, ++i)
            children[i]->setPosition(step * float(n + 1) - menuWidth / 2, y - rowHeights[row] / 2);
        y -= rowHeights[row] + kGridPadding;
    }
    return true;
}

// The same grid turned on its side: rows[column] is the number of items in that column. Columns
// are as wide as their widest item and run from left to right, each filled from the top down.
bool Menu::alignItemsInRows(const std::vector<unsigned>& rows) {
    sortChildrenIfNeeded();
    const std::vector<Node*>& children = getChildren();
    if (!countsMatch(rows, children.size())) {
        log("menu: column counts do not match its %zu items", children.size());
        return false;
    }
    std::vector<float> columnWidths(rows.size(), 0.0f);
    float width = -kGridPadding;
    for (size_t column = 0, i = 0; column < rows.size(); ++column) {
        for (unsigned n = 0; n < rows[column]; ++n, ++i)
            columnWidths[column] = std::max(columnWidths[column], scaledSize(children[i]).width);
        width += columnWidths[column] + kGridPadding;
    }
    const float menuHeight = getContentSize().height;
    float x = -width / 2;
    for (size_t column = 0, i = 0; column < rows.size(); ++column) {
        // Two items in a menu 300 high get step 100 and sit at 50 and -50.
        const float step = menuHeight / float(rows[column] + 1);
        for (unsigned n = 0; n < rows[column]; ++n, ++i)
            children[i]->setPosition(x + columnWidths[column] / 2,
                                     menuHeight / 2 - step * float(n + 1));
        x += columnWidths[column] + kGridPadding;
    }
    return true;
}

}  // namespace engine
