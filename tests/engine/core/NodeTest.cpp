/*
 * Checks node geometry, child ordering and enter and exit callbacks. The geometry and ordering
 * tests build nodes without a running scene and drain the autorelease pool themselves, while the
 * lifecycle test uses the fixture's running scene. Expected values are worked out by hand or
 * follow from converting a point there and back.
 */
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/core/Node.h"

namespace {

using enginetest::EngineTest;

// Input for one node and the box expected in its parent's coordinates, as x, y, width and height.
struct BoxCase {
    engine::Vec2 position, anchor;
    engine::Size size;
    float sx, sy, rotation;
    bool ignoreAnchor;
    engine::Rect expected;
};

TEST(NodeGeometryTest, BoundingBoxIsTheContentThroughTheTransform) {
    // The anchor point lands on the position: 100 - 0.5 * 40 = 80 and 100 - 0.5 * 20 = 90. A
    // quarter turn swaps the sides to 20 x 40, giving 90 and 80. When the anchor is ignored the
    // unscaled corner lands on the position, but scaling still pivots on the anchor: in the last
    // case the top stays at 1024, so half the height starts at 512.
    const BoxCase cases[] = {
        {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {80, 90, 40, 20}},
        {{100, 100}, {0, 0}, {40, 20}, 1, 1, 0, false, {100, 100, 40, 20}},
        {{100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 0.5f, 0, false, {60, 95, 80, 10}},
        {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, false, {90, 80, 20, 40}},
        {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, true, {100, 100, 40, 20}},
        {{0, 0}, {0.5f, 1.0f}, {768, 1024}, 1, 0.5f, 0, true, {0, 512, 768, 512}},  // squeezed
                                                                                    // scene
    };
    for (const BoxCase& c : cases) {
        engine::Node* node = engine::Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.sx, c.sy);
        node->setRotation(c.rotation);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        const engine::Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3);
        EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
    // No frame loop runs in this test, so the autoreleased nodes are freed here.
    engine::AutoreleasePool::instance().drain();
}

TEST(NodeGeometryTest, WorldConversionsRoundTripThroughParents) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    parent->setPosition(200, 300);
    parent->setScale(2);
    parent->setRotation(30);
    child->setPosition(10, 20);
    // The point passes through the child's offset, then the parent's scale, rotation and position.
    // The check proves that the two conversions undo each other, not where the world point lies.
    const engine::Vec2 world = child->convertToWorldSpace({5, 5});
    const engine::Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    engine::AutoreleasePool::instance().drain();
}

TEST(NodeGeometryTest, NodeScaledToNothingContainsNoPoint) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    child->setContentSize({100, 100});
    // A zero scale cannot be inverted, whether it is on the node or on its parent. Each is
    // restored afterwards so that only one is flattened at a time.
    for (engine::Node* squashed : {parent, child}) {
        squashed->setScale(0);
        const engine::Vec2 local = child->convertToNodeSpace({10, 10});
        EXPECT_FALSE(engine::Rect(0, 0, 100, 100).containsPoint(local));
        squashed->setScale(1);
    }
    // The same point is inside at normal scale, so the misses above come from the zero scale
    // alone.
    EXPECT_TRUE(engine::Rect(0, 0, 100, 100).containsPoint(child->convertToNodeSpace({10, 10})));
    engine::AutoreleasePool::instance().drain();
}

// Returns the tags in drawing order. Without the visit, the list could still be in the order of
// insertion; the draw list is thrown away.
std::vector<int> childTags(engine::Node* parent) {
    std::vector<int> tags;
    engine::DrawList list;
    parent->visit(list, {});  // visiting sorts
    for (engine::Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST(NodeHierarchyTest, ZOrderIsStableForEqualZAndReorderMovesToTheEnd) {
    engine::Node* parent = engine::Node::create();
    // Tags are the insertion indexes. Sorted by z this gives tag 3 at -1, tags 1 and 4 at 0, and
    // tags 0 and 2 at 5.
    const int zs[] = {5, 0, 5, -1, 0};
    for (int i = 0; i < 5; ++i) {
        engine::Node* child = engine::Node::create();
        parent->addChild(child, zs[i], i);
    }
    EXPECT_EQ(childTags(parent), (std::vector<int>{3, 1, 4, 0, 2}));
    // The z stays 0, yet the child moves behind its equal, so 1, 4 becomes 4, 1.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(childTags(parent), (std::vector<int>{3, 4, 1, 0, 2}));
    EXPECT_EQ(parent->getChildByTag(2)->getZOrder(), 5);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    engine::AutoreleasePool::instance().drain();
}

// Logs before calling the base class, which passes the event on to the children, so a parent's
// line precedes its child's. The log is held by reference and must outlive the callbacks.
class LifecycleNode : public engine::Node {
public:
    static LifecycleNode* create(std::vector<std::string>& log, std::string name) {
        auto* n = new LifecycleNode(log, std::move(name));
        n->autorelease();
        return n;
    }
    void onEnter() override {
        log_.push_back(name_ + " enter");
        Node::onEnter();
    }
    void onExit() override {
        log_.push_back(name_ + " exit");
        Node::onExit();
    }

private:
    LifecycleNode(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    std::vector<std::string>& log_;
    std::string name_;
};

class NodeLifecycleTest : public EngineTest {};

TEST_F(NodeLifecycleTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    LifecycleNode* parent = LifecycleNode::create(log, "parent");
    parent->addChild(LifecycleNode::create(log, "child"));
    // The scene is already running, so adding the parent enters the whole subtree at once, without
    // a frame.
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"parent enter", "child enter", "parent exit",
                                             "child exit"}));
}

}  // namespace
