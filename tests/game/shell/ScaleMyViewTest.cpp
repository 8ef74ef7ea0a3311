/*
 * Feeds percent texts to nativeScaleMyView and checks the stored ratio, the anchor of the running
 * scene and its animated height. The numbers follow from the percent: 90 gives ScalePixels 91 and
 * a ratio of 0.92, 0 gives 1 and 0.02. The fixture starts an empty scene at ratio 1 with the
 * banner at the bottom, so a test sees what its own report changes. Time moves on only through
 * frames() and seconds(), while rec tells what was stored or logged.
 */
#include "bridge/NativeEntries.h"
#include "bridge/demoClass.h"
#include "engine/core/Scene.h"
#include "game/GameTestFixture.h"
#include "shell/OVKNavigation.h"
#include "shell/SceneScaleRule.h"

namespace {

using gametest::GameTest;

class ScaleMyViewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Settings& settings = engine::Settings::instance();
        settings.setFloat("Scale_Ratio", 1.0f);
        settings.setBool("Ad_Gravity_Bottom", true);
        SceneScaleRule::install();
        scene = runEmptyScene();
        // Forgets what the set-up itself stored, so that a count such as one store of Scale_Ratio
        // covers the report alone.
        rec.stores.clear();
    }
    engine::Scene* scene = nullptr;
};

TEST_F(ScaleMyViewTest, ReportOfNinetySqueezesToNinetyTwoPercentFromTheTop) {
    nativeScaleMyView("90");
    EXPECT_FLOAT_EQ(ScalePixels, 91.0f);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(engine::Settings::instance().getFloat("Scale_Ratio"), 0.92f);
    EXPECT_EQ(rec.storesOf("Scale_Ratio"), 1u);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);  // animated, from the next frame on
    seconds(0.25);
    EXPECT_LT(scene->getScaleY(), 1.0f);
    EXPECT_GT(scene->getScaleY(), 0.92f);
    seconds(0.25);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.92f);
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);

    // Every later scene is presented at that height at once.
    engine::RefPtr<engine::Scene> keep(scene);
    // The reference taken above keeps the replaced scene alive for the last check; the raw member
    // pointer would not.
    engine::Scene* next = engine::Scene::create();
    OVKNavigation::presentView(next);
    frames(1);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.92f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
}

TEST_F(ScaleMyViewTest, TheSqueezedSceneKeepsTheEdgeAwayFromTheBanner) {
    struct EdgeCase {
        bool bannerAtBottom;
        // At 0.92 a height of 1024 becomes 942.08, so the free strip is 81.92 units: y 0 shows at
        // 81.92 with the anchor at the top, y 1024 at 942.08 with it at the bottom.
        float keptY, squeezedFrom, squeezedTo;  // design y of the scene and where it shows
    };
    constexpr EdgeCase kEdges[] = {
        {true, 1024, 0, 1024 - 0.92f * 1024},  // the top stays, the bottom rises
        {false, 0, 1024, 0.92f * 1024},        // the bottom stays, the top comes down
    };
    for (const EdgeCase& c : kEdges) {
        SCOPED_TRACE(c.bannerAtBottom);
        // The first pass leaves ScalePixels at 91 and the scene at 0.92. A repeated report changes
        // nothing, so both are put back before 90 is sent again.
        ScalePixels = 100.0f;
        scene->setScaleY(1.0f);
        engine::Settings::instance().setBool("Ad_Gravity_Bottom", c.bannerAtBottom);
        nativeScaleMyView("90");
        seconds(0.5);
        ASSERT_FLOAT_EQ(scene->getScaleY(), 0.92f);
        EXPECT_NEAR(scene->convertToWorldSpace({384, c.keptY}).y, c.keptY, 0.01f);
        EXPECT_NEAR(scene->convertToWorldSpace({384, c.squeezedFrom}).y, c.squeezedTo, 0.01f);
        EXPECT_NEAR(scene->convertToWorldSpace({0, 512}).x, 0, 0.01f);  // full width
    }
}

TEST_F(ScaleMyViewTest, TheSameReportAgainWritesNothing) {
    nativeScaleMyView("90");
    seconds(0.5);
    rec.stores.clear();
    nativeScaleMyView("90");
    EXPECT_TRUE(rec.stores.empty());
    // The first squeeze ended within the 0.5 s above, so an action found here could only come from
    // the second report.
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
}

TEST_F(ScaleMyViewTest, BannerAtTheTopKeepsTheBottomEdge) {
    engine::Settings::instance().setBool("Ad_Gravity_Bottom", false);
    nativeScaleMyView("90");
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(engine::Settings::instance().getFloat("Scale_Ratio"), 0.92f);
}

TEST_F(ScaleMyViewTest, ZeroStillMeansTheSmallestReserve) {
    nativeScaleMyView("0");
    EXPECT_FLOAT_EQ(ScalePixels, 1.0f);
    EXPECT_FLOAT_EQ(engine::Settings::instance().getFloat("Scale_Ratio"), 0.02f);
}

TEST_F(ScaleMyViewTest, TextThatIsNotAWholeNumberFromZeroToHundredChangesNothing) {
    // A valid beginning is not enough: 9x and 90.5 are refused whole. The last text is too large
    // for an int.
    for (const char* text : {"", "abc", "9x", "101", "-1", "+5", "90.5", "1e2", "   ", "0x10",
                             "99999999999999999999"}) {
        rec.logs.clear();
        nativeScaleMyView(text);
        EXPECT_FLOAT_EQ(ScalePixels, 100.0f) << '"' << text << '"';
        EXPECT_TRUE(rec.stores.empty()) << '"' << text << '"';
        EXPECT_EQ(scene->numberOfRunningActions(), 0u) << '"' << text << '"';
        EXPECT_TRUE(rec.logged("ScaleMyView: ignored")) << '"' << text << '"';
    }
}

TEST_F(ScaleMyViewTest, BlanksAroundTheNumberAreAccepted) {
    // Starts outside the valid range, so the 90 below must have been written by the parser.
    int percent = -1;
    EXPECT_TRUE(demoClass::parseBannerReserve(" 90\n", percent));
    EXPECT_EQ(percent, 90);
    EXPECT_TRUE(demoClass::parseBannerReserve("100", percent));
    EXPECT_EQ(percent, 100);
}

TEST_F(ScaleMyViewTest, ArrivesThroughTheNativeEntryDispatcher) {
    EXPECT_TRUE(callNativeEntry("ScaleMyView", "50"));
    EXPECT_FLOAT_EQ(ScalePixels, 51.0f);
    EXPECT_FALSE(callNativeEntry("NoSuchEntry", "50"));
}

}  // namespace
