/*
 * Plays the third phase as a small state machine: view_ says which surface takes touches,
 * tubeStep_ and pluckerStep_ say how far a close-up has come. The build methods create the sprites
 * and setUpTools turns them into drag rules whose callbacks drive the rest. A panel tool that
 * reaches an injury sets view_, stores the injury's index and loads the matching close-up, whose
 * own tools advance the step. The last step sets View::Closing and calls countTreatment, which
 * counts the injury and schedules the return to View::Main and the completion test. Close-up
 * layers are built once, moved on and off the screen, and reset on loading.
 */
#include "phases/Phase3.h"

#include <span>
#include <utility>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Layer.h"
#include "engine/nodes/Label.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

using engine::Vec2;

namespace {

constexpr Vec2 kIceThumb{145, 162}, kTubeThumb{380, 156}, kPluckerThumb{620, 182};
// The order matters: index i picks the thorn, its marker and its thornDone_ flag alike, and the
// bruises below follow the same scheme.
constexpr Vec2 kThornAt[Phase3::kThorns] = {{417, 586}, {494, 456}, {318, 542}, {268, 443}};
constexpr Vec2 kBruiseAt[Phase3::kBruises] = {{347, 473}, {355, 357}};
constexpr Vec2 kBoilAt{282, 481};
constexpr Vec2 kBoilImage1{421, 543}, kBoilImage2{392, 558}, kZoomIce{174, 371};
constexpr Vec2 kWound{447, 551}, kZoomTube{211, 540}, kBlobs{422, 529}, kCotton{352, 357},
    kBandAid{580, 360};
constexpr Vec2 kZoomThorn{453, 567}, kHandPart{491, 620}, kZoomPlucker{189, 571},
    kTapButton{585, 355}, kProgressFrame{384, 770}, kProgress{160, 770};
// Close-ups lie above everything on the main view, whose sprites use 9 to 15. Inside a close-up a
// held tool (15) passes over the resting ones (10).
constexpr int kZoomZ = 50, kToolZ = 10, kHeldZ = 15;
// One boil, two bruises and four thorns: 1 + 2 + 4. Change it together with kThorns or kBruises,
// or the phase ends early or not at all.
constexpr int kTreatments = 7;
// Opacity taken off per move of the ice, and the level at or below which the next move ends the
// cooling.
constexpr int kIceFadeStep = 10, kIceDoneOpacity = 50;
// Counts of cotton moves over the wound: the 41st switches to the coloured picture, the 51st ends
// the rubbing.
constexpr int kCottonColoured = 40, kCottonDone = 50;
constexpr const char* kCottonSimple = "Zm_tb_cotton_simple.png";
constexpr const char* kCottonColour = "Zm_tb_cotton_color.png";

// A stroke of the hint hand in design points, from near a tool's rest point to near its target.
struct Hint {
    Vec2 from, to;
};
constexpr Hint kIceHint{{171, 364}, {401, 555}}, kCottonHint{{390, 358}, {471, 543}},
    kTubeHint{{247, 505}, {471, 543}}, kBandAidHint{{632, 311}, {471, 543}},
    kPluckerHint{{205, 518}, {465, 484}};

// One TAP press: where the bar, the thorn and the plucker go.
struct TapStep {
    // Share of the bar's full width after this press, not an increment.
    float bar;
    Vec2 thorn, plucker;
};
// Indexed by tapCount_ - 1. The thorn starts at y 567 and drops 10 per press: 557, 547, 537.
constexpr TapStep kTapSteps[3] = {
    {0.4f, {453, 557}, {401, 446}},
    {0.7f, {453, 547}, {401, 436}},
    {1.0f, {453, 537}, {401, 430}},
};

}  // namespace

// --- Build ------------------------------------------------------------------------------

void Phase3::buildPhaseObjects() {
    // The sprites must exist before setUpTools, which copies their pointers into the rules; run
    // earlier, it would store nulls.
    fun_SetInjury();
    fun_SetPanelButton();
    fun_createZoomLayer_Ice();
    fun_createZoomLayer_Tube();
    fun_createZoomLayer_Plucker();
    setUpTools();
    // Shown during play; loaded now so that no touch reads a file.
    engine::TextureCache::instance().addImage(kCottonColour);
}

