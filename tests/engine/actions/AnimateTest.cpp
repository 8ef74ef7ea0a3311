/*
 * Checks in which frame an animation changes a sprite's picture, that the last picture stays
 * afterwards, and that the action still runs out its time on a node that is no sprite. The tests
 * build small named textures, run the action through the fixture's frames and compare texture
 * pointers.
 */
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;
using enginetest::ActionTest;

// The autorelease pool takes over the creator's reference, so a caller that needs the texture for
// longer must have something retain it.
Texture2D* texture(const char* name, int w, int h) {
    auto* t = new Texture2D(name, w, h, nullptr);
    t->autorelease();
    return t;
}

TEST_F(ActionTest, AnimateShowsFrameKAtKDelaysAndKeepsTheLast) {
    Texture2D* frames3[] = {texture("a.png", 10, 10), texture("b.png", 20, 10),
                            texture("c.png", 30, 10)};
    Animation* animation = Animation::create(0.1f);
    for (Texture2D* t : frames3)
        animation->addSpriteFrameWithTexture(t, Rect(0, 0, float(t->pixelsWide()), 10));
    EXPECT_FALSE(animation->addSpriteFrameWithFileName("no such picture.png"));
    ASSERT_EQ(animation->getFrames().size(), 3u);

    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    std::vector<Texture2D*> shown;
    while (sprite->numberOfRunningActions() > 0) {
        frames(1);
        // Sampled after the step, so shown[i] is the picture at the end of frame i + 1.
        shown.push_back(sprite->getTexture());
    }
    ASSERT_EQ(shown.size(), 18u);  // 0.3 s
    for (size_t i = 0; i < shown.size(); ++i) {
        // Frames 1-5 show a (times up to 0.083 s), 6-11 b (from 0.1 s), 12-18 c (from 0.2 s).
        const size_t expected = i + 1 < 6 ? 0 : i + 1 < 12 ? 1 : 2;
        EXPECT_EQ(shown[i], frames3[expected]) << "frame " << i + 1;
    }
    frames(5);
    EXPECT_EQ(sprite->getTexture(), frames3[2]);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 10));
    EXPECT_EQ(sprite->imageName(), "c.png");
}

TEST_F(ActionTest, AnimateOnANodeThatIsNotASpriteDoesNothingAndEnds) {
    Animation* animation = Animation::create(0.05f);
    animation->addSpriteFrameWithTexture(texture("a.png", 4, 4), Rect(0, 0, 4, 4));
    node->runAction(Animate::create(animation));
    // One picture of 0.05 s lasts 3 frames of 1/60 s; the limit of 100 keeps an action that never
    // ends from stalling the test.
    EXPECT_EQ(runUntilIdle(node, 100), 3u);
}

}  // namespace
