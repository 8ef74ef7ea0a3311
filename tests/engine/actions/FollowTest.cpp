#include "ActionTestSupport.h"
#include "engine/actions/Follow.h"

namespace {

using namespace engine;
using enginetest::ActionTest;

struct FollowCase {
    Vec2 followed;
    Rect boundary;
    Vec2 layer;  // expected position of the following layer
};

TEST_F(ActionTest, FollowCentresTheFollowedNodeWithinTheWorld) {
    // Screen 768 × 1024; a world twice as wide as the screen and as high.
    const Rect world(0, 0, 1536, 1024);
    const FollowCase cases[] = {
        {{1000, 300}, Rect(), {-616, 212}},  // no boundary: plain centring
        {{1000, 300}, world, {-616, 0}},     // no room vertically
        {{100, 300}, world, {0, 0}},         // near the left edge the view stops at the edge
        {{1500, 300}, world, {-768, 0}},     // and at the right edge
        {{100, 300}, Rect(0, 0, 400, 400), {184, 312}},  // a world smaller than the screen: centred
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.followed.x << "," << c.followed.y);
        Node* hero = Node::create();
        node->addChild(hero);
        hero->setPosition(c.followed);
        node->runAction(Follow::create(hero, c.boundary));
        frames(1);
        EXPECT_EQ(node->getPosition(), c.layer);
        hero->removeFromParent();
        frames(1);  // the followed node left the scene: the follow is over
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

}  // namespace