void Phase3::fun_SetInjury() {
    // Makes a hidden marker one level below the injuries (9 against 10), so the injury stays
    // visible on top. A picture that fails to load yields null, which pulse and hideMarker accept.
    auto marker = [&](Vec2 at) {
        OVKImage* m = addSprite("Touch_3.png", at, 9);
        if (!m) return m;
        m->setScale(u());
        m->setVisible(false);
        return m;
    };
    for (int i = 0; i < kThorns; ++i) {
        thorns_[i] = addSprite("Injury_Main_Fork.png", kThornAt[i], 10);
        thornMarkers_[i] = marker(kThornAt[i]);
    }
    for (int i = 0; i < kBruises; ++i) {
        bruises_[i] = addSprite("Injury_Main_Red_Dot.png", kBruiseAt[i], 10);
        bruiseMarkers_[i] = marker(kBruiseAt[i]);
    }
    if ((boil_ = addSprite("Injury_Main_Fola.png", kBoilAt, 10)))
        boil_->setScale(0.2f * sx(), 0.2f * sy());
    boilMarker_ = marker(kBoilAt);
}

void Phase3::fun_SetPanelButton() {
    const Vec2 park{kPark, kPark};
    // The thumbs sit on the panel, while the pictures that follow the finger wait at the park
    // point until a tool is picked.
    iceThumb_ = addSprite("ph3_thumb_ice.png", kIceThumb, 11);
    tubeThumb_ = addSprite("ph3_thumb_tyube.png", kTubeThumb, 11);
    pluckerThumb_ = addSprite("ph3_thumb_plucker.png", kPluckerThumb, 11);
    movingIce_ = addSprite("Main_Move_ice.png", park, 15);
    movingTube_ = addSprite("Main_Move_tube.png", park, 15);
    movingPlucker_ = addSprite("Main_Move_plucker.png", park, 15);
}

// Builds the part the three close-ups share and leaves the layer parked. The hand is handed out
// through the reference so that each close-up can animate its own; z 30 keeps it above the tools,
// held ones included.
engine::Layer* Phase3::addZoomLayer(OVKImage*& hint) {
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(parked());
    addChild(layer, kZoomZ);
    addSprite("ph1_Zoom_bg.png", {384, 512}, 1, layer);
    addSprite("ph1_Zoom_frame.png", {384, 512}, 2, layer);
    addSprite("ph1_Zoom_hand.png", {457, 508}, 3, layer);
    hint = addSprite("Indicatorhand.png", {kPark, kPark}, 30, layer);
    return layer;
}

void Phase3::fun_createZoomLayer_Ice() {
    iceLayer_ = addZoomLayer(iceHint_);
    boilImages_[0] = addSprite("Zoom_ICe_injuri-1.png", kBoilImage1, 4, iceLayer_);
    boilImages_[1] = addSprite("Zoom_ICe_injuri-2.png", kBoilImage2, 4, iceLayer_);
    zoomIce_ = addSprite("Zoom_Ice_Moveice.png", kZoomIce, kToolZ, iceLayer_);
}

void Phase3::fun_createZoomLayer_Tube() {
    tubeLayer_ = addZoomLayer(tubeHint_);
    wound_ = addSprite("Zoom_Tube_injuri.png", kWound, 4, tubeLayer_);
    // An invisible half-size copy of the wound serves as the hit area for the cotton, so rubbing
    // has to come near the middle. Nothing changes it later, so loading the close-up doesn't reset
    // it.
    if ((rubTarget_ = addSprite("Zoom_Tube_injuri.png", kWound, 4, tubeLayer_))) {
        rubTarget_->setScale(0.5f * sx(), 0.5f * sy());
        rubTarget_->setVisible(false);
    }
    zoomTube_ = addSprite("Zm_tb__Move_tube.png", kZoomTube, kToolZ, tubeLayer_);
    const char* blobFiles[3] = {"Zm_tb__Move_tube_anim1.png", "Zm_tb__Move_tube_anim2.png",
                                "Zm_tb__Move_tube_anim3.png"};
    for (int i = 0; i < 3; ++i) {
        if (!(blobs_[i] = addSprite(blobFiles[i], kBlobs, 5, tubeLayer_))) continue;
        // Anchored at the lower left corner, a blob grows up and to the right from kBlobs instead
        // of swelling around its middle.
        blobs_[i]->setAnchorPoint({0, 0});
        blobs_[i]->setScale(0);
    }
    cotton_ = addSprite(kCottonSimple, kCotton, kToolZ, tubeLayer_);
    bandAid_ = addSprite("zm_tub_bandaid.png", kBandAid, kToolZ, tubeLayer_);
}

