/*
 * Runs a sorting game in which the player swipes the active object of a six-slot column towards
 * the half of the screen where its box stands. Starting the game builds the nodes with boxes and
 * cross parked far outside the screen; a scheduled call then picks one of the pair cases, sets the
 * kinds and shows two boxes, with a third and fourth following on timers. A right swipe runs the
 * box's drop action, and a delayed step scores, moves the column down one slot and gives the
 * sorted object a new kind. A wrong swipe shows a cross that fades. Kinds count from 1 and are
 * kept in the objects' tags, so table lookups subtract 1.
 */
#include "minigames/SortTheTool.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Random.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

namespace {

constexpr const char* kObjectPictures[SortTheTool::kKindCount] = {
    "AppleGreen-sheet-ipad.png", "Banana-sheet-ipad.png", "BarChocolate-sheet-ipad.png",
    "Bread-sheet-ipad.png"};
constexpr const char* kBoxPictures[SortTheTool::kKindCount] = {"box1.png", "box2.png", "box3.png",
                                                               "box4.png"};
constexpr int kBoxZ[SortTheTool::kKindCount] = {2, 1, 2, 2};

// Slot 0 is the top of the column and each next slot is 200 lower; objects enter at slot 0 and
// travel down.
constexpr engine::Vec2 kSlots[SortTheTool::kObjectCount] = {{381, 1250}, {381, 1050}, {381, 850},
                                                            {381, 650},  {381, 450},  {381, 250}};
enum BoxSlot { kL1, kR1, kL2, kR2 };
constexpr engine::Vec2 kBoxSlots[4] = {{164, 260}, {604, 260}, {164, 500}, {604, 500}};
constexpr engine::Vec2 kParked{1000000, 1000000};

// Where an object lands in box k, by the half of the screen the box stands in.
struct DropOffset {
    engine::Vec2 left, right;
};
// Indexed by kind − 1 and scaled with the grid when used. Kind 1 in L1 (164, 260) lands at (154,
// 220) before scaling; in R1 (604, 260) it lands at (604, 220).
constexpr DropOffset kDrops[SortTheTool::kKindCount] = {
    {{-10, -40}, {0, -40}}, {{0, -20}, {20, -20}}, {{0, -20}, {0, -40}}, {{0, -20}, {10, -20}}};

// The column's starting kinds (slot 0 … 5), the box kinds in L1, R1, L2, R2 order, and the
// kind order new objects draw from (the first `boxes shown` entries).
struct PairCase {
    int start[SortTheTool::kObjectCount];
    int boxes[4];
    int order[SortTheTool::kKindCount];
};
// In each row the first two, three and four entries of boxes and order hold the same kinds, and
// start uses the first two alone. Keep this when editing, or objects appear whose box is not on
// screen yet. Row 6 shows it: boxes 2, 3 and order 3, 2, with a start column of 3s and 2s.
constexpr PairCase kCases[SortTheTool::kCaseCount] = {
    {{1, 2, 2, 1, 2, 1}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    {{3, 2, 2, 3, 2, 3}, {2, 3, 1, 4}, {2, 3, 1, 4}},
    {{1, 4, 4, 1, 4, 1}, {1, 4, 2, 3}, {1, 4, 2, 3}},
    {{2, 4, 4, 2, 4, 2}, {2, 4, 1, 3}, {2, 4, 1, 3}},
    {{1, 4, 4, 1, 4, 1}, {4, 1, 3, 2}, {4, 1, 3, 2}},
    {{3, 2, 2, 3, 2, 3}, {2, 3, 4, 1}, {3, 2, 4, 1}},
};

// Objects draw above the boxes (z 1 and 2) and the panel, and the cross above the objects.
constexpr int kObjectZ = 3;
constexpr int kCrossZ = 7;
constexpr int kPanelZ = 2;
constexpr engine::Vec2 kPanelAt{380.055725f, 252.433945f};
constexpr float kPanelPulse = 0.5f, kPanelSwell = 1.05f;

constexpr float kSwipeThreshold = 0.1f;
constexpr float kDropTime = 0.3f;
// Longer than kDropTime, so the object has shrunk to nothing before moveSprite puts it back at the
// top.
constexpr float kSortDelay = 0.35f;
constexpr float kSlotMoveTime = 0.1f;
constexpr float kCrossDelay = 0.2f, kCrossFade = 0.2f;
constexpr float kThirdBoxDelay = 10.0f, kFourthBoxDelay = 5.0f, kTimeOutDelay = 60.0f;

constexpr const char* kMoveSound = "swipe object.ogg";
constexpr const char* kWrongSound = "swipe wrong.ogg";
constexpr const char* kSortSound = "perfect box.ogg";

}  // namespace

bool SortTheTool::buildGame() {
    // Read now so that play finds every picture in memory; held so no cache purge drops them.
    for (int k = 0; k < kKindCount; ++k)
        kindTextures_[k] = engine::TextureCache::instance().addImage(kObjectPictures[k]);
    for (const char* sound : {kMoveSound, kWrongSound, kSortSound, "level complete.ogg"})
        OVKSound::preloadEffect(sound);
    return true;
}

void SortTheTool::onStartGame() {
    // Must come before buildObjects, which takes both the start positions and the move targets
    // from slots_.
    for (int i = 0; i < kObjectCount; ++i) slots_[i] = grid(kSlots[i].x, kSlots[i].y);
    buildBoxes();
    buildObjects();

    const float sx = gridScaleX(), sy = gridScaleY();
    cross_ = OVKImage::imageAdd("x.png");
    if (cross_) {
        cross_->setScale(sx, sy);
        cross_->setPosition(grid(kParked.x, kParked.y));
        addChild(cross_, kCrossZ);
    }
    crossFade_ = engine::FadeOut::create(kCrossFade);

    active_ = kActiveSlot;
    touching_ = false;
    entryPanel_ = OVKImage::imageAdd("TOOLS_ENTER_PANEL.png");
    if (entryPanel_) {
        entryPanel_->setPosition(grid(kPanelAt.x, kPanelAt.y));
        entryPanel_->setScale(sx, sy);
        addChild(entryPanel_, kPanelZ);
        // ScaleTo takes an absolute scale, so both ends of the pulse include the grid scale; one
        // cycle lasts a second.
        entryPanel_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(kPanelPulse, kPanelSwell * sx, kPanelSwell * sy),
             engine::ScaleTo::create(kPanelPulse, sx, sy)})));
    }
    scheduleOnce(schedule_selector(SortTheTool::randomBox), 0);
    startTimer();
}

