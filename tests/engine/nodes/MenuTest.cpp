/*
 * Sends touches to menus and checks which item is highlighted, which callback fires and who else
 * gets the touch, then checks where the alignment calls put items. The fixture adds a menu with
 * two items to the scene; their callbacks append to shared records that the tests read back. Most
 * tests dispatch touches directly and see the effect at once, while one queues them as the host
 * does and has to run frames. Tests that remove nodes or replace the scene take care over who
 * still holds a reference.
 */
#include <string>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/core/Layer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"

namespace {

using engine::Director;
using engine::Menu;
using engine::MenuItem;
using engine::TouchPhase;
using engine::Vec2;
using enginetest::EngineTest;

// The menu sits at the screen centre (384, 512); "a" and "b" are 100 × 50 items either side.
constexpr Vec2 kOnA{334, 512}, kOnB{434, 512}, kOff{384, 800};

// Takes world coordinates, y up, and acts before it returns, so a test can check the result
// without running a frame. The id tells fingers apart; touches with the same id belong to one
// gesture.
void touch(TouchPhase phase, Vec2 at, int id = 1) {
    Director::instance().touchDispatcher().dispatch(phase, id, at.x, at.y);
}

/// A full-screen all-at-once layer that counts what reaches it.
class SpyLayer : public engine::Layer {
public:
    // The new layer's reference is handed to the autorelease pool, so add it to a scene before
    // running a frame if it is to live on.
    static SpyLayer* create() {
        auto* layer = new SpyLayer();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    void touchesBegan(const engine::TouchSet&) override { ++began; }
    int began = 0;
};

class MenuTest : public EngineTest {
protected:
    // The base set-up comes first because the menu is added to the scene below. In world
    // coordinates a covers x 284 to 384 and b 384 to 484, both y 487 to 537, so kOnA and kOnB are
    // their centres and kOff lies above both.
    void SetUp() override {
        EngineTest::SetUp();
        a = makeItem("a", {-50, 0});
        b = makeItem("b", {50, 0});
        menu = Menu::create({a, b});
        scene->addChild(menu);
    }

    MenuItem* makeItem(const char* name, Vec2 position) {
        // The callback keeps the name pointer, not a copy of the text, so the name must outlive
        // the item; the string literals passed here do. It also writes to the fixture's records,
        // which every item made here shares.
        MenuItem* item = MenuItem::create([this, name](engine::Ref* sender) {
            fired += name;
            senders.push_back(sender);
        });
        item->setContentSize({100, 50});
        item->setPosition(position);
        return item;
    }