void Phase3::fun_createZoomLayer_Plucker() {
    pluckerLayer_ = addZoomLayer(pluckerHint_);
    zoomThorn_ = addSprite("Zoom_plucker_injuri.png", kZoomThorn, 4, pluckerLayer_);
    addSprite("Zoom_plucker_hand-part.png", kHandPart, 4, pluckerLayer_);
    zoomPlucker_ = addSprite("Zoom_Move_Plucker.png", kZoomPlucker, kToolZ, pluckerLayer_);
    if ((tapButton_ = addSprite("Tap_Button.png", kTapButton, 5, pluckerLayer_)) &&
        (tapLabel_ = engine::Label::create("TAP", "Arial", 30))) {
        // The label is a child of the button, so it is placed in the button's own coordinates and
        // shrinks with it on a press.
        const engine::Size size = tapButton_->getContentSize();
        tapLabel_->setPosition(size.width * 0.5f, size.height / 1.7f);
        tapButton_->addChild(tapLabel_);
    }
    addSprite("Zoom_Plucker_loading-process-frame.png", kProgressFrame, 5, pluckerLayer_);
    if ((progress_ = addSprite("Zoom_Plucker_loading-process.png", kProgress, 6, pluckerLayer_))) {
        // The left edge is the anchor, so scaling X from 0 to full fills the bar from left to
        // right.
        progress_->setAnchorPoint({0, 0.5f});
        progress_->setScaleX(0);
    }
}

// --- Helpers ----------------------------------------------------------------------------

void Phase3::hintLoop(OVKImage* hand, Vec2 a, Vec2 b) {
    if (!hand) return;
    // Ends the previous stroke or bounce first; two running loops would both move the hand.
    hand->stopAllActions();
    // One round takes 1.2 s (0.3 + 0.2 + 0.5 + 0.2). The hand ends a round hidden, so its jump
    // back to the start isn't seen when the loop repeats.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Place::create(grid(a.x, a.y)), engine::DelayTime::create(0.3f),
         engine::Show::create(), engine::DelayTime::create(0.2f),
         engine::MoveTo::create(0.5f, grid(b.x, b.y)), engine::DelayTime::create(0.2f),
         engine::Hide::create()})));
}

void Phase3::pulse(OVKImage* marker) {
    if (!marker) return;
    marker->stopAllActions();
    marker->setScale(u());
    marker->setVisible(true);
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 0.9f * u()), engine::ScaleTo::create(0.2f, u())})));
}

void Phase3::hideMarker(OVKImage* marker) {
    if (!marker) return;
    marker->stopAllActions();
    // The pulse may have been stopped midway, anywhere between 0.9 and full size, so the scale is
    // restored too.
    marker->setScale(u());
    marker->setVisible(false);
}

// The wait is an action of the node, so stopAllActions on that node also cancels the callback. The
// close-up loaders rely on this to drop a pending closing.
void Phase3::later(engine::Node* node, float delay, std::function<void()> then) {
    if (!node) return;
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(then))}));
}

// The Once flag keeps a treatment from adding to the count twice. The test and the return to the
// main view are scheduled either way, so the view can't stay in Closing.
void Phase3::countTreatment(Once& done, float checkDelay) {
    if (done.first()) ++doneCount_;
    scheduleOnce(schedule_selector(Phase3::particle_ViewFinish_check), checkDelay);
    scheduleOnce(schedule_selector(Phase3::fun_BackViewOn), 1.0f);
}

void Phase3::slideBack(const ToolRule& tool) const {
    if (!tool.held) return;
    // A slide still running from an earlier release would compete with the new one.
    tool.held->stopAllActions();
    slideHome(tool, 0.2f);
}

// --- Tools ------------------------------------------------------------------------------

