#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {

class MenuItem;

/// A full-screen layer of menu items that claims single touches at the menu priority and
/// swallows them. Its origin sits at the centre of the visible area until it is positioned.
/// A touch that begins on an enabled, visible item (with the menu enabled and it and all its
/// ancestors visible) selects that item; the selection follows the finger; lifting the finger
/// on an item runs that item's action, lifting it elsewhere or a cancel runs nothing.
/// The items are children of the menu, owned by it.
/// @warning An item's action may remove the menu or change the scene; the menu stays alive
/// until the touch call that ran it returns.
class Menu : public Layer {
public:
    /// Whether a touch is being followed.
    enum class State { Waiting, Tracking };

    /// An empty menu.
    static Menu* create();
    /// From a null-terminated list of items; a null first item gives an empty menu.
    static Menu* create(MenuItem* item, ...);
    /// From a list of items (retained as children); null entries are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    /// Null entries are skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    /// Sets up an empty menu: full screen, origin at the visible centre, touches at -128.
    bool init() override;
    const char* typeName() const override { return "Menu"; }

    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Waiting, or tracking the one touch it claimed.
    State getState() const { return state_; }
    /// The item under the touch being tracked, or null; owned by the menu.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    /// One row centred on the origin, left to right in child order, `padding` between items
    /// (widths are content width × scale x); every item gets y = 0.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    /// One column centred on the origin, top to bottom in child order (heights are content
    /// height × scale y); every item gets x = 0.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    /// Rows from the top, `columns[r]` items in row r: row r is as tall as its tallest item,
    /// rows are 5 apart and the block is centred on the origin; within a row the items are
    /// spread evenly over the menu's width. False (nothing moved) when the counts do not add
    /// up to the number of children.
    bool alignItemsInColumns(const std::vector<unsigned>& columns);
    /// Columns from the left, `rows[c]` items in column c: column c is as wide as its widest
    /// item, columns are 5 apart and the block is centred on the origin; within a column the
    /// items are spread evenly over the menu's height, top to bottom. False as above.
    bool alignItemsInRows(const std::vector<unsigned>& rows);

    static constexpr float kDefaultPadding = 5;

    /// Claims a touch that begins on an item it shows (see the class note).
    bool touchBegan(Touch* touch) override;
    /// Moves the highlight to the item under the finger (or none).
    void touchMoved(Touch* touch) override;
    /// Runs the action of the item under the finger, if any, after unselecting it.
    void touchEnded(Touch* touch) override;
    /// Unselects; runs nothing.
    void touchCancelled(Touch* touch) override;

    /// Removing the pressed item drops the selection; the touch goes on tracking.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    /// Leaving the scene drops a tracked touch without running anything.
    void onExit() override;

protected:
    Menu();
    bool initWithArray(const std::vector<MenuItem*>& items);
    /// The topmost enabled, visible item whose content holds the touch, or null.
    MenuItem* itemForTouch(const Touch* touch);
    /// Whether the menu and all its ancestors are visible.
    bool isShownOnScreen() const;

private:
    /// Moves the highlight to `item` (which may be null).
    void select(MenuItem* item);

    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;  // a child, or null
    bool enabled_ = true;
};

}  // namespace engine
