/*
 * Runs an X-ray scene in three stages held in xrayState_, which the canPick tests read, so the
 * scan, the tap on the break and the plasters are accepted one after another. While the machine is
 * dragged, scanMove shifts the equipment together, repaints the film and cuts a hole where the
 * eraser now stands. When the probe meets the break marker the drag ends and the tap opens; that
 * tap opens the plasters and schedules the equipment's departure. Sprites must exist before
 * setUpTools, because the rules copy their pointers.
 */
#include "phases/Phase4.h"

#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

using engine::Vec2;

namespace {

constexpr Vec2 kThumbPlaces[Phase4::kPlasters] = {
    {120, 153}, {230, 153}, {380, 153}, {530, 153}, {670, 153}};
// Once painted, the film at 9 covers what lies at 4 to 8, so the eraser's black, the skeleton and
// the highlight show through its hole, while the machine and the plasters stay on top.
constexpr int kEraserZ = 7, kWindowZ = 4, kSkeletonZ = 8, kSkeletonScanZ = 7, kMarkerZ = 6,
              kFilmZ = 9, kMachineZ = 11, kHighlightZ = 8, kThumbZ = 11, kPlasterZ = 15;
constexpr uint8_t kDimOpacity = 100;
constexpr float kScanAboveY = 300;  // lower touches move the machine sideways only
constexpr float kGlide = 0.2f;
// GL_ZERO, GL_ONE_MINUS_SRC_ALPHA: where the eraser is opaque, what lies below goes dark
// (and, drawn alpha-only into the film, transparent).
constexpr engine::BlendFunc kEraserBlend{0, 0x303};

void glideAway(engine::Node* node, Vec2 parked) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(true);
    node->runAction(engine::MoveTo::create(kGlide, parked));
}

}  // namespace

// --- Build ------------------------------------------------------------------------------

bool Phase4::init() {
    if (!PhaseFrame::init()) return false;
    // The frame builds the hint hand after the tools: it is placed, pointing at the machine.
    if (hintHand_) {
        hintHand_->stopAllActions();
        hintHand_->setPosition(grid(687, 724));
        hintHand_->setVisible(true);
        hintHand_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(kGlide, {0, -30 * sy()}),
                                      engine::MoveBy::create(kGlide, {0, 30 * sy()})})));
    }
    return true;
}

// The pieces are made first, then the panel, then the rules. setUpTools copies window_,
// breakMarker_, thumbs_, moving_ and applied_ as pointers, so a sprite created or replaced after
// it would be unknown to the rules.
void Phase4::buildPhaseObjects() {
    eraser_ = addSprite("Xray_black-part.png", {616, kPark}, kEraserZ);
    if (eraser_) eraser_->setBlendFunc(kEraserBlend);

    window_ = addSprite("Xray_black-part.png", {590, 803}, kWindowZ);
    if (window_) window_->setAnchorPoint({0.5f, 0.25f});

    skeleton_ = addSprite("Skeleton_Broken.png", {383, 557}, kSkeletonZ);
    if (skeleton_) skeleton_->setVisible(false);

    breakMarker_ = addSprite("Move_stethoscop_Touch.png", {354, 333}, kMarkerZ);
    if (breakMarker_) {
        breakMarker_->setVisible(false);
        breakMarker_->setScale(u() * 0.5f);
    }

    if ((film_ = engine::RenderTexture::create(int(winSize_.width), int(winSize_.height)))) {
        film_->setPosition(grid(384, 512));
        film_->setAnchorPoint({0.5f, 0.5f});
        // drawTexture lowers the film's alpha but leaves its colour, so the colour has to be
        // multiplied by alpha when the film is drawn. A premultiplied blend would still add the
        // old picture inside the hole.
        if (engine::Sprite* sprite = film_->getSprite())
            sprite->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
        addChild(film_, kFilmZ);
    }

    machine_ = addSprite("Xray_x-ray-macine.png", {590, 830}, kMachineZ);
    if (machine_) machine_->setAnchorPoint({0.6f, 0.05f});

    probe_ = addSprite("Move_stethoscop_Touch.png", {592, 830}, kMachineZ);
    if (probe_) {
        probe_->setVisible(false);
        probe_->setScale(0.5f * sx(), 0.5f * sy());
    }

    highlight_ = addSprite("ph4_bone-1.png", {355, 309}, kHighlightZ);
    if (highlight_) highlight_->setVisible(false);

    fun_SetPanelButton();
    setUpTools();
    // The mended skeleton is shown from a touch handler: loaded now, not then.
    engine::TextureCache::instance().addImage("Skeleton_Fixed.png");
}