void Phase3::setUpTools() {
    // Builds a test that is evaluated at pick time, not now. Both parts are needed: the step keeps
    // its last value after the close-up closes, so the step alone would not tell that the close-up
    // is open.
    const auto atBruise = [this](Bruise step) {
        return [this, step] { return view_ == View::Tube && tubeStep_ == step; };
    };
    const auto atThorn = [this](Thorn step) {
        return [this, step] { return view_ == View::Plucker && pluckerStep_ == step; };
    };
    Tools& t = rules_;

    // A single pointer is passed as a span of length 1, so the boil goes through the same code as
    // the thorn and bruise arrays.
    panelTool(t.panelIce, kPanelIce, iceThumb_, movingIce_, kIceThumb, {&boil_, 1},
              {&boilMarker_, 1}, &saidIce_, "ph3_oh ice for the boil.ogg");
    t.panelIce.grip = std::exchange(t.panelIce.thumb, nullptr);  // it stays on the panel
    t.panelIce.onReach = [this] { iceOnBoil(); };
    panelTool(t.panelTube, kPanelTube, tubeThumb_, movingTube_, kTubeThumb, bruises_,
              bruiseMarkers_, nullptr, nullptr);
    // The index in reached follows the order of bruises_, so it also fits bruiseMarkers_ and
    // bruiseDone_.
    t.panelTube.onReach = [this] { tubeOnBruise(rules_.panelTube.reached); };
    panelTool(t.panelPlucker, kPanelPlucker, pluckerThumb_, movingPlucker_, kPluckerThumb, thorns_,
              thornMarkers_, &saidThorn_,
              "ph3_oh take out the thorns with the help of twizzer.ogg");
    t.panelPlucker.onReach = [this] { pluckerOnThorn(rules_.panelPlucker.reached); };

    // Has no held picture or targets: moveZoomIce places the ice itself and tests the overlap on
    // each move, because cooling takes many moves and not one drop.
    t.zoomIce = {
        .id = kIceInZoom,
        .grip = zoomIce_,
        .home = kZoomIce,
        .canPick = [this] { return view_ == View::Ice; },
        .onPick = [this] { take(nullptr, iceHint_); },
        .onMove = [this] { moveZoomIce(); },
        .onRelease =
            [this] {
                iceSound_.stop();
                hintLoop(iceHint_, kIceHint.from, kIceHint.to);
                if (zoomIce_) zoomIce_->setPosition(homeOf(rules_.zoomIce));
            },
    };
    // Works like the ice: moveCotton counts the rubbing, and letting go puts the cotton home but
    // keeps rubCount_, so the player continues where they stopped.
    t.cotton = {
        .id = kCottonInZoom,
        .grip = cotton_,
        .home = kCotton,
        .canPick = atBruise(Bruise::Cotton),
        .onPick = [this] { take(cotton_, tubeHint_); },
        .onMove = [this] { moveCotton(); },
        .onRelease =
            [this] {
                rubSound_.stop();
                if (cotton_) cotton_->setPosition(homeOf(rules_.cotton));
                hintLoop(tubeHint_, kCottonHint.from, kCottonHint.to);
            },
    };
    closeUpTool(t.zoomTube, kTubeInZoom, zoomTube_, kZoomTube, wound_, tubeHint_, kTubeHint.from,
                kTubeHint.to, atBruise(Bruise::Ointment), [this] { tubeOnWound(); });
    // Must come after closeUpTool, which assigns the whole rule and would overwrite this handler.
    // It adds the voice line to the usual pick.
    t.zoomTube.onPick = [this] {
        take(zoomTube_, tubeHint_);
        sayOnce(saidOintment_, "ph3_can you apply the oinment.ogg");
    };
    closeUpTool(t.bandAid, kBandAidInZoom, bandAid_, kBandAid, wound_, tubeHint_, kBandAidHint.from,
                kBandAidHint.to, atBruise(Bruise::BandAid), [this] { bandAidOn(); });
    closeUpTool(t.zoomPlucker, kPluckerInZoom, zoomPlucker_, kZoomPlucker, zoomThorn_, pluckerHint_,
                kPluckerHint.from, kPluckerHint.to, atThorn(Thorn::Plucker),
                [this] { pluckerOnZoomThorn(); });
    // A button expressed as a tool: it has a pick handler but nothing to move or drop.
    t.tap = {
        .grip = tapButton_, .canPick = atThorn(Thorn::Tapping), .onPick = [this] { pressTap(); }};

    useTools({&t.panelIce, &t.zoomIce, &t.cotton, &t.zoomTube, &t.bandAid, &t.panelTube,
              &t.zoomPlucker, &t.tap, &t.panelPlucker});
}

