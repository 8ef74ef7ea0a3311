/*
 * Plays the eye examination scene through simulated touches and checks its state, pictures, sounds
 * and timing. A test opens the scene, then drags tools with the fixture's helpers, which wait out
 * the movement they start so that the next step meets a settled screen. The steps depend on each
 * other: looking at the eye, giving drops and choosing a lens happen inside the close-up that the
 * magnifier opens, while the sight test is played with the close-up shut. Sounds are counted from
 * the start of the test, so an expected count covers earlier steps too.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ParticleSystem.h"
#include "game/phases/PhaseTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "kit/OVKScroll.h"
#include "kit/OVKScrollingMenu.h"
#include "phases/Phase5.h"
#include "screens/SettingButtons.h"

namespace {

using engine::Vec2;

using phasetest::expectNear;

// Where the tools stand when the scene opens. A drag has to begin on one of these points to pick
// the tool up, and the tests also use them as the expected places.
constexpr Vec2 kMagnifier{150, 156}, kDropperPanel{290, 190}, kLensBox{440, 172},
    kEyeChecker{600, 172};
// Where drags end. kEye opens the close-up from the plain view; kGlassOnEye and kDropOnEye are
// aimed at the enlarged eye and are used once the close-up is open.
constexpr Vec2 kEye{375, 550}, kGlassOnEye{495, 484}, kDropOnEye{455, 610},
    kCheckerOnFace{345, 560};
// The third lens in the grid. It can be tapped only after the lens box has opened the grid.
constexpr Vec2 kLens3{613, 701};

class Phase5Test : public phasetest::PhaseTest<Phase5, ScreenId::Phase5> {
protected:
    // The 0.8 s let the close-up grow to full scale and the magnifier glide home, so the magnifier
    // can be picked up at kMagnifier again.
    void openCloseUp() {
        drag(kMagnifier, kEye, 10);
        seconds(0.8);
    }
    // Needs the close-up open. The drag ends with a lift, so the look is over and the magnifier is
    // on its way back when this returns.
    void lookAtEye() {
        drag(kMagnifier, kGlassOnEye, 10);
        seconds(0.3);
    }
    // Needs the close-up open and leaves it shut, because choosing a lens closes it. A test that
    // wants another look has to call openCloseUp again.
    void fitLens() {
        tap(kLensBox.x, kLensBox.y);
        seconds(0.7);
        tap(kLens3.x, kLens3.y);
        seconds(2.1);
    }
    // Calls the menu action directly, so the chart need not be scrolled into reach first. Charts
    // count from 1 but tags from kChartTag: chart 7 has the tag kChartTag + 6.
    void pressChart(int n) {
        engine::Node* item =
            phase->chartStrip()->fetchMenu()->getChildByTag(Phase5::kChartTag + n - 1);
        // A failed ASSERT leaves only this helper, not the calling test; it keeps a null item from
        // reaching the action.
        ASSERT_NE(item, nullptr);
        phase->ActionEyeChecker(item);
    }
    // Answers correctly whichever target was drawn. The target is read after the eye-checker is
    // placed, and the last wait covers the time in which touches are off and the tool returns.
    void testSight() {
        drag(kEyeChecker, kCheckerOnFace, 10);
        seconds(0.5);
        const int target = phase->chartTarget();
        // Chart n answers target n, except that target 6 is answered by chart 7: isRightChart(6,
        // 6) is false.
        pressChart(target == 6 ? 7 : target);
        seconds(2.1);
    }
};

// --- Build --------------------------------------------------------------------------------

struct Tool {
    int n;
    const char* image;
    Vec2 at;
    // Opacity on opening. The dropper and lens box start faded at 100 and turn to 255 when the
    // close-up opens, while the eye-checker goes the other way.
    int opacity;
};
constexpr Tool kTools[] = {
    {Phase5::kMagnifier, "PE_Glassno_Magnify_Zoom2.png", kMagnifier, 255},
    {Phase5::kDropperPanel, "PE_droper_Panel.png", kDropperPanel, 100},
    {Phase5::kLensBox, "PE_contact-lenss-box.png", kLensBox, 100},
    {Phase5::kEyeChecker, "PE_eye-checker_Panel.png", kEyeChecker, 255},
};

TEST_F(Phase5Test, BuildsItsOwnFrameWithToolsAndOnlyTheMenuButton) {
    ASSERT_NE(open(), nullptr);
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.image);
        OVKImage* t = phase->tool(tool.n);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->imageName(), tool.image);
        EXPECT_EQ(t->getParent(), phase->toolLayer());
        expectNear(t->getPosition(), tool.at);
        EXPECT_EQ(t->getOpacity(), tool.opacity);
    }
    EXPECT_EQ(phase->toolLayer()->getZOrder(), 100);
    EXPECT_EQ(phase->nextMenu(), nullptr);
    ASSERT_NE(phase->menuMenu(), nullptr);
    expectNear(phase->menuMenu()->getPosition(), {90, 950});
    // The global has to point at this scene's own strip, just as setting4 below has to point at
    // its overlay.
    EXPECT_EQ(scroll_eyechecker, phase->chartStrip());
    EXPECT_FALSE(phase->chartStrip()->fetchMenu()->isVisible());
    // Seven charts although targets run only from 1 to 6, since the seventh is the answer to
    // target 6.
    EXPECT_EQ(phase->chartStrip()->fetchCount(), 7u);
    EXPECT_EQ(setting4, phase->overlay());
    EXPECT_EQ(phase->overlay()->getZOrder(), 20000);
    EXPECT_EQ(phase->taskBurst()->getZOrder(), 10000);
    // The close-up and the lens grid exist from the start and are hidden by a scale of 0, so
    // opening them is a matter of scaling, not of building.
    EXPECT_FLOAT_EQ(phase->closeUp()->getScaleX(), 0);
    EXPECT_FLOAT_EQ(phase->lensLayer()->getScaleX(), 0);
    EXPECT_EQ(events.call("sendScreen")->args, R"(["Pelvaro_Phase5"])");
    EXPECT_EQ(effects("PE_i need to get it checked up.ogg"), 1u);
    EXPECT_TRUE(phase->redEyeArmed());
    bool background = false;
    for (const engine::Node* child : phase->getChildren())
        background |= child->imageName() == "PE_bg.png";
    EXPECT_TRUE(background);
}

// --- Magnifier and close-up --------------------------------------------------------------

TEST_F(Phase5Test, MagnifierOnTheEyeOpensTheCloseUp) {
    ASSERT_NE(open(), nullptr);
    // The finger stays down, so the held state can be seen before a lift ends it.
    drag(kMagnifier, {300, 400}, 6, false);
    EXPECT_EQ(phase->magnifierState(), Phase5::ToolState::Held);
    EXPECT_EQ(effects("PE_zoomer movement.ogg"), 1u);
    drag({300, 400}, kEye, 6);
    // The state changes at the lift; the scale needs the following 0.8 s to catch up.
    EXPECT_TRUE(phase->closeUpOpen());
    seconds(0.8);
    EXPECT_FLOAT_EQ(phase->closeUp()->getScaleX(), 1);
    EXPECT_EQ(phase->magnifierState(), Phase5::ToolState::Resting);
    expectNear(phase->tool(Phase5::kMagnifier)->getPosition(), kMagnifier);
    EXPECT_EQ(phase->tool(Phase5::kDropperPanel)->getOpacity(), 255);
    EXPECT_EQ(phase->tool(Phase5::kLensBox)->getOpacity(), 255);
    EXPECT_EQ(phase->tool(Phase5::kEyeChecker)->getOpacity(), 100);
}

// Each finger may hold a tool: a move carries the first held one (the magnifier before the
// eye-checker), a lift lets go of every tool held in the view.
TEST_F(Phase5Test, TwoFingersHoldTwoToolsAndOneLiftLetsGoOfBoth) {
    ASSERT_NE(open(), nullptr);
    auto& touches = engine::Director::instance().touchDispatcher();
    // Sent to the dispatcher directly because two finger ids are needed, and the fixture's down
    // and move take none.
    touches.dispatch(engine::TouchPhase::Began, 1, kMagnifier.x, kMagnifier.y);
    touches.dispatch(engine::TouchPhase::Began, 2, kEyeChecker.x, kEyeChecker.y);
    frames(1);
    EXPECT_EQ(phase->magnifierState(), Phase5::ToolState::Held);
    EXPECT_EQ(phase->eyeCheckerState(), Phase5::ToolState::Held);
    const Vec2 checker = phase->tool(Phase5::kEyeChecker)->getPosition();
    // Finger 2 went down on the eye-checker, yet its move carries the magnifier, which comes first
    // among the held tools.
    touches.dispatch(engine::TouchPhase::Moved, 2, 300, 400);
    frames(1);
    expectNear(phase->tool(Phase5::kMagnifier)->getPosition(), {300, 400});
    expectNear(phase->tool(Phase5::kEyeChecker)->getPosition(), checker);
    touches.dispatch(engine::TouchPhase::Ended, 2, 300, 400);
    frames(1);
    EXPECT_EQ(phase->magnifierState(), Phase5::ToolState::Resting);
    EXPECT_EQ(phase->eyeCheckerState(), Phase5::ToolState::Resting);
    touches.dispatch(engine::TouchPhase::Ended, 1, kMagnifier.x, kMagnifier.y);
    seconds(0.5);
    expectNear(phase->tool(Phase5::kMagnifier)->getPosition(), kMagnifier);
}

TEST_F(Phase5Test, MagnifierLetGoElsewhereGoesBack) {
    ASSERT_NE(open(), nullptr);
    drag(kMagnifier, {300, 400}, 6);
    seconds(0.5);
    EXPECT_FALSE(phase->closeUpOpen());
    EXPECT_EQ(phase->magnifierState(), Phase5::ToolState::Resting);
    expectNear(phase->tool(Phase5::kMagnifier)->getPosition(), kMagnifier);
    // Shows that some effect was stopped; the recorder keeps ids here, not file names.
    EXPECT_FALSE(events.effectStops.empty());
}

TEST_F(Phase5Test, FirstLookShowsTheRedEyeWithTwoLinesLaterLooksStaySilent) {
    ASSERT_NE(open(), nullptr);
    openCloseUp();
    // Held without a lift, because the red eye and the first line come while the glass is over the
    // eye. The second line follows only after the lift.
    drag(kMagnifier, kGlassOnEye, 10, false);
    EXPECT_TRUE(phase->eyeExamined());
    EXPECT_FLOAT_EQ(phase->redEye()->getScaleX(), 1);
    EXPECT_EQ(effects("PE_oh its all red.ogg"), 1u);
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    EXPECT_EQ(effects("PE_put some eye drops.ogg"), 0u);
    up(kGlassOnEye.x, kGlassOnEye.y);
    frames(1);
    EXPECT_TRUE(phase->redEyeSeen());
    seconds(2.6);
    EXPECT_EQ(effects("PE_put some eye drops.ogg"), 1u);
    // Used here for its side effect: it shuts the close-up, so the next look happens in a newly
    // opened one.
    fitLens();
    EXPECT_FALSE(phase->closeUpOpen());
    openCloseUp();
    lookAtEye();
    EXPECT_FLOAT_EQ(phase->redEye()->getScaleX(), 1);
    // Longer than the 2.6 s the second line was given the first time, so a repeat would have been
    // heard.
    seconds(3);
    EXPECT_EQ(effects("PE_oh its all red.ogg"), 1u);
    EXPECT_EQ(effects("PE_put some eye drops.ogg"), 1u);
}

// --- Drops ---------------------------------------------------------------------------------

TEST_F(Phase5Test, DropsClearTheRedEyeAndTheSameCloseUpShowsItNoMore) {
    ASSERT_NE(open(), nullptr);
    openCloseUp();
    lookAtEye();
    // Without a red eye showing, the checks on the drops below would prove nothing.
    ASSERT_FLOAT_EQ(phase->redEye()->getScaleX(), 1);
    drag(kDropperPanel, kDropOnEye, 10);
    EXPECT_EQ(effects("PE_eye drops.ogg"), 1u);
    EXPECT_EQ(phase->dropperState(), Phase5::ToolState::Resting);
    // Touches stay off while the drops work and are back by 3.2 s, the sum of the two waits below.
    EXPECT_FALSE(phase->isTouchEnabled());
    seconds(1.0);
    EXPECT_EQ(phase->redEye()->imageName(), "PE_eye-injuri_2.png");
    seconds(2.2);
    EXPECT_TRUE(phase->isTouchEnabled());
    EXPECT_FLOAT_EQ(phase->redEye()->getScaleX(), 0);
    EXPECT_EQ(effects("PE_oh i have a weak eye side i need a lens for that.ogg"), 1u);
    // One burst came from the first look and one from the cleared eye.
    EXPECT_EQ(effects("Partical_small.ogg"), 2u);
    expectNear(phase->menuMenu()->getPosition(), {90, 950});
    lookAtEye();
    EXPECT_FLOAT_EQ(phase->redEye()->getScaleX(), 0);
}

TEST_F(Phase5Test, DropperLetGoElsewhereGoesBack) {
    ASSERT_NE(open(), nullptr);
    openCloseUp();
    drag(kDropperPanel, {600, 400}, 6, false);
    EXPECT_EQ(phase->tool(Phase5::kDropperPanel)->imageName(), "PE_droper_Panel_Without.png");
    up(600, 400);
    frames(1);
    EXPECT_EQ(phase->dropperState(), Phase5::ToolState::Resting);
    EXPECT_EQ(phase->tool(Phase5::kDropperPanel)->imageName(), "PE_droper_Panel.png");
    // After a release the dropper rests at x 280, ten units left of where it was built, so
    // kDropperPanel does not serve as the expected place here.
    expectNear(phase->tool(Phase5::kDropperPanel)->getPosition(), {280, 190});
    EXPECT_EQ(effects("PE_eye drops.ogg"), 0u);
}

// --- Lenses --------------------------------------------------------------------------------

TEST_F(Phase5Test, ChosenLensShowsOnTheEyesAndClosesTheCloseUp) {
    ASSERT_NE(open(), nullptr);
    openCloseUp();
    tap(kLensBox.x, kLensBox.y);
    EXPECT_TRUE(phase->lensGridOpen());
    seconds(0.7);
    EXPECT_FLOAT_EQ(phase->lensLayer()->getScaleX(), 1);
    tap(kLens3.x, kLens3.y);
    EXPECT_EQ(effects("PE_lens select.ogg"), 1u);
    EXPECT_FALSE(phase->lensGridOpen());
    EXPECT_EQ(phase->zoomLens()->imageName(), "PE_Lens_3.png");
    EXPECT_TRUE(phase->zoomLens()->isVisible());
    for (RigPart ball : {RigPart::BallL, RigPart::BallR})
        EXPECT_EQ(phase->rig().part(ball)->imageName(), "PE_Lens_3.png");
    seconds(1.1);
    EXPECT_TRUE(phase->lensFitted());
    EXPECT_FALSE(phase->closeUpOpen());
    // Brings the time since the grid opened to about 6.8 s, well past the 4.5 s at which an open
    // grid without a choice speaks.
    seconds(5);
    EXPECT_FLOAT_EQ(phase->closeUp()->getScaleX(), 0);
    EXPECT_EQ(effects("PE_nice colour.ogg"), 0u);  // a lens chosen within 4.5 s
    EXPECT_FALSE(phase->isPhaseComplete());
}

TEST_F(Phase5Test, AnOpenGridWithoutAChoiceSaysNiceColour) {
    ASSERT_NE(open(), nullptr);
    openCloseUp();
    tap(kLensBox.x, kLensBox.y);
    seconds(4.6);
    EXPECT_EQ(effects("PE_nice colour.ogg"), 1u);
    EXPECT_TRUE(phase->lensGridOpen());
    EXPECT_FALSE(phase->lensFitted());
}

// --- Sight test ----------------------------------------------------------------------------

struct ChartCase {
    int target, chart;
    bool right;
};
// Target 5 accepts charts 5 and 6, while target 6 accepts 7 and refuses 6. The last two rows keep
// that shift from spreading to other pairs.
constexpr ChartCase kCharts[] = {
    {1, 1, true}, {3, 3, true},  {5, 5, true},  {5, 6, true},
    {6, 7, true}, {6, 6, false}, {5, 7, false}, {2, 3, false},
};

TEST_F(Phase5Test, RightChartsForEachTarget) {
    for (const ChartCase& c : kCharts) {
        SCOPED_TRACE(c.chart);
        EXPECT_EQ(Phase5::isRightChart(c.target, c.chart), c.right);
    }
}

TEST_F(Phase5Test, EyeCheckerOnTheFaceOpensTheChartsAndTheRightOneEndsTheTest) {
    ASSERT_NE(open(), nullptr);
    drag(kEyeChecker, kCheckerOnFace, 10);
    EXPECT_EQ(phase->eyeCheckerState(), Phase5::ToolState::Placed);
    EXPECT_TRUE(phase->chartStrip()->fetchMenu()->isVisible());
    EXPECT_GE(phase->chartTarget(), 1);
    EXPECT_LE(phase->chartTarget(), 6);
    seconds(0.5);
    const int target = phase->chartTarget();
    // Chart 1 serves as the wrong answer unless the target is 1 itself, when chart 3 is taken.
    const int wrong = target == 1 ? 3 : 1;
    pressChart(wrong);
    EXPECT_TRUE(phase->notebookPage()->isVisible());
    EXPECT_NE(phase->notebookPage()->imageName(), "PE_Notebook_1.png");
    EXPECT_EQ(phase->chart()->imageName(), wrong == 1 ? "PE_Glassno_1.png" : "PE_Glassno_3.png");
    EXPECT_FALSE(phase->sightTested());
    pressChart(target == 6 ? 7 : target);
    EXPECT_EQ(phase->notebookPage()->imageName(), "PE_Notebook_1.png");
    EXPECT_FALSE(phase->isTouchEnabled());
    seconds(1.1);
    EXPECT_EQ(effects("PE_now my eyes are perfect.ogg"), 1u);
    seconds(1.0);
    EXPECT_TRUE(phase->sightTested());
    EXPECT_EQ(phase->eyeCheckerState(), Phase5::ToolState::Resting);
    EXPECT_FALSE(phase->chartStrip()->fetchMenu()->isVisible());
    EXPECT_FALSE(phase->chart()->isVisible());
    EXPECT_TRUE(phase->isTouchEnabled());
    // By now each tool has to be back at the home the scene itself keeps for it, not only the
    // eye-checker.
    for (int n = 0; n < 4; ++n) expectNear(phase->tool(n)->getPosition(), phase->toolHome(n));
}

// --- Completion and idle -------------------------------------------------------------------

TEST_F(Phase5Test, FourChecksCompleteThePhaseOnce) {
    ASSERT_NE(open(), nullptr);
    openCloseUp();
    lookAtEye();
    fitLens();
    // No drops are given in this test, so completion does not depend on clearing the red eye; the
    // sight test is what is still lacking here.
    EXPECT_FALSE(phase->isPhaseComplete());
    testSight();
    EXPECT_TRUE(phase->isPhaseComplete());
    EXPECT_EQ(effects("Partical_large.ogg"), 1u);
    expectNear(phase->phaseBurst()->getPosition(), {384, 512});
    // Passing the sight test again must not celebrate a second time.
    testSight();
    EXPECT_EQ(effects("Partical_large.ogg"), 1u);
}

TEST_F(Phase5Test, TwentyIdleTicksStartTheFaces) {
    ASSERT_NE(open(), nullptr);
    tap(700, 700);
    seconds(19.5);
    // The count rises once a second, so 19.5 s give 19. The twentieth tick puts it back to 0, and
    // it stays there through the next 3 s instead of counting on.
    EXPECT_EQ(phase->idleCount(), 19);
    seconds(1);
    EXPECT_EQ(phase->idleCount(), 0);
    seconds(3);
    EXPECT_EQ(phase->idleCount(), 0);
}

}  // namespace