    Menu* menu = nullptr;
    MenuItem* a = nullptr;
    MenuItem* b = nullptr;
    // Names in the order their callbacks ran, so "ba" means b fired before a, and an empty string
    // that nothing fired.
    std::string fired;
    std::vector<engine::Ref*> senders;
};

// The item sits at the menu's origin, so its world position is the menu's own: a new menu places
// itself at the centre. The child count shows that the closing nullptr only ends the argument list
// and adds no child.
TEST_F(MenuTest, ALoneItemAtTheOriginShowsAtTheVisibleCentre) {
    MenuItem* item = makeItem("c", {0, 0});
    Menu* lone = Menu::create(item, nullptr);
    scene->addChild(lone);
    const Vec2 centre = item->convertToWorldSpaceAR({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 384);
    EXPECT_FLOAT_EQ(centre.y, 512);
    EXPECT_EQ(lone->getChildrenCount(), 1u);
}

struct Step {
    TouchPhase phase;
    Vec2 at;
};

struct TouchCase {
    const char* what;
    std::vector<Step> steps;
    const char* fired;
};

// Where the touch ends decides, not the last highlight: Began on a and Ended on b with no Moved
// between them fires b. A touch that began off both items was not claimed, so sliding onto a later
// fires nothing.
TEST_F(MenuTest, ActionRunsOnlyWhenTheTouchEndsOnAnItem) {
    using P = TouchPhase;
    const TouchCase cases[] = {
        {"tap fires on lift", {{P::Began, kOnA}, {P::Ended, kOnA}}, "a"},
        {"slide off before lifting", {{P::Began, kOnA}, {P::Moved, kOff}, {P::Ended, kOff}}, ""},
        {"slide onto the second item", {{P::Began, kOnA}, {P::Moved, kOnB}, {P::Ended, kOnB}}, "b"},
        {"slide off and back",
         {{P::Began, kOnA}, {P::Moved, kOff}, {P::Moved, kOnA}, {P::Ended, kOnA}},
         "a"},
        {"lifted on the other item with no move", {{P::Began, kOnA}, {P::Ended, kOnB}}, "b"},
        {"lifted off with no move", {{P::Began, kOnA}, {P::Ended, kOff}}, ""},
        {"cancelled", {{P::Began, kOnA}, {P::Cancelled, kOnA}}, ""},
        {"began off every item", {{P::Began, kOff}, {P::Moved, kOnA}, {P::Ended, kOnA}}, ""},
    };
    // All cases share one menu, so the records are cleared each time, and the checks for Waiting
    // and no highlight make sure that nothing carries over into the next case.
    for (const TouchCase& c : cases) {
        fired.clear();
        senders.clear();
        for (const Step& step : c.steps) touch(step.phase, step.at);
        EXPECT_EQ(fired, c.fired) << c.what;
        if (!fired.empty()) {
            ASSERT_EQ(senders.size(), 1u) << c.what;
            EXPECT_EQ(senders[0], fired == "a" ? a : b) << c.what;
        }
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.what;
        EXPECT_FALSE(a->isSelected() || b->isSelected()) << c.what;
    }
}

TEST_F(MenuTest, TheHighlightFollowsTheFinger) {
    touch(TouchPhase::Began, kOnA);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), a);
    touch(TouchPhase::Moved, kOnB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touch(TouchPhase::Moved, kOff);
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // Off both items the touch is still the menu's own, which is why sliding back onto an item can
    // highlight it again.
    EXPECT_EQ(menu->getState(), Menu::State::Tracking);
    touch(TouchPhase::Ended, kOff);
    EXPECT_EQ(fired, "");
}

struct ClaimCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture; they reach the nodes
    // through the arguments. The holder is the menu's parent and stands for any ancestor.
    void (*setUp)(Menu* menu, MenuItem* item, engine::Node* holder);
    bool claimed;
};

TEST_F(MenuTest, OnlyAnEnabledItemOnScreenClaimsTheTouch) {
    const ClaimCase cases[] = {
        {"plain", [](Menu*, MenuItem*, engine::Node*) {}, true},
        {"item disabled", [](Menu*, MenuItem* i, engine::Node*) { i->setEnabled(false); }, false},
        {"item hidden", [](Menu*, MenuItem* i, engine::Node*) { i->setVisible(false); }, false},
        {"menu hidden", [](Menu* m, MenuItem*, engine::Node*) { m->setVisible(false); }, false},
        {"menu disabled", [](Menu* m, MenuItem*, engine::Node*) { m->setEnabled(false); }, false},
        {"ancestor hidden", [](Menu*, MenuItem*, engine::Node* h) { h->setVisible(false); }, false},
        {"menu off touch", [](Menu* m, MenuItem*, engine::Node*) { m->setTouchEnabled(false); },
         false},
        // The item's area is where it is drawn: scaled down it no longer covers the point.
        {"item scaled down", [](Menu*, MenuItem* i, engine::Node*) { i->setScale(0.5f); }, false},
        {"item scaled up",
         [](Menu*, MenuItem* i, engine::Node*) {
             // At scale 3 the item is 300 wide and covers -200 to 100 around the menu, so the
             // point at +40 is inside. At scale 1 it would cover -100 to 0 and miss it.
             i->setPosition(-50, 0);
             i->setScale(3);
         },
         true},
        {"menu moved away", [](Menu* m, MenuItem*, engine::Node*) { m->setPosition(100, 100); },
         false},
    };
    menu->removeFromParent();  // only the case's own menu is on screen
    for (const ClaimCase& c : cases) {
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        MenuItem* item = makeItem("x", {0, 0});
        Menu* local = Menu::create(item, nullptr);
        holder->addChild(local);
        // Runs after the menu is in the scene, so each change must take effect on a menu that is
        // already live.
        c.setUp(local, item, holder);
        fired.clear();
        // 40 points right of the item's centre: inside 100 × 50, outside it at half scale.
        const Vec2 at{424, 512};
        touch(TouchPhase::Began, at);
        EXPECT_EQ(local->getState() == Menu::State::Tracking, c.claimed) << c.what;
        EXPECT_EQ(item->isSelected(), c.claimed) << c.what;
        // Sent for unclaimed touches too, to show that a lift over the item fires nothing unless
        // the menu took the Began.
        touch(TouchPhase::Ended, at);
        EXPECT_EQ(fired, c.claimed ? "x" : "") << c.what;
        // Takes this case's menu off the screen; left there, it could claim the next case's touch
        // at the same point.
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, ASecondTouchWhileTrackingIsNotClaimed) {
    SpyLayer* below = SpyLayer::create();
    scene->addChild(below, -1);
    touch(TouchPhase::Began, kOnA, 1);
    touch(TouchPhase::Began, kOnB, 2);
    EXPECT_FALSE(b->isSelected());
    // The one touch counted is finger 2; finger 1 was claimed by the menu and never got this far.
    EXPECT_EQ(below->began, 1);  // not claimed, so not swallowed either
    // Lifting the unclaimed finger over b must neither fire b nor end the tracking of finger 1,
    // which still fires a below.
    touch(TouchPhase::Ended, kOnB, 2);
    EXPECT_EQ(fired, "");
    touch(TouchPhase::Ended, kOnA, 1);
    EXPECT_EQ(fired, "a");
}

TEST_F(MenuTest, AMenuOverAFullScreenLayerTakesAndSwallowsItsTouches) {
    SpyLayer* below = SpyLayer::create();
    scene->addChild(below);  // added after the menu, still asked after it
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(fired, "a");
    EXPECT_EQ(below->began, 0);
    // The menu swallows just what it claims: a touch off its items passes through to the layer.
    touch(TouchPhase::Began, kOff);
    touch(TouchPhase::Ended, kOff);
    EXPECT_EQ(below->began, 1);
}

TEST_F(MenuTest, OfTwoOverlappingMenusTheOneAddedLastGetsTheTouch) {
    // This item lies exactly over a, since both menus sit at the centre. The result is "c" alone,
    // so the upper menu also keeps the touch from the lower one.
    MenuItem* cover = makeItem("c", {-50, 0});
    scene->addChild(Menu::create(cover, nullptr));
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(fired, "c");
}

TEST_F(MenuTest, TouchesQueuedByTheHostReachTheMenuInTheNextFrame) {
    // View pixels, y down: the same point as kOnA.
    const float viewX = kOnA.x, viewY = 1024 - kOnA.y;
    engine::InputEvent down{};
    down.phase = TouchPhase::Began;
    down.x = viewX;
    down.y = viewY;
    // A copy of the first event, so the lift has the same touch and position and differs in phase
    // alone.
    engine::InputEvent up = down;
    up.phase = TouchPhase::Ended;
    Director::instance().queueInput(down);
    frames(1);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(fired, "");
    Director::instance().queueInput(up);
    frames(1);
    EXPECT_EQ(fired, "a");
}

TEST_F(MenuTest, AnActionMayRemoveItsOwnMenuOrItem) {
    frames(1);  // the pool lets go: the scene holds the only reference
    a->setCallback([this](engine::Ref*) {
        fired += "a";
        menu->removeFromParent();
    });
    b->setCallback([this](engine::Ref*) {
        fired += "b";
        b->removeFromParent();
    });
    // b goes first because it needs the menu still in place; a's callback then removes the menu
    // itself. Each removal may drop the last reference while the menu is still handling the touch,
    // so it has to survive until the callback returns.
    touch(TouchPhase::Began, kOnB);
    touch(TouchPhase::Ended, kOnB);
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(fired, "ba");
    // From here on the test reads just the scene and the record, since the scene held the menu's
    // only reference.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(1);
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(fired, "ba");
}

TEST_F(MenuTest, AnActionMayReplaceTheScene) {
    a->setCallback([this](engine::Ref*) {
        fired += "a";
        Director::instance().replaceScene(engine::Scene::create());
    });
    touch(TouchPhase::Began, kOnA);
    touch(TouchPhase::Ended, kOnA);
    frames(2);
    // Compares pointers without reading the old scene, which may no longer be alive after the
    // switch.
    EXPECT_NE(Director::instance().runningScene(), scene);
    EXPECT_EQ(fired, "a");
}

TEST_F(MenuTest, RemovingThePressedItemOrLeavingTheSceneDropsTheSelection) {
    touch(TouchPhase::Began, kOnA);
    // The finger is still down here. The menu must forget the removed item, so that the lift at
    // the same spot doesn't fire it.
    menu->removeChild(a);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touch(TouchPhase::Ended, kOnA);
    EXPECT_EQ(fired, "");

    touch(TouchPhase::Began, kOnB);
    // Keeps the menu, and b with it, readable after it leaves the scene; the release at the end
    // balances this.
    menu->retain();
    menu->removeFromParent();
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    touch(TouchPhase::Ended, kOnB);
    EXPECT_EQ(fired, "");
    menu->release();
}

class Handler : public engine::Ref {
public:
    void pressed(engine::Ref* sender) { senders.push_back(sender); }
    std::vector<engine::Ref*> senders;
};

// Activates the item directly, with no menu or touch. The second call comes while it is disabled
// and must not reach the handler, so just one sender is recorded.
TEST_F(MenuTest, ASelectorActionGetsTheItemAsSender) {
    Handler handler;
    MenuItem* item = MenuItem::create(&handler, menu_selector(Handler::pressed));
    item->activate();
    item->setEnabled(false);
    item->activate();
    ASSERT_EQ(handler.senders.size(), 1u);
    EXPECT_EQ(handler.senders[0], item);
}

}  // namespace

namespace {

// Content size before scaling. Alignment has to use the scaled size: 50 × 20 at scale 2 takes up
// 100 × 40.
struct ItemShape {
    float width, height, scaleX, scaleY;
};

struct AlignCase {
    const char* what;
    std::vector<ItemShape> items;
    void (*align)(Menu* menu);
    std::vector<Vec2> expected;
};

// In the plain row the first item covers -120 to -20, centre -70; after a gap of 5 the second
// starts at -15, centre 35; the third starts at 90, centre 105. The column works the same way
// downwards from +50.
TEST_F(MenuTest, AlignmentLaysTheItemsOutAroundTheOrigin) {
    const std::vector<ItemShape> three{{100, 40, 1, 1}, {50, 20, 2, 2}, {30, 10, 1, 1}};
    const AlignCase cases[] = {
        // Widths 100, 100 (scaled), 30 with 5 between: 240 wide, from -120.
        {"row", three, [](Menu* m) { m->alignItemsHorizontally(); }, {{-70, 0}, {35, 0}, {105, 0}}},
        {"row, padding 10",
         three,
         [](Menu* m) { m->alignItemsHorizontallyWithPadding(10); },
         {{-75, 0}, {35, 0}, {110, 0}}},
        // Heights 40, 40, 10 with 5 between: 100 tall, from +50 down.
        {"column",
         three,
         [](Menu* m) { m->alignItemsVertically(); },
         {{0, 30}, {0, -15}, {0, -45}}},
        {"column, no padding",
         three,
         [](Menu* m) { m->alignItemsVerticallyWithPadding(0); },
         {{0, 25}, {0, -15}, {0, -40}}},
        {"single item row",
         {{100, 40, 1, 1}},
         [](Menu* m) { m->alignItemsHorizontally(); },
         {{0, 0}}},
        // Rows of 2 and 1 over the 768-wide menu: rows 40 and 10 tall, 5 apart.
        {"columns 2+1",
         three,
         [](Menu* m) {
             // Two items split the 768 into thirds of 256, so they sit at 256 - 384 = -128 and at
             // 128, and a single one at 0. The rows are 55 tall with the gap: the first starts at
             // 27.5, centre 7.5, the second at -17.5, centre -22.5.
             EXPECT_TRUE(m->alignItemsInColumns({2, 1}));
         },
         {{-128, 7.5f}, {128, 7.5f}, {0, -22.5f}}},
        // Columns of 1 and 2 spread over the 1024-tall menu: widths 100 and 100, 5 apart.
        {"rows 1+2",
         three,
         [](Menu* m) {
             // The columns are 205 wide with the gap, from -102.5, so their centres are at -52.5
             // and 52.5. The two items of the second split the 1024 into thirds and sit a sixth of
             // it above and below the middle.
             EXPECT_TRUE(m->alignItemsInRows({1, 2}));
         },
         {{-52.5f, 0}, {52.5f, 1024.0f / 6}, {52.5f, -1024.0f / 6}}},
    };
    for (const AlignCase& c : cases) {
        Menu* local = Menu::create();
        std::vector<MenuItem*> items;
        for (const ItemShape& shape : c.items) {
            MenuItem* item = MenuItem::create();
            item->setContentSize({shape.width, shape.height});
            item->setScale(shape.scaleX, shape.scaleY);
            // Far from every expected place, so an item that the alignment fails to move is
            // caught.
            item->setPosition(999, 999);
            local->addChild(item);
            items.push_back(item);
        }
        c.align(local);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_NEAR(items[i]->getPositionX(), c.expected[i].x, 1e-3) << c.what << " #" << i;
            EXPECT_NEAR(items[i]->getPositionY(), c.expected[i].y, 1e-3) << c.what << " #" << i;
        }
    }
}

// The menu holds two items: 3 is too many, 1 too few, and {2, 0} adds up but has an empty row. a
// keeps its place, so a refused call moves nothing.
TEST_F(MenuTest, GridAlignmentRefusesCountsThatDoNotMatch) {
    a->setPosition(7, 8);
    EXPECT_FALSE(menu->alignItemsInColumns({3}));
    EXPECT_FALSE(menu->alignItemsInRows({1}));
    EXPECT_FALSE(menu->alignItemsInColumns({2, 0}));
    EXPECT_EQ(a->getPosition(), Vec2(7, 8));
}

}  // namespace