void Phase3::panelTool(ToolRule& tool, int id, OVKImage* thumb, OVKImage* held, Vec2 home,
                       std::span<OVKImage* const> injuries, std::span<OVKImage* const> markers,
                       Once* said, const char* line) {
    // The callbacks keep a reference to the rule and views of the marker arrays. Both are members
    // of this phase, so they stay valid as long as the rules are not moved to another address.
    tool = {
        .id = id,
        .thumb = thumb,
        .home = home,
        .held = held,
        .targets = {injuries.begin(), injuries.end()},
        .canPick = [this] { return view_ == View::Main; },
        .onPick =
            [this, &tool, markers, said, line] {
                hideControls();
                OVKSound::playEffect("physical_Tap.ogg");
                if (said) sayOnce(*said, line);
                takeFromPanel(tool);
                // Marks all injuries this tool can treat, so the methods that open a close-up have
                // to quiet the whole group and not just the one reached.
                for (OVKImage* m : markers) pulse(m);
            },
        .onRelease =
            [this, &tool, markers] {
                showControls();
                glideBackToPanel(tool, 0.2f);
                for (OVKImage* m : markers) hideMarker(m);
            },
    };
}

void Phase3::closeUpTool(ToolRule& tool, int id, OVKImage* picture, Vec2 home,
                         const engine::Node* target, OVKImage* hand, Vec2 hintFrom, Vec2 hintTo,
                         Callback<bool> canPick, Callback<void> onReach) {
    // Replaces the complete rule, so adjustments to single fields belong after this call. The
    // picture is both what the finger grips and what moves, as there is no separate thumb.
    tool = {
        .id = id,
        .grip = picture,
        .home = home,
        .held = picture,
        .targets = {target},
        .canPick = std::move(canPick),
        .onPick = [this, picture, hand] { take(picture, hand); },
        .onReach = std::move(onReach),
        .onRelease =
            [this, &tool, hand, hintFrom, hintTo] {
                hintLoop(hand, hintFrom, hintTo);
                slideBack(tool);
            },
    };
}

void Phase3::take(OVKImage* tool, OVKImage* hand) {
    // The raised level outlasts the release; loading the close-up again sets it back to kToolZ.
    if (tool && tool->getParent()) tool->getParent()->reorderChild(tool, kHeldZ);
    OVKSound::playEffect("physical_Tap.ogg");
    park(hand);
}

// --- The panel tools open the close-ups -------------------------------------------------

void Phase3::iceOnBoil() {
    // Changing view_ shuts off the panel tools and enables the ice of the close-up, since their
    // canPick tests read it. No thumb is shown again here, because the panel ice's rule has none
    // and its thumb never left.
    view_ = View::Ice;
    movingIce_->setVisible(false);
    park(movingIce_);
    park(boil_);
    hideMarker(boilMarker_);
    park(boilMarker_);
    fun_Load_ZoomLayer_Ice();
}

void Phase3::tubeOnBruise(int i) {
    view_ = View::Tube;
    // Remembered until bandAidOn, which marks this bruise as done.
    openBruise_ = i;
    // The injury leaves the body as soon as its close-up opens, not when the treatment ends.
    park(bruises_[i]);
    park(bruiseMarkers_[i]);
    park(movingTube_);
    showAt(tubeThumb_, homeOf(rules_.panelTube));
    fun_Load_ZoomLayer_Tube();
    for (OVKImage* m : bruiseMarkers_) hideMarker(m);
}

void Phase3::pluckerOnThorn(int i) {
    view_ = View::Plucker;
    // Remembered until the third TAP press, which marks this thorn as done.
    openThorn_ = i;
    park(thorns_[i]);
    park(thornMarkers_[i]);
    park(movingPlucker_);
    showAt(pluckerThumb_, homeOf(rules_.panelPlucker));
    fun_Load_ZoomLayer_Plucker();
    for (OVKImage* m : thornMarkers_) hideMarker(m);
}

