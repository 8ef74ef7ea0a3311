/*
 * Checks when a scene gets the stored Scale_Ratio as its height and when it gets its full height
 * back. OVKNavigation only asks for a change; the Director carries it out at the next frame, and
 * the rule acts at that moment. The tests therefore set up odd heights or ratios first, run a
 * frame and then look at both the leaving and the arriving scene. A popped-to scene keeps the
 * height it has.
 */
#include "shell/SceneScaleRule.h"

#include "engine/actions/ScaleTo.h"
#include "engine/transitions/TransitionScene.h"
#include "game/GameTestFixture.h"
#include "shell/OVKNavigation.h"

namespace {

using gametest::GameTest;

constexpr float kRatio = 0.92f;

class SceneScaleRuleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Settings::instance().setFloat("Scale_Ratio", kRatio);
        // Installed before the first scene runs, so FirstSceneIsLeftAlone shows that the rule
        // spares it, not that the rule was absent.
        SceneScaleRule::install();
        first = engine::Scene::create();
        first->setScaleY(0.5f);  // a squeeze in progress when the scene leaves
        engine::Director::instance().runWithScene(first);
    }
    static engine::Scene* running() { return engine::Director::instance().runningScene(); }

    engine::Scene* first = nullptr;
};

TEST_F(SceneScaleRuleTest, FirstSceneIsLeftAlone) {
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.5f);
}

TEST_F(SceneScaleRuleTest, ReplaceRestoresTheLeavingSceneAndSqueezesTheNewOne) {
    // Left running, this action would go on writing the height and undo the restored 1.0, so the
    // rule has to stop it as well.
    first->runAction(engine::ScaleTo::create(0.5f, 1.0f, 0.3f));
    engine::RefPtr<engine::Scene> keep(first);
    engine::Scene* next = engine::Scene::create();
    OVKNavigation::presentView(next);
    // Until the change is carried out the leaving scene is drawn as it was, never at full
    // height over the banner strip.
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.5f);
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(running(), next);
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(next->getScaleY(), kRatio);
    EXPECT_FLOAT_EQ(next->getScaleX(), 1.0f);
    EXPECT_EQ(next->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
}

TEST_F(SceneScaleRuleTest, TheSceneTakingOverGetsTheRatioStoredWhenItDoes) {
    engine::Scene* next = engine::Scene::create();
    OVKNavigation::presentView(next);
    // The ratio was 0.92 when the view was presented; finding 0.52 afterwards proves that it is
    // read at the takeover.
    engine::Settings::instance().setFloat("Scale_Ratio", 0.52f);  // a report in between
    frames(1);
    EXPECT_EQ(running(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.52f);
}

TEST_F(SceneScaleRuleTest, PushSqueezesAndPopLeavesTheUncoveredSceneAlone) {
    engine::Scene* pushed = engine::Scene::create();
    OVKNavigation::pushView(pushed);
    frames(1);
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(pushed->getScaleY(), kRatio);
    // Both values are chosen to tell the outcomes apart: 1.0 would mean restored, 0.5 squeezed
    // again, 0.7 untouched.
    first->setScaleY(0.7f);
    engine::Settings::instance().setFloat("Scale_Ratio", 0.5f);
    OVKNavigation::popView();
    frames(1);
    EXPECT_EQ(running(), first);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.7f);
}

TEST_F(SceneScaleRuleTest, TransitionIsSqueezedAndSoIsTheSceneItHandsOverTo) {
    engine::Scene* next = engine::Scene::create();
    OVKNavigation::presentView(next, OVKTransition::WipeVertical, 0.5f);
    frames(1);
    engine::RefPtr<engine::Scene> transition(running());
    ASSERT_TRUE(transition->isTransition());
    EXPECT_FLOAT_EQ(transition->getScaleY(), kRatio);
    next->setScaleY(0.4f);  // whatever it had while carried
    // The half second uses up the transition's duration; the extra frame lets the Director carry
    // out the handover to the carried scene.
    seconds(0.5);
    frames(1);
    EXPECT_EQ(running(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), kRatio);
    EXPECT_FLOAT_EQ(transition->getScaleY(), 1.0f);
}

TEST_F(SceneScaleRuleTest, TransitionOutsideTheTablePresentsNothing) {
    for (int kind : {-1, 34, 100}) {
        OVKNavigation::presentView(engine::Scene::create(), static_cast<OVKTransition>(kind), 0.5f);
        // A second frame would also reveal a change that came one frame late.
        frames(2);
        EXPECT_EQ(running(), first) << kind;
    }
}

TEST_F(SceneScaleRuleTest, BeforeAnyReportScenesAreFullHeight) {
    engine::Settings::instance().setFloat("Scale_Ratio", 1.0f);
    engine::Scene* next = engine::Scene::create();
    OVKNavigation::presentView(next);
    frames(1);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.0f);
}

}  // namespace
