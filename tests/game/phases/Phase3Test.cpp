/*
 * Plays the third phase with simulated touches and checks what it shows, sounds and counts. A tool
 * dragged from the panel onto an injury opens a close-up; rubbing, squeezing or tapping there
 * finishes the treatment, and after a delay the main view takes over again. The treat helpers run
 * such a path from main view to main view, so they can be chained. Tests read the state through
 * `phase` and the recorded sounds through `events` and `effects()`. Those that open the phase
 * twice in one body must clear the record and reset the director between runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/phases/PhaseTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "phases/Phase3.h"
#include "screens/SettingButtons.h"

namespace {

using engine::Vec2;

using phasetest::expectNear;

// Off-screen spot where the tests expect idle tools, treated injuries and closed close-ups. Being
// parked and being invisible are separate facts, so a test that cares about both checks both.
constexpr Vec2 kParked{1000000, 1000000};
// The points serve twice, as places for the finger to press and as positions the build test
// expects, so a layout change is entered here once.
constexpr Vec2 kIceThumb{145, 162}, kTubeThumb{380, 156}, kPluckerThumb{620, 182};
constexpr Vec2 kBoil{282, 481};
constexpr Vec2 kBruises[2] = {{347, 473}, {355, 357}};
constexpr Vec2 kThorns[4] = {{417, 586}, {494, 456}, {318, 542}, {268, 443}};
// From here on the points lie inside the close-ups. An open close-up sits at {0, 0}, so the same
// numbers hold for a touch on the screen and for a node's position in its layer.
constexpr Vec2 kZoomIce{174, 371}, kBoilImage{421, 543};
constexpr Vec2 kCotton{352, 357}, kWound{447, 551}, kZoomTube{211, 540}, kBandAid{580, 360};
constexpr Vec2 kZoomPlucker{189, 571}, kZoomThorn{453, 567}, kTap{585, 355};

// Adds gestures and whole treatments to the common phase fixture. The treat helpers assert nothing
// themselves; a step that fails shows up in the caller's `doneCount()` or sound counts.
class Phase3Test : public phasetest::PhaseTest<Phase3, ScreenId::Phase3> {
protected:
    /// Finger down at `from`, then one move a frame through `to`, lifted unless told not to.
    static void drag(Vec2 from, Vec2 to, bool lift = true) {
        // The finger jumps from one point to the other in a single move, so nothing lying between
        // them is touched on the way.
        down(from.x, from.y);
        frames(1);
        move(to.x, to.y);
        frames(1);
        // With `lift` false the finger stays down, which lets a test look at what the contact
        // alone caused and send the release later.
        if (lift) {
            up(to.x, to.y);
            frames(1);
        }
    }
    /// Moves held at the point, nudged a little each time so every one is a real move.
    static void rub(Vec2 at, int moves) {
        // x alternates between the given value and one more, 421, 422, 421 on the boil. The finger
        // must already be down. The number of moves matters, because the phase measures the work
        // in overlapping moves and not in time.
        for (int i = 0; i < moves; ++i) {
            move(at.x + float(i % 2), at.y);
            frames(1);
        }
    }

public:
    void treatBoil() {
        drag(kIceThumb, kBoil);
        down(kZoomIce.x, kZoomIce.y);
        frames(1);
        // 22 is exactly what the boil needs. With 21 the close-up would stay open and the next
        // treatment would start inside it.
        rub(kBoilImage, 22);
        up(kBoilImage.x, kBoilImage.y);
        frames(1);
        // The main view is active again by 1.1 s, later than the layer's departure, so a shorter
        // wait could lose the next pick-up.
        seconds(1.2);
    }
    // Goes through cotton, ointment and band aid in the order of `tubeStep()`. `i` must name an
    // untreated bruise: a treated one is parked, and the tube would find no target.
    void treatBruise(int i) {
        drag(kTubeThumb, kBruises[i]);
        down(kCotton.x, kCotton.y);
        frames(1);
        // The 51st rub ends the cotton step, and the phase itself takes the cotton out of the
        // hand; the release that follows merely ends the touch.
        rub(kWound, 51);
        up(kWound.x, kWound.y);
        frames(1);
        drag(kZoomTube, kWound, false);
        up(kWound.x, kWound.y);
        // The three squeezes take about 3 s with touches switched off, and the rest covers the
        // tube's slide home. After a shorter wait the press on the band aid would go unheard.
        seconds(3.3);
        drag(kBandAid, kWound);
        // Long enough for the main view to wake but not for this close-up to leave the screen, so
        // a second bruise treated straight away reopens it in between.
        seconds(1.2);
    }
    // The first drag opens the close-up and the second sets the plucker on the thorn. Taps made
    // before that second drag have no effect.
    void treatThorn(int i) {
        drag(kPluckerThumb, kThorns[i]);
        drag(kZoomPlucker, kZoomThorn);
        for (int press = 0; press < 3; ++press) {
            tap(kTap.x, kTap.y);
            // Lets one squeeze end before the next tap. The phase also accepts faster taps, which
            // have their own test.
            seconds(0.3);
        }
        seconds(1.2);
    }

protected:
};

// --- Build --------------------------------------------------------------------------------

TEST_F(Phase3Test, BuildsInjuriesPanelAndParkedCloseUps) {
    // The assertion ends the test if no phase came up, since everything below reads through
    // `phase`.
    ASSERT_NE(open(), nullptr);
    EXPECT_STREQ(phase->className(), "Phase3");
    EXPECT_EQ(events.call("sendScreen")->args, R"(["Pelvaro_Phase3"])");
    EXPECT_EQ(setting2, phase->overlay());
    // One expected node in each row. The pointers exist only after `open()`, so the table is built
    // inside the test. Repeated pieces are sampled, for example thorns 0 and 3 out of the four.
    struct Piece {
        const OVKImage* node;
        const char* image;
        Vec2 at;
        // Injuries lie at 10 with their markers behind them at 9, and carried tools at 15 pass
        // over both. The close-ups at 50 cover all of these.
        int z;
    };
    const Piece pieces[] = {
        {phase->iceThumb(), "ph3_thumb_ice.png", kIceThumb, 11},
        {phase->tubeThumb(), "ph3_thumb_tyube.png", kTubeThumb, 11},
        {phase->pluckerThumb(), "ph3_thumb_plucker.png", kPluckerThumb, 11},
        {phase->movingIce(), "Main_Move_ice.png", kParked, 15},
        {phase->movingTube(), "Main_Move_tube.png", kParked, 15},
        {phase->movingPlucker(), "Main_Move_plucker.png", kParked, 15},
        {phase->thorn(0), "Injury_Main_Fork.png", kThorns[0], 10},
        {phase->thorn(3), "Injury_Main_Fork.png", kThorns[3], 10},
        {phase->bruise(1), "Injury_Main_Red_Dot.png", kBruises[1], 10},
        {phase->boil(), "Injury_Main_Fola.png", kBoil, 10},
        {phase->boilMarker(), "Touch_3.png", kBoil, 9},
        {phase->thornMarker(2), "Touch_3.png", kThorns[2], 9},
        {phase->tapButton(), "Tap_Button.png", kTap, 5},
        {phase->progressBar(), "Zoom_Plucker_loading-process.png", {160, 770}, 6},
        {phase->blob(2), "Zm_tb__Move_tube_anim3.png", {422, 529}, 5},
        {phase->cotton(), "Zm_tb_cotton_simple.png", kCotton, 10},
    };
    for (const Piece& piece : pieces) {
        // Names the row in a failure message. Both thorns share one image and so do both markers,
        // so for those the reported position tells which row failed.
        SCOPED_TRACE(piece.image);
        ASSERT_NE(piece.node, nullptr);
        EXPECT_EQ(piece.node->imageName(), piece.image);
        expectNear(piece.node->getPosition(), piece.at);
        EXPECT_EQ(piece.node->getZOrder(), piece.z);
    }
    EXPECT_FLOAT_EQ(phase->boil()->getScaleX(), 0.2f);
    EXPECT_FALSE(phase->boilMarker()->isVisible());
    EXPECT_FALSE(phase->rubTarget()->isVisible());
    EXPECT_FLOAT_EQ(phase->rubTarget()->getScaleX(), 0.5f);
    // The bar and the blobs start at zero width and grow with the work, the bar with the taps and
    // a blob with its squeeze.
    EXPECT_FLOAT_EQ(phase->progressBar()->getScaleX(), 0);
    EXPECT_FLOAT_EQ(phase->blob(0)->getScaleX(), 0);
    // The close-ups are built together with the phase and wait off screen; opening one moves it to
    // {0, 0}.
    for (const engine::Layer* zoom : {phase->iceZoom(), phase->tubeZoom(), phase->pluckerZoom()}) {
        expectNear(zoom->getPosition(), kParked);
        EXPECT_EQ(zoom->getZOrder(), 50);
    }
    ASSERT_NE(phase->tapLabel(), nullptr);
    EXPECT_EQ(phase->tapLabel()->getString(), "TAP");
    EXPECT_EQ(phase->tapLabel()->getFontSize(), 30);
    // The label is placed in the button's own space, so its position is derived from the button's
    // size. A button 170 high would put it at y 100, a little past the middle at 85.
    const engine::Size button = phase->tapButton()->getContentSize();
    expectNear(phase->tapLabel()->getPosition(), {button.width * 0.5f, button.height / 1.7f});
    EXPECT_TRUE(phase->mainViewActive());
}

// --- Panel tools ----------------------------------------------------------------------------

struct ReleaseCase {
    Vec2 thumb;
    const char* firstLine;  // the line of the first pick, or null
    int drag;
};
// The tube has no line on being picked up, so its row holds null and the sound check is skipped.
// Its bruise line is checked by the tests that carry it to a bruise.
constexpr ReleaseCase kReleases[] = {
    {kIceThumb, "ph3_oh ice for the boil.ogg", Phase3::kPanelIce},
    {kTubeThumb, nullptr, Phase3::kPanelTube},
    {kPluckerThumb, "ph3_oh take out the thorns with the help of twizzer.ogg",
     Phase3::kPanelPlucker},
};

// Two rounds with each tool separate what repeats from what does not: the tap sound must count 2
// while the spoken line stays at 1.
TEST_F(Phase3Test, APanelToolLetGoFliesBackAndItsLineComesOnlyOnce) {
    for (const ReleaseCase& c : kReleases) {
        SCOPED_TRACE(c.drag);
        // googletest sets the fixture up once for the whole test, so each row clears the record
        // here and resets the director at its end. Without the clearing, the second tool's tap
        // count would read 4 instead of 2.
        events = {};
        open();
        for (int round = 0; round < 2; ++round) {
            down(c.thumb.x, c.thumb.y);
            frames(1);
            EXPECT_EQ(phase->dragState(), c.drag);
            EXPECT_FALSE(phase->overlay()->isVisible());
            expectNear(phase->menuMenu()->getPosition(), {100000000, 100000000}, 1);
            // The release comes with no move before it and far from the injuries, so the tool has
            // to go home and no close-up may open.
            up(700, 900);
            frames(1);
            EXPECT_EQ(phase->dragState(), Phase3::kNothing);
            EXPECT_TRUE(phase->overlay()->isVisible());
            expectNear(phase->nextMenu()->getPosition(), {90, 850});
            // Lets the flight home finish, so that the second round finds the thumb in place and
            // the checks after the loop see the tool parked.
            seconds(0.25);
        }
        EXPECT_EQ(effects("physical_Tap.ogg"), 2u);
        if (c.firstLine) {
            EXPECT_EQ(effects(c.firstLine), 1u);
        }
        EXPECT_TRUE(phase->iceThumb()->isVisible());
        EXPECT_TRUE(phase->tubeThumb()->isVisible());
        EXPECT_TRUE(phase->pluckerThumb()->isVisible());
        expectNear(phase->tubeThumb()->getPosition(), kTubeThumb);
        expectNear(phase->pluckerThumb()->getPosition(), kPluckerThumb);
        for (const OVKImage* tool :
             {phase->movingIce(), phase->movingTube(), phase->movingPlucker()})
            expectNear(tool->getPosition(), kParked);
        // All three carried images must be parked, but visibility is checked just for the one that
        // was held in this row.
        const OVKImage* held = c.drag == Phase3::kPanelIce    ? phase->movingIce()
                               : c.drag == Phase3::kPanelTube ? phase->movingTube()
                                                              : phase->movingPlucker();
        EXPECT_FALSE(held->isVisible());
        EXPECT_FALSE(phase->boilMarker()->isVisible());
        EXPECT_FALSE(phase->thornMarker(0)->isVisible());
        EXPECT_FALSE(phase->bruiseMarker(0)->isVisible());
        engine::Director::instance().reset();
    }
}

// A held tool lights the markers of the injuries it can treat and leaves the others dark, tried
// here with the plucker and the tube.
TEST_F(Phase3Test, HeldToolsShowTheMarkersOfTheirInjuries) {
    open();
    down(kPluckerThumb.x, kPluckerThumb.y);
    frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(phase->thornMarker(i)->isVisible());
    EXPECT_FALSE(phase->pluckerThumb()->isVisible());
    EXPECT_FALSE(phase->bruiseMarker(0)->isVisible());
    seconds(0.2);
    EXPECT_NEAR(phase->thornMarker(0)->getScaleX(), 0.9f, 0.02f);  // the pulse
    // A single frame passes between this release and the next pick-up, so the thorn markers must
    // go out at once and not wait for the plucker to arrive home.
    up(700, 900);
    frames(1);
    down(kTubeThumb.x, kTubeThumb.y);
    frames(1);
    EXPECT_TRUE(phase->bruiseMarker(0)->isVisible());
    EXPECT_TRUE(phase->bruiseMarker(1)->isVisible());
    EXPECT_FALSE(phase->thornMarker(0)->isVisible());
}

// --- Ice --------------------------------------------------------------------------------

TEST_F(Phase3Test, IceFadesTheBoilByTenAMoveAndCompletesOnTheTwentySecond) {
    // The 22 moves are split over two grips, 3 and then 19, to show that letting go neither resets
    // the fade nor advances it.
    open();
    drag(kIceThumb, kBoil);
    EXPECT_TRUE(phase->iceZoomOpen());
    EXPECT_FALSE(phase->mainViewActive());
    expectNear(phase->iceZoom()->getPosition(), {0, 0});
    // The boil leaves the main view as soon as its close-up opens, not when the treatment is
    // finished.
    expectNear(phase->boil()->getPosition(), kParked);
    down(kZoomIce.x, kZoomIce.y);
    frames(1);
    EXPECT_EQ(phase->dragState(), Phase3::kIceInZoom);
    expectNear(phase->iceHint()->getPosition(), kParked);
    rub(kBoilImage, 3);
    EXPECT_TRUE(phase->iceSoundPlaying());
    // Three moves at 10 each take the first image from 255 to 225. The second image runs 10 lower
    // throughout.
    EXPECT_EQ(phase->boilImage(0)->getOpacity(), 225);
    EXPECT_EQ(phase->boilImage(1)->getOpacity(), 215);
    move(700, 900);  // off the boil: the sound stops, nothing fades
    frames(1);
    EXPECT_FALSE(phase->iceSoundPlaying());
    EXPECT_EQ(events.effectStops.size(), 1u);
    up(700, 900);  // let go: back to its place, the fade carries over
    frames(1);
    expectNear(phase->zoomIce()->getPosition(), kZoomIce);
    EXPECT_EQ(phase->boilImage(0)->getOpacity(), 225);

    down(kZoomIce.x, kZoomIce.y);
    frames(1);
    rub(kBoilImage, 18);
    // 3 + 18 = 21 overlapping moves give 255 - 210 = 45 and 245 - 210 = 35, with the close-up
    // still open one move short of the end.
    EXPECT_EQ(phase->boilImage(0)->getOpacity(), 45);
    EXPECT_EQ(phase->boilImage(1)->getOpacity(), 35);
    EXPECT_TRUE(phase->iceZoomOpen());
    EXPECT_EQ(effects("ph3_it feels good.ogg"), 0u);
    rub(kBoilImage, 1);  // the 22nd overlapping move
    EXPECT_FALSE(phase->iceZoomOpen());
    EXPECT_FALSE(phase->iceSoundPlaying());
    EXPECT_EQ(effects("ph3_it feels good.ogg"), 1u);
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    // One start for each grip: the sound runs on during the rubbing and is not started anew by
    // every move.
    EXPECT_EQ(effects("ph3_ice.ogg"), 2u);
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_TRUE(phase->overlay()->isVisible());
    // Two separate moments are checked. The layer is gone by 0.6 s while the main view is still
    // inactive, and the view wakes by 1.1 s.
    seconds(0.6);
    expectNear(phase->iceZoom()->getPosition(), kParked);
    EXPECT_FALSE(phase->mainViewActive());
    seconds(0.5);
    EXPECT_TRUE(phase->mainViewActive());
    // The boil is gone; the ice still lifts from the panel but finds no target.
    drag(kIceThumb, kBoil);
    EXPECT_FALSE(phase->iceZoomOpen());
    EXPECT_EQ(effects("ph3_oh ice for the boil.ogg"), 1u);
}

// --- Bruise -------------------------------------------------------------------------------

TEST_F(Phase3Test, CottonColoursOnTheFortyFirstRubAndIsDoneOnTheFiftyFirst) {
    // Both thresholds are read from both sides: 40 rubs leave the plain image and the 41st swaps
    // it, 50 leave the step at `Cotton` and the 51st ends it.
    open();
    drag(kTubeThumb, kBruises[0]);
    EXPECT_TRUE(phase->tubeZoomOpen());
    expectNear(phase->bruise(0)->getPosition(), kParked);
    expectNear(phase->bruise(1)->getPosition(), kBruises[1]);
    EXPECT_TRUE(phase->tubeThumb()->isVisible());
    EXPECT_EQ(effects("ph3_oh i have got bruises.ogg"), 1u);
    down(kCotton.x, kCotton.y);
    frames(1);
    EXPECT_EQ(phase->dragState(), Phase3::kCottonInZoom);
    EXPECT_EQ(phase->cotton()->getZOrder(), 15);
    rub(kWound, 40);
    EXPECT_EQ(phase->rubCount(), 40);
    EXPECT_EQ(phase->cotton()->imageName(), "Zm_tb_cotton_simple.png");
    move(700, 900);  // no overlap: not counted, the sound stops
    frames(1);
    EXPECT_EQ(phase->rubCount(), 40);
    EXPECT_FALSE(phase->rubSoundPlaying());
    rub(kWound, 1);
    EXPECT_EQ(phase->cotton()->imageName(), "Zm_tb_cotton_color.png");
    rub(kWound, 9);
    EXPECT_EQ(phase->tubeStep(), Phase3::Bruise::Cotton);
    rub(kWound, 1);
    EXPECT_EQ(phase->tubeStep(), Phase3::Bruise::Ointment);
    // The cotton drops out of the hand and goes home by itself while the finger is still down.
    EXPECT_EQ(phase->dragState(), Phase3::kNothing);
    EXPECT_FALSE(phase->rubSoundPlaying());
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    expectNear(phase->cotton()->getPosition(), kCotton);
}

TEST_F(Phase3Test, TubeSqueezesThreeBlobsWithTouchesOffThenTheBandAidClosesTheBruise) {
    open();
    drag(kTubeThumb, kBruises[1]);
    down(kCotton.x, kCotton.y);
    frames(1);
    rub(kWound, 51);
    up(kWound.x, kWound.y);
    frames(1);
    drag(kZoomTube, kWound, false);
    EXPECT_EQ(phase->tubeStep(), Phase3::Bruise::Squeezing);
    EXPECT_FALSE(phase->isTouchEnabled());
    EXPECT_EQ(effects("ph3_can you apply the oinment.ogg"), 1u);
    // The tube snaps to its working place instead of staying with the finger, which is at (447,
    // 551).
    expectNear(phase->zoomTube()->getPosition(), {340, 454});
    // This release arrives while touches are off and must not disturb the squeezing.
    up(kWound.x, kWound.y);
    frames(1);
    EXPECT_EQ(effects("ph3_tube press.ogg"), 1u);
    // Each squeeze begins with a press sound: the count is 1 at once, 2 after another second and 3
    // after two. The closing line has to wait for the third squeeze to end, about 3 s in.
    seconds(1.0);
    EXPECT_EQ(effects("ph3_tube press.ogg"), 2u);
    EXPECT_FLOAT_EQ(phase->blob(0)->getScaleX(), 1);
    seconds(1.0);
    EXPECT_EQ(effects("ph3_tube press.ogg"), 3u);
    EXPECT_EQ(effects("ph3_hope that helps me.ogg"), 0u);
    seconds(1.05);
    EXPECT_EQ(effects("ph3_hope that helps me.ogg"), 1u);
    EXPECT_EQ(phase->tubeStep(), Phase3::Bruise::BandAid);
    EXPECT_TRUE(phase->isTouchEnabled());
    seconds(0.25);
    expectNear(phase->zoomTube()->getPosition(), kZoomTube);

    drag(kBandAid, {700, 900});  // short of the wound: it slides back
    seconds(0.25);
    expectNear(phase->bandAid()->getPosition(), kBandAid);
    drag(kBandAid, kWound);
    EXPECT_FALSE(phase->tubeZoomOpen());
    EXPECT_EQ(phase->tubeStep(), Phase3::Bruise::Done);
    EXPECT_EQ(effects("ph3_band aid.ogg"), 1u);
    expectNear(phase->bandAid()->getPosition(), kWound);
    EXPECT_EQ(phase->doneCount(), 1);
    // The main view wakes by 1.1 s with the close-up still on screen. The band aid has shrunk to
    // nothing by 2.2 s, and the layer is parked by 3.2 s.
    seconds(1.1);
    EXPECT_TRUE(phase->mainViewActive());
    expectNear(phase->tubeZoom()->getPosition(), {0, 0});
    seconds(1.1);
    EXPECT_FLOAT_EQ(phase->bandAid()->getScaleX(), 0);
    seconds(1.0);
    expectNear(phase->tubeZoom()->getPosition(), kParked);
}

TEST_F(Phase3Test, EachBruiseOpensTheCloseUpAgainWithItsLines) {
    // One close-up serves both bruises, so its step and rub count must start afresh at each
    // opening. If the step stayed at `Done`, the count below would stop at 1.
    open();
    treatBruise(0);
    treatBruise(1);
    EXPECT_EQ(phase->doneCount(), 2);
    EXPECT_EQ(effects("ph3_oh i have got bruises.ogg"), 2u);
    EXPECT_EQ(effects("ph3_can you apply the oinment.ogg"), 2u);
    expectNear(phase->bruise(1)->getPosition(), kParked);
    EXPECT_EQ(phase->cotton()->imageName(), "Zm_tb_cotton_color.png");
    // Both bruises gone: the tube finds nothing.
    drag(kTubeThumb, kBruises[0]);
    EXPECT_FALSE(phase->tubeZoomOpen());
}

// The departure is delayed, so it may still be pending when the next bruise opens the same layer.
// Waiting 2.5 s outlasts the 1.8 s that were left, and the two scales show that the shrinking was
// dropped along with the parking.
TEST_F(Phase3Test, ReopenedBeforeTheEarlierCloseUpLeftItStaysOnScreen) {
    open();
    treatBruise(0);  // the main view is back; this close-up would leave 1.8 s later
    drag(kTubeThumb, kBruises[1]);
    EXPECT_TRUE(phase->tubeZoomOpen());
    seconds(2.5);
    expectNear(phase->tubeZoom()->getPosition(), {0, 0});
    EXPECT_FLOAT_EQ(phase->wound()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(phase->bandAid()->getScaleX(), 1);
}

// --- Thorn --------------------------------------------------------------------------------

TEST_F(Phase3Test, ThreeTapsPullTheThornEvenWhenPressedFast) {
    open();
    drag(kPluckerThumb, kThorns[2]);
    EXPECT_TRUE(phase->pluckerZoomOpen());
    expectNear(phase->thorn(2)->getPosition(), kParked);
    EXPECT_TRUE(phase->pluckerThumb()->isVisible());
    tap(kTap.x, kTap.y);  // not yet: the plucker is not on the thorn
    EXPECT_EQ(effects("ph3_twizzer.ogg"), 0u);
    drag(kZoomPlucker, kZoomThorn);
    EXPECT_EQ(phase->pluckerStep(), Phase3::Thorn::Tapping);
    // The plucker snaps to its grip at (401, 455) although the finger ended at (453, 567).
    expectNear(phase->zoomPlucker()->getPosition(), {401, 455});
    expectNear(phase->pluckerHint()->getPosition(), {676, 278}, 30.5f);
    tap(kTap.x, kTap.y);
    // The counter runs one ahead of the taps made: 2 after the first accepted tap, 3 after the
    // second. The early tap above was not counted.
    EXPECT_EQ(phase->tapCount(), 2);
    tap(kTap.x, kTap.y);  // within the first squeeze
    EXPECT_EQ(phase->tapCount(), 3);
    // Each tap draws the thorn 10 down without waiting for the squeeze to end: 567 - 20 = 547.
    expectNear(phase->zoomThorn()->getPosition(), {453, 547});
    expectNear(phase->zoomPlucker()->getPosition(), {401, 436});
    seconds(0.25);
    // Two taps fill the bar to 0.7; the tight tolerance would reject an even two thirds.
    EXPECT_NEAR(phase->progressBar()->getScaleX(), 0.7f, 0.001f);
    EXPECT_EQ(phase->doneCount(), 0);
    tap(kTap.x, kTap.y);
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(phase->pluckerStep(), Phase3::Thorn::Pulled);
    // The close-up counts as closed from the third tap on, about a second before its layer is off
    // screen, so the press below must go unheard.
    EXPECT_FALSE(phase->pluckerZoomOpen());
    EXPECT_EQ(effects("ph3_twizzer.ogg"), 3u);
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    tap(kTap.x, kTap.y);  // a fourth press does nothing
    EXPECT_EQ(effects("ph3_twizzer.ogg"), 3u);
    seconds(0.3);
    // A third step of 10 would have left the thorn at 537. Being lower shows that it falls away
    // after the pull.
    EXPECT_LT(phase->zoomThorn()->getPosition().y, 537);
    seconds(0.8);
    expectNear(phase->pluckerZoom()->getPosition(), kParked);
    expectNear(phase->zoomThorn()->getPosition(), kParked);
    EXPECT_TRUE(phase->mainViewActive());
    EXPECT_EQ(effects("ph3_oh take out the thorns with the help of twizzer.ogg"), 1u);
}

// --- Completion ---------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    // Chooses what is left for the seventh place: a thorn when true, the boil when false.
    bool thornsLast;
};
constexpr OrderCase kOrders[] = {{"boil, bruises, thorns", true}, {"thorns, bruises, boil", false}};

// One boil, two bruises and four thorns make 7. Stopping at 6 first proves that the phase does not
// complete early, whichever kind of injury comes last.
TEST_F(Phase3Test, TheSeventhTreatmentCompletesThePhaseOnceInAnyOrder) {
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.name);
        events = {};
        open();
        auto boil = [this] { treatBoil(); };
        // Bruise 1 goes before bruise 0, and the thorns start 1, 0, 2, so completion cannot depend
        // on index order.
        auto bruises = [this] {
            treatBruise(1);
            treatBruise(0);
        };
        if (order.thornsLast) {
            boil();
            bruises();
            for (int i : {1, 0, 2}) treatThorn(i);
        } else {
            for (int i : {1, 0, 2, 3}) treatThorn(i);
            bruises();
        }
        EXPECT_EQ(phase->doneCount(), 6);
        EXPECT_FALSE(phase->isPhaseComplete());
        EXPECT_EQ(effects("Partical_large.ogg"), 0u);
        if (order.thornsLast)
            treatThorn(3);
        else
            boil();
        EXPECT_EQ(phase->doneCount(), 7);
        EXPECT_TRUE(phase->isPhaseComplete());
        EXPECT_EQ(effects("Partical_large.ogg"), 1u);
        EXPECT_EQ(effects("main_more, shop button.ogg"), 1u);
        expectNear(phase->phaseBurst()->getPosition(), {384, 512});
        // The spoken lines stay at 1 although the plucker was picked up four times in this run.
        EXPECT_EQ(effects("ph3_oh ice for the boil.ogg"), 1u);
        EXPECT_EQ(effects("ph3_oh take out the thorns with the help of twizzer.ogg"), 1u);
        engine::Director::instance().reset();
    }
}

// The whole walk is left to the base fixture's helper; this test just names the screen that must
// follow.
TEST_F(Phase3Test, NextButtonLeadsOnToTheFourthPhase) {
    expectNextButtonLeadsTo(ScreenId::Phase4);
}

}  // namespace