// --- Ice close-up -----------------------------------------------------------------------

void Phase3::fun_Load_ZoomLayer_Ice() {
    if (!iceLayer_) return;
    // A close-up reopened before its earlier closing ran must not be parked by it.
    iceLayer_->stopAllActions();
    iceLayer_->setPosition(0, 0);
    hintLoop(iceHint_, kIceHint.from, kIceHint.to);
    showAt(boilImages_[0], grid(kBoilImage1.x, kBoilImage1.y));
    showAt(boilImages_[1], grid(kBoilImage2.x, kBoilImage2.y));
    showAt(zoomIce_, homeOf(rules_.zoomIce));
}

void Phase3::moveZoomIce() {
    if (!zoomIce_) return;
    zoomIce_->setPosition(touchPoint_);
    OVKImage* image1 = boilImages_[0];
    // Touching either picture cools both; off both of them the sound stops and the fading pauses
    // at its current level.
    if (!meets(zoomIce_, image1) && !meets(zoomIce_, boilImages_[1])) {
        return iceSound_.stop();
    }
    iceSound_.start("ph3_ice.ogg");
    if (!image1) return;
    // Starting at 255, the first picture goes 245, 235 and so on to 45 after 21 moves, and the
    // 22nd move finishes. A fade starts from at least 51, so the second picture, kept 10 lower,
    // gets no less than 31 and the cast can't wrap.
    if (image1->getOpacity() > kIceDoneOpacity) {
        const int faded = image1->getOpacity() - kIceFadeStep;
        image1->setOpacity(uint8_t(faded));
        if (boilImages_[1]) boilImages_[1]->setOpacity(uint8_t(faded - kIceFadeStep));
        return;
    }
    showControls();
    // Closing matches no tool's canPick, so nothing can be picked until fun_BackViewOn runs a
    // second later.
    view_ = View::Closing;
    iceSound_.stop();
    // The burst takes its place from the picture, so it must come before the pictures are parked
    // below.
    playTaskBurst(pointInLayer(image1));
    OVKSound::playEffect("ph3_it feels good.ogg");
    // The finger is still down at this point, so the drag is ended here; otherwise further moves
    // would pull the ice away from its rest point.
    letGo();
    zoomIce_->setPosition(homeOf(rules_.zoomIce));
    park(boilImages_[0]);
    park(boilImages_[1]);
    park(iceHint_);
    later(iceLayer_, 0.5f, [this] { iceLayer_->setPosition(parked()); });
    countTreatment(boilDone_, 1.1f);
}

// --- Bruise close-up --------------------------------------------------------------------

void Phase3::fun_Load_ZoomLayer_Tube() {
    OVKSound::playEffect("ph3_oh i have got bruises.ogg");
    if (!tubeLayer_) return;
    tubeLayer_->stopAllActions();
    tubeLayer_->setPosition(0, 0);
    hintLoop(tubeHint_, kCottonHint.from, kCottonHint.to);
    // Undoes what the previous bruise left behind: moved tools, the raised level from take, and
    // the zero scale from bandAidOn. The scale factor is 1 for full size and 0 for the blobs,
    // which start out unseen.
    auto reset = [&](OVKImage* node, Vec2 at, int z, float scale) {
        if (!node) return;
        showAt(node, grid(at.x, at.y));
        node->setScale(scale * sx(), scale * sy());
        tubeLayer_->reorderChild(node, z);
    };
    reset(wound_, kWound, 4, 1);
    reset(zoomTube_, kZoomTube, kToolZ, 1);
    for (OVKImage* blob : blobs_) reset(blob, kBlobs, 5, 0);
    reset(cotton_, kCotton, kToolZ, 1);
    reset(bandAid_, kBandAid, kToolZ, 1);
    tubeStep_ = Bruise::Cotton;
    rubCount_ = 0;
    // Makes the ointment line heard once per bruise instead of once per phase.
    saidOintment_.reset();
    if (cotton_) cotton_->imageChange(kCottonSimple);
}