void SortTheTool::buildBoxes() {
    for (int k = 0; k < kKindCount; ++k) {
        OVKImage* box = OVKImage::imageAdd(kBoxPictures[k]);
        boxes_[k] = box;
        if (!box) continue;
        box->setScale(gridScaleX(), gridScaleY());
        box->setPosition(grid(kParked.x, kParked.y));
        addChild(box, kBoxZ[k]);
    }
}

void SortTheTool::buildObjects() {
    for (int i = 0; i < kObjectCount; ++i) {
        // Kind 1 until `randomBox` gives the case's kinds.
        OVKImage* object = OVKImage::imageAdd(kObjectPictures[0]);
        objects_[i] = object;
        if (!object) continue;
        object->setTag(1);
        object->setScale(gridScaleX(), gridScaleY());
        object->setPosition(slots_[i]);
        addChild(object, kObjectZ);
    }
    // Slot 0 gets no move, because a sorted object is placed there directly instead of sliding in.
    for (int slot = 1; slot < kObjectCount; ++slot)
        slotMoves_[slot] = engine::MoveTo::create(kSlotMoveTime, slots_[slot]);
}

// The tag and picture change together, since the swipe check and the drop lookup read the kind
// back from the tag. The kind must lie in 1 to kKindCount.
void SortTheTool::setKind(OVKImage* object, int kind) {
    if (!object) return;
    object->setTag(kind);
    object->imageChange(kObjectPictures[kind - 1]);
}

// Shows the box and prepares the action that drops objects into it. Until this has run for a kind,
// its entry in drops_ is empty and sort ignores objects of that kind.
void SortTheTool::placeBox(int kind, engine::Vec2 at) {
    OVKImage* box = boxes_[kind - 1];
    if (!box) return;
    box->setPosition(at);
    const DropOffset& drop = kDrops[kind - 1];
    const engine::Vec2 offset = at.x < winSize().width / 2 ? drop.left : drop.right;
    const engine::Vec2 target(at.x + offset.x * gridScaleX(), at.y + offset.y * gridScaleY());
    drops_[kind - 1] = engine::Spawn::create(
        {engine::MoveTo::create(kDropTime, target), engine::ScaleTo::create(kDropTime, 0)});
}

void SortTheTool::randomBox(float) {
    // Gives 1 to kCaseCount, hence the − 1 at each lookup in kCases.
    pairCase_ = int(engine::arc4random() % kCaseCount) + 1;
    const PairCase& c = kCases[pairCase_ - 1];
    for (int i = 0; i < kObjectCount; ++i) setKind(objects_[i], c.start[i]);
    placeBox(c.boxes[kL1], grid(kBoxSlots[kL1].x, kBoxSlots[kL1].y));
    placeBox(c.boxes[kR1], grid(kBoxSlots[kR1].x, kBoxSlots[kR1].y));
    boxesShown_ = 2;
    scheduleOnce(schedule_selector(SortTheTool::addBox3), kThirdBoxDelay);
    scheduleOnce(schedule_selector(SortTheTool::timeOut), kTimeOutDelay);
}

void SortTheTool::addBox3(float) {
    const PairCase& c = kCases[pairCase_ - 1];
    placeBox(c.boxes[kL2], grid(kBoxSlots[kL2].x, kBoxSlots[kL2].y));
    // Widens the draw in changeImage to the third kind of the case; addBox4 does the same for the
    // fourth, 15 seconds after randomBox.
    boxesShown_ = 3;
    scheduleOnce(schedule_selector(SortTheTool::addBox4), kFourthBoxDelay);
}