// Index i stands for file number i + 1, so i = 3 loads thumb_Plaster4.png and Move_Plaster4.png.
// The second name is kept in plasterFiles_ because plasterOn needs it again for the applied
// sprite.
void Phase4::fun_SetPanelButton() {
    char file[24];
    for (int i = 0; i < kPlasters; ++i) {
        std::snprintf(file, sizeof file, "thumb_Plaster%d.png", i + 1);
        if ((thumbs_[size_t(i)] = addSprite(file, kThumbPlaces[i], kThumbZ)))
            thumbs_[size_t(i)]->setOpacity(kDimOpacity);
        std::snprintf(plasterFiles_[size_t(i)], sizeof plasterFiles_[0], "Move_Plaster%d.png",
                      i + 1);
        moving_[size_t(i)] = addSprite(plasterFiles_[size_t(i)], {kPark, kPark}, kPlasterZ);
    }
    if ((applied_ = addSprite("Move_Plaster1.png", {357, 336}, kPlasterZ))) {
        applied_->setVisible(false);
        applied_->setScale(1.1f * sx(), sy());
    }
}

void Phase4::fun_StartSound(float) {
    OVKSound::playEffect("ph4_i am having lots of  pain in my legs.ogg");
}

// --- Tools ------------------------------------------------------------------------------

void Phase4::setUpTools() {
    Tools& t = rules_;
    // A touch on the window starts the scan; a lift leaves the machine held, without the buzz.
    t.scan = {
        .id = kXray,
        .grip = window_,
        .canPick = [this] { return xrayState_ == kScanning; },
        .onPick = [this] { startScan(); },
        .onMove = [this] { scanMove(); },
        .onRelease =
            [this] {
                showControls();
                xraySound_.stop();
            },
        .keepsHold = true,
    };
    t.mend = {
        .grip = breakMarker_,
        .canPick = [this] { return xrayState_ == kBoneFound; },
        .onPick = [this] { tapBreak(); },
    };
    for (int i = 0; i < kPlasters; ++i) {
        // The release lambda below captures this reference. It stays valid after the loop because
        // it names an element of the member rules_, not a local copy; the index is captured by
        // value, since i is gone by then.
        ToolRule& plaster = t.plasters[size_t(i)];
        plaster = {
            .id = kPlaster,
            .thumb = thumbs_[size_t(i)],
            .home = kThumbPlaces[i],
            .held = moving_[size_t(i)],
            .targets = {applied_},
            .canPick = [this] { return xrayState_ == kMended; },
            .onPick = [this, i] { pickPlaster(i); },
            .onReach = [this, i] { plasterOn(i); },
            .onRelease =
                [this, &plaster] {
                    showControls();
                    glideBackToPanel(plaster, kGlide);
                    parkHint();
                },
        };
    }
    useTools({&t.scan, &t.mend, &t.plasters[0], &t.plasters[1], &t.plasters[2], &t.plasters[3],
              &t.plasters[4]});
}

// --- Film -------------------------------------------------------------------------------

void Phase4::ClearTexture() {
    if (!film_) return;
    film_->beginWithClear(0, 0, 0, 1);
    // Drawn in array order, back to front, with the panel last. Anything left out that lies below
    // the film disappears from view while the film covers it.
    engine::Node* const layers[] = {background_,
                                    bed_,
                                    rig().part(RigPart::Hair2),
                                    rig().backLayer(),
                                    rig().part(RigPart::Body),
                                    rig().headLayer(),
                                    panel_};
    for (engine::Node* node : layers)
        if (node) film_->visitNode(node);
    film_->end();
}

// Must follow ClearTexture, since begin() keeps the picture already there. Each eraser pixel
// multiplies the film's alpha by one minus its own: an eraser alpha of 1 leaves 0, a full hole,
// and 0.25 leaves three quarters. Without the repaint in between, the holes of earlier moves would
// remain.
void Phase4::drawTexture() {
    if (!film_ || !eraser_) return;
    film_->begin();
    film_->setColorMask({false, false, false, true});
    film_->visitNode(eraser_);
    film_->end();
}

// --- Scan and mend ----------------------------------------------------------------------

void Phase4::startScan() {
    hideControls();
    OVKSound::playEffect("physical_Tap.ogg");
    expressions().char1_ConfusedExpression();
    sayOnce(saidXray_, "ph4_xray time.ogg");
    xraySound_.start("ph4_x ray.ogg");
    parkHint();
}

void Phase4::tapBreak() {
    for (OVKImage* thumb : thumbs_)
        if (thumb) thumb->setOpacity(255);
    showControls();
    OVKSound::playEffect("physical_Tap.ogg");
    // Opens the plaster rules at once, a second before fun_Xray_finish clears the equipment, and
    // closes the mend rule, so a second tap is not accepted.
    xrayState_ = kMended;
    if (breakMarker_) playTaskBurst(breakMarker_->getPosition());
    parkHint();
    if (skeleton_) skeleton_->imageChange("Skeleton_Fixed.png");
    if (highlight_) highlight_->setVisible(false);
    scheduleOnce(schedule_selector(Phase4::fun_Xray_finish), 1.0f);
}