void Phase3::moveCotton() {
    if (!cotton_) return;
    cotton_->setPosition(touchPoint_);
    if (!meets(cotton_, rubTarget_)) {
        return rubSound_.stop();
    }
    rubSound_.start("ph3_cotton rub.ogg");
    ++rubCount_;
    // An equality test, so the picture is swapped on the 41st move alone and not on each one after
    // it.
    if (rubCount_ == kCottonColoured + 1) cotton_->imageChange(kCottonColour);
    if (rubCount_ <= kCottonDone) return;
    rubSound_.stop();
    if (wound_) playTaskBurst(pointInLayer(wound_));
    // Ends the drag in mid-move, before the cotton is put home and the step passes to the
    // ointment.
    letGo();
    hintLoop(tubeHint_, kTubeHint.from, kTubeHint.to);
    cotton_->setPosition(homeOf(rules_.cotton));
    tubeStep_ = Bruise::Ointment;
}

void Phase3::tubeOnWound() {
    // Touches stay off for the whole squeeze; fun_Change_LiquidImage turns them on again after 3
    // s.
    fun_TouchOff();
    tubeStep_ = Bruise::Squeezing;
    zoomTube_->setPosition(grid(340, 454));
    const Vec2 full{sx(), sy()};
    auto press = [this] { fun_Sound_TubePress(); };
    // The blobs grow one after another, a second each: the first from 0 to 1 s, the second from 1
    // to 2 s, the third from 2 to 3 s. Each starts with the press sound, and the third ends with
    // the voice line.
    for (int i = 0; i < 3; ++i) {
        OVKImage* blob = blobs_[i];
        if (!blob) continue;
        blob->stopAllActions();
        std::vector<engine::FiniteTimeAction*> steps;
        if (i > 0) steps.push_back(engine::DelayTime::create(float(i)));
        steps.push_back(engine::CallFunc::create(press));
        steps.push_back(engine::ScaleTo::create(1, full.x, full.y));
        if (i == 2) steps.push_back(engine::CallFunc::create([this] { fun_Sound_tube(); }));
        blob->runAction(engine::Sequence::create(steps));
    }
    // Scheduled on the phase and not on a blob, so touches return and the step advances even if a
    // blob's picture is missing. The 3 s match the end of the last blob; change both together.
    scheduleOnce(schedule_selector(Phase3::fun_Change_LiquidImage), 3.0f);
}

void Phase3::fun_Sound_TubePress() {
    OVKSound::playEffect("ph3_tube press.ogg");
}

void Phase3::fun_Sound_tube() {
    OVKSound::playEffect("ph3_hope that helps me.ogg");
    if (wound_) playTaskBurst(pointInLayer(wound_));
}

void Phase3::fun_Change_LiquidImage(float) {
    fun_TouchON();
    hintLoop(tubeHint_, kBandAidHint.from, kBandAidHint.to);
    if (zoomTube_) {
        zoomTube_->stopAllActions();
        zoomTube_->runAction(engine::MoveTo::create(0.2f, homeOf(rules_.zoomTube)));
    }
    tubeStep_ = Bruise::BandAid;
}

void Phase3::bandAidOn() {
    view_ = View::Closing;
    OVKSound::playEffect("ph3_band aid.ogg");
    // Both are children of the tube layer, so the position can be copied without conversion.
    bandAid_->setPosition(wound_->getPosition());
    tubeStep_ = Bruise::Done;
    playTaskBurst(pointInLayer(wound_));
    park(tubeHint_);
    // The dressed wound stays in sight for 2 s, then shrinks away before the layer is parked at 3
    // s.
    for (OVKImage* node : {bandAid_, wound_, blobs_[0], blobs_[1], blobs_[2]}) {
        if (!node) continue;
        node->stopAllActions();
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(2), engine::ScaleTo::create(0.1f, 0)}));
    }
    // The main view is active again after 1 s, so the other bruise may be opened before this runs;
    // the loader then cancels it by stopping the layer's actions.
    later(tubeLayer_, 3, [this] { tubeLayer_->setPosition(parked()); });
    countTreatment(bruiseDone_[openBruise_], 1.1f);
}

// --- Thorn close-up ---------------------------------------------------------------------

