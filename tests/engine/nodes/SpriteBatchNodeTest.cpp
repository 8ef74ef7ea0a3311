/*
 * Checks that a batch node draws its sprites as one command and turns away children that could not
 * share it. Batches are created from picture files in a scratch asset folder, and the results are
 * read from the Director's draw list or from the child count.
 */
#include "engine/EngineTestFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/TestAssets.h"
#include "engine/render/DrawList.h"

namespace {

using engine::Sprite;
using engine::SpriteBatchNode;
using enginetest::EngineTest;

class SpriteBatchNodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.png("tile.png", 32, 32);
        assets.png("other.png", 16, 16);
    }
    enginetest::TempAssets assets;
};

TEST_F(SpriteBatchNodeTest, SpritesOfItsTextureDrawAsOneCommand) {
    SpriteBatchNode* batch = SpriteBatchNode::create("tile.png", 200);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 200u);
    scene->addChild(batch);
    for (int i = 0; i < 50; ++i) {
        Sprite* tile = Sprite::createWithTexture(batch->getTexture());
        // Tiles are 32 wide but 30 apart, so neighbours overlap by 2 units and still end up in the
        // single command.
        tile->setPosition(float(i * 30), 100);
        batch->addChild(tile, 0, i);
    }
    engine::Director::instance().buildDrawList();
    const engine::DrawList& list = engine::Director::instance().drawList();
    EXPECT_EQ(list.quadCount(), 50u);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, batch->getTexture());
    EXPECT_EQ(batch->imageName(), "tile.png");
}

TEST_F(SpriteBatchNodeTest, RefusesChildrenThatAreNotSpritesOfItsTexture) {
    SpriteBatchNode* batch = SpriteBatchNode::create("tile.png");
    batch->addChild(Sprite::create("tile.png"));  // the cache gives the same texture
    batch->addChild(Sprite::create("other.png"));
    batch->addChild(engine::Node::create(), 1);
    // Of the three, one is kept: the second has another texture and the third is not a sprite.
    // Both are refused without failing the call.
    EXPECT_EQ(batch->getChildrenCount(), 1u);
}

TEST_F(SpriteBatchNodeTest, AMissingFileGivesNoBatch) {
    EXPECT_EQ(SpriteBatchNode::create("absent.png", 10), nullptr);
}

}  // namespace