void Phase4::pickPlaster(int i) {
    OVKSound::playEffect("physical_Tap.ogg");
    if (i == 1 || i == 2) hideControls();  // plasters 2 and 3 only
    chosen_ = i;
    takeFromPanel(rules_.plasters[size_t(i)]);
    if (hintHand_) {
        hintHand_->stopAllActions();
        hintHand_->setPosition(grid(415, 309));
        hintHand_->setVisible(true);
        hintHand_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(kGlide, {20 * sx(), 0}),
                                      engine::MoveBy::create(kGlide, {-20 * sx(), 0})})));
    }
}

// --- Moves ------------------------------------------------------------------------------

void Phase4::scanMove() {
    if (!machine_) return;
    machine_->setPositionX(touchPoint_.x);
    const float x = machine_->getPositionX();
    if (window_) window_->setPositionX(x + 1 * sx());
    if (eraser_) eraser_->setPositionX(x + 1 * sx());
    if (probe_) probe_->setPositionX(x + 2 * sx());
    // With sy() = 1, a touch at y = 250 changes only the x positions, while one at y = 500 puts
    // the machine, probe and eraser at 500 and the window at 473.
    if (touchPoint_.y > kScanAboveY * sy()) {
        machine_->setPositionY(touchPoint_.y);
        const float y = machine_->getPositionY();
        if (window_) window_->setPositionY(y - 27 * sy());
        if (probe_) probe_->setPositionY(y);
        if (eraser_) eraser_->setPositionY(y);
    }
    if (skeleton_) {
        skeleton_->setVisible(true);
        reorderChild(skeleton_, kSkeletonScanZ);  // after the eraser, so on its black
    }
    // The film is rebuilt on each move, after the eraser has its new place, so the hole follows
    // the finger and leaves no trail.
    ClearTexture();
    drawTexture();

    // Past this line the scan is over. The hold is given up explicitly, because the scan rule
    // keeps it even after a lift, and kBoneFound then closes the scan rule and opens the mend
    // rule.
    if (!meets(probe_, breakMarker_)) return;
    letGo();
    OVKSound::playEffect("ph4_x-ray catch broken bone.ogg");
    probe_->setVisible(false);
    breakMarker_->setVisible(false);
    if (hintHand_) {
        const Vec2 at = breakMarker_->getPosition() + Vec2(40 * sx(), -40 * sy());
        hintHand_->stopAllActions();
        hintHand_->setPosition(at);
        hintHand_->setVisible(true);
        hintHand_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(kGlide, at - Vec2(10 * sx(), 0)),
                                      engine::MoveTo::create(kGlide, at + Vec2(10 * sx(), 0))})));
    }
    if (highlight_) highlight_->setVisible(true);
    xrayState_ = kBoneFound;
}

void Phase4::plasterOn(int i) {
    showControls();
    // The five plasters share a single Once, so trying another one changes the picture without
    // counting the task again.
    countTask(plasterCounted_, false);
    playTaskBurst(applied_->getPosition());
    expressions().char1_HappyExpression();
    sayOnce(saidGently_, "ph4_gently.ogg");
    OVKSound::playEffect("ph4_plaster.ogg");
    applied_->imageChange(plasterFiles_[size_t(i)]);
    applied_->setVisible(true);
    const ToolRule& plaster = rules_.plasters[size_t(i)];
    park(plaster.held);
    // The thumb returns to the panel and the state stays kMended, so another plaster can replace
    // this one.
    if (plaster.thumb) {
        plaster.thumb->setPosition(homeOf(plaster));
        plaster.thumb->setVisible(true);
    }
    parkHint();
}

// --- The equipment leaves ---------------------------------------------------------------

void Phase4::fun_Xray_finish(float) {
    xraySound_.stop();
    OVKSound::playEffect("ph4_can you choose plaster for me.ogg");
    const Vec2 away = parked();
    park(skeleton_);
    // The film jumps away after 0.5 s, when the 0.2 s glides of the window, machine and eraser are
    // over. Until then it keeps its last picture, as nothing here repaints it.
    if (film_) {
        film_->stopAllActions();
        film_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::Place::create(away)}));
    }
    glideAway(window_, away);
    park(breakMarker_);
    if (machine_) {
        machine_->stopAllActions();
        machine_->runAction(engine::MoveTo::create(kGlide, away));
    }
    glideAway(eraser_, away);
    park(probe_);
    park(highlight_);
}