void Phase3::fun_Load_ZoomLayer_Plucker() {
    if (!pluckerLayer_) return;
    pluckerLayer_->stopAllActions();
    pluckerLayer_->setPosition(0, 0);
    hintLoop(pluckerHint_, kPluckerHint.from, kPluckerHint.to);
    if (zoomPlucker_) pluckerLayer_->reorderChild(zoomPlucker_, kToolZ);
    showAt(zoomPlucker_, homeOf(rules_.zoomPlucker));
    showAt(zoomThorn_, grid(kZoomThorn.x, kZoomThorn.y));
    if (progress_) {
        showAt(progress_, grid(kProgress.x, kProgress.y));
        // Empties the bar, which the previous thorn left full.
        progress_->setScale(0, sy());
    }
    pluckerStep_ = Thorn::Plucker;
    tapCount_ = 1;
}

void Phase3::pluckerOnZoomThorn() {
    zoomPlucker_->setPosition(grid(401, 455));
    tapCount_ = 1;
    pluckerStep_ = Thorn::Tapping;
    if (!pluckerHint_) return;
    pluckerHint_->stopAllActions();
    // The hand moves from showing the drag to bouncing beside the TAP button. The two moves cancel
    // out, so it doesn't drift however long the loop runs.
    pluckerHint_->setPosition(grid(676, 278));
    pluckerHint_->setVisible(true);
    const float depth = 30 * sy();
    pluckerHint_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.2f, {0, -depth}), engine::MoveBy::create(0.2f, {0, depth})})));
}

void Phase3::pressTap() {
    // tapCount_ is the number of the coming press, 1 to 3, and becomes 4 after the last. The guard
    // keeps the index into kTapSteps within 0 to 2.
    if (tapCount_ < 1 || tapCount_ > 3) return;
    if (tapButton_) {
        tapButton_->stopAllActions();
        tapButton_->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.95f * sx(), 0.95f * sy()),
                                      engine::ScaleTo::create(0.1f, sx(), sy())}));
    }
    const TapStep& step = kTapSteps[tapCount_ - 1];
    // The third press closes the view at once, so a quick fourth press finds no tool to pick while
    // the thorn is still falling.
    if (tapCount_ == 3) {
        showControls();
        view_ = View::Closing;
        if (zoomThorn_) playTaskBurst(pointInLayer(zoomThorn_));
        countTreatment(thornDone_[openThorn_], 1.0f);
    }
    OVKSound::playEffect("ph3_twizzer.ogg");
    if (progress_) {
        // The target is an absolute scale, so a press during the previous 0.2 s fill simply
        // continues from the current width to the new one, for example towards 0.7 from somewhere
        // below 0.4.
        progress_->stopAllActions();
        progress_->runAction(engine::ScaleTo::create(0.2f, step.bar * sx(), sy()));
    }
    if (zoomThorn_) {
        zoomThorn_->stopAllActions();
        zoomThorn_->setPosition(grid(step.thorn.x, step.thorn.y));
    }
    if (zoomPlucker_) {
        zoomPlucker_->stopAllActions();
        zoomPlucker_->setPosition(grid(step.plucker.x, step.plucker.y));
    }
    ++tapCount_;
    if (tapCount_ <= 3) return;
    // Reached after the third press, when the positions above are set; the plucker's slide home
    // and the thorn's fall start from there.
    pluckerStep_ = Thorn::Pulled;
    if (zoomPlucker_)
        zoomPlucker_->runAction(engine::MoveTo::create(0.2f, homeOf(rules_.zoomPlucker)));
    if (zoomThorn_)
        zoomThorn_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f),
             engine::MoveTo::create(0.5f, {zoomThorn_->getPosition().x, -500 * sy()}),
             engine::Place::create(parked())}));
    park(pluckerHint_);
    // The thorn's fall takes 0.6 s (0.1 wait, 0.5 move), so it is over before the layer goes away.
    later(pluckerLayer_, 1, [this] { pluckerLayer_->setPosition(parked()); });
}

// --- Back to the main view and completion -----------------------------------------------

void Phase3::fun_BackViewOn(float) {
    // Allows the panel tools again. Without this call view_ would stay at Closing and nothing
    // could be picked.
    view_ = View::Main;
    showControls();
}

void Phase3::particle_ViewFinish_check(float) {
    // Runs after each treatment and passes once doneCount_ has reached 7; before that it does
    // nothing.
    if (doneCount_ == kTreatments) completePhase(false);
}