void SortTheTool::addBox4(float) {
    const PairCase& c = kCases[pairCase_ - 1];
    placeBox(c.boxes[kR2], grid(kBoxSlots[kR2].x, kBoxSlots[kR2].y));
    boxesShown_ = 4;
}

void SortTheTool::timeOut(float) {}

void SortTheTool::touchesBegan(const engine::TouchSet& touches) {
    MiniGameScreen::touchesBegan(touches);
    if (touches.empty() || frame_.isGameOver()) return;
    // A swipe can start on the active object alone; touches on the rest of the column are ignored.
    OVKImage* object = objects_[active_];
    if (object && object->getBoundingBox().containsPoint(touchPoint)) {
        touchStart_ = touchPoint;
        touching_ = true;
    }
}

void SortTheTool::touchesMoved(const engine::TouchSet& touches) {
    MiniGameScreen::touchesMoved(touches);
    // A finger still down when time runs out must not score past the board.
    if (touches.empty() || frame_.isGameOver() || !touching_) return;
    OVKImage* object = objects_[active_];
    if (!object || !object->getBoundingBox().containsPoint(touchPoint)) return;
    OVKSound::playEffect(kMoveSound);
    const int kind = object->getTag();
    const OVKImage* box = kind >= 1 && kind <= kKindCount ? boxes_[kind - 1] : nullptr;
    if (!box) return;
    const float dx = touchPoint.x - touchStart_.x;
    const bool boxOnLeft = box->getPositionX() < winSize().width / 2;
    // Positive means towards the box, whichever side it is on. With the box on the left and a
    // start at x 381, moving to 380 gives 1 and sorts, while 382 gives −1 and shows the cross.
    const float towards = boxOnLeft ? -dx : dx;
    if (towards > kSwipeThreshold)
        sort();
    else if (towards < -kSwipeThreshold)
        showCross();
}

void SortTheTool::touchesEnded(const engine::TouchSet& touches) {
    MiniGameScreen::touchesEnded(touches);
    touching_ = false;
}

void SortTheTool::sort() {
    OVKImage* object = objects_[active_];
    engine::Action* drop = drops_[object->getTag() - 1].get();
    // Its box not shown yet: only the column's first-frame stand-ins can be of such a kind.
    if (!drop) return;
    // One action per kind is reused for each object sorted, so it is stopped before it starts on
    // the next one.
    stopAction(drop);
    object->runAction(drop);
    scheduleOnce(schedule_selector(SortTheTool::moveSprite), kSortDelay);
    // Ends this swipe, so further moves of the same finger cannot sort again. A wrong swipe leaves
    // the flag set, and the finger can still turn back and sort.
    touching_ = false;
}

void SortTheTool::showCross() {
    if (!cross_) return;
    if (OVKImage* object = objects_[active_]) cross_->setPosition(object->getPosition());
    // A cross faded out before stays at opacity 0; each wrong swipe shows it afresh.
    stopAction(crossFade_.get());
    cross_->setOpacity(255);
    scheduleOnce(schedule_selector(SortTheTool::fadeOut), kCrossDelay);
}

void SortTheTool::fadeOut(float) {
    OVKSound::playEffect(kWrongSound);
    if (!cross_) return;
    stopAction(crossFade_.get());
    cross_->runAction(crossFade_.get());
}

void SortTheTool::moveSprite(float) {
    OVKSound::playEffect(kSortSound);
    frame_.addScore(1);
    if (OVKImage* sorted = objects_[active_]) {
        // Undoes the shrink to 0 from the drop, without which the reused object would stay
        // invisible.
        sorted->setScale(gridScale());
        sorted->setPosition(slots_[0]);
    }
    // Each object above the active slot slides down by one, the object in slot 0 going to slot 1
    // and leaving the top free for the sorted one.
    for (int slot = kActiveSlot - 1; slot >= 0; --slot) {
        OVKImage* object = objects_[objectInSlot(slot)];
        engine::Action* move = slotMoves_[slot + 1].get();
        if (!object || !move) continue;
        stopAction(move);
        object->runAction(move);
    }
    // The sorted object is the one now at the top; the one above it becomes active.
    changeImage();
    // Comes after changeImage, which still needs the sorted object's index. The index steps down
    // and wraps, so 5 becomes 4 and 0 becomes the last object.
    active_ = active_ == 0 ? kObjectCount - 1 : active_ - 1;
}

void SortTheTool::changeImage() {
    const PairCase& c = kCases[pairCase_ - 1];
    // Draws from the kinds whose boxes are shown: with two boxes in row 6 the result is 3 or 2.
    // boxesShown_ is at least 2 here, because a sort needs a drop that randomBox has prepared.
    const int kind = c.order[engine::arc4random() % uint32_t(boxesShown_)];
    setKind(objects_[active_], kind);
}

void SortTheTool::onTimeUp() {
    stopAllActions();
    endGame();
}
