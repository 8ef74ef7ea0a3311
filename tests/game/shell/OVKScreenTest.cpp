/*
 * Tests the screen base template through a small fake whose build() can be told to fail. The base
 * calls build() while creating the layer, so the fake is steered and observed through static
 * members set before any instance exists. The tests cover the scene and layer that come out, the
 * analytics call, the tracking of touches and the back key on the main menu.
 */
#include "shell/OVKScreen.h"

#include "game/GameTestFixture.h"

namespace {

using gametest::GameTest;

// Each Id makes a separate class with its own statics, so building FakeMenu does not change
// FakePhase's counter.
template <ScreenId Id>
class FakeScreen : public OVKScreen<FakeScreen<Id>, Id> {
public:
    static inline bool failBuild = false;
    static inline int builds = 0;
    engine::Vec2 lastTouch() const { return this->touchPoint; }

protected:
    bool build() override {
        // Counted before the result is decided, so failed builds are included.
        ++builds;
        this->enableBackAndTouches();
        return !failBuild;
    }
};
using FakePhase = FakeScreen<ScreenId::Phase2>;
using FakeMenu = FakeScreen<ScreenId::HelloWorld_Main>;

class OVKScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Statics outlive a test, so a failure switched on in one would otherwise carry over to
        // the next.
        FakePhase::failBuild = false;
        FakePhase::builds = 0;
    }
};

TEST_F(OVKScreenTest, SceneHoldsOneBuiltLayerNamedByItsClass) {
    engine::Scene* scene = FakePhase::scene();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<FakePhase*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(FakePhase::builds, 1);
    EXPECT_STREQ(layer->className(), "Phase2");
    EXPECT_EQ(scene->screenName(), "Phase2");
    EXPECT_TRUE(layer->isKeypadEnabled());
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), engine::Layer::TouchMode::AllAtOnce);
    const auto* analytics = rec.call("sendScreen");
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->args, R"(["Pelvaro_Phase2"])");
}

TEST_F(OVKScreenTest, FailedBuildGivesNoLayer) {
    FakePhase::failBuild = true;
    EXPECT_EQ(FakePhase::create(), nullptr);
    // A failed build still yields a scene, just an empty one, so callers have to check for
    // children before taking the first.
    EXPECT_EQ(FakePhase::scene()->getChildrenCount(), 0u);
    // One build from create() and one from scene().
    EXPECT_EQ(FakePhase::builds, 2);
}

TEST_F(OVKScreenTest, TouchesUpdateTheTouchPoint) {
    engine::Scene* scene = FakePhase::scene();
    engine::Director::instance().runWithScene(scene);
    auto* layer = static_cast<FakePhase*>(scene->getChildren().front());
    // No frame runs between the events: the point must be up to date as soon as each is delivered,
    // the lift included.
    down(100, 200);
    EXPECT_EQ(layer->lastTouch(), engine::Vec2(100, 200));
    move(150, 250);
    EXPECT_EQ(layer->lastTouch(), engine::Vec2(150, 250));
    up(160, 260);
    EXPECT_EQ(layer->lastTouch(), engine::Vec2(160, 260));
}

TEST_F(OVKScreenTest, BackKeyOnTheMainMenuIsThePlatformSidesDecision) {
    engine::Scene* scene = FakeMenu::scene();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().keypadDispatcher().dispatchBack();
    EXPECT_NE(rec.call("getInstance"), nullptr);
    frames(1);
    // Compares the scene itself, not its name, so even a fresh copy of the main menu would fail.
    EXPECT_EQ(engine::Director::instance().runningScene(), scene);
}

}  // namespace
