/*
 * Runs an odd-one-out round on a fixed pool of holders that are moved into place for a new grid,
 * not rebuilt. A deal goes through New_Game, Generate_Random_Character and the drop; a tap goes
 * through touchesBegan and answer, then Create_New_Game after a delay. Two values gate the taps:
 * gridSize_ is 0 from an answer until the next deal, and tapsOpen_ stays false until Start_Touch.
 * Cells count from 1 so that oddCell_ can use 0 for none, while the holder and face arrays count
 * from 0.
 */
#include "minigames/OddBooOut.h"

#include <cstdio>

#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

namespace {

constexpr const char* kFaceFormat = "Spl_One_Char_%d.png";
constexpr const char* kJellySound = "Jelly.ogg";
constexpr float kWobbleDegrees = 8;
constexpr float kWobbleScale = 0.9f;
constexpr float kWobbleHalf = 0.3f;
constexpr float kMarkGrowTime = 0.5f;

// Grid points in design units, top row first.
struct GridLayout {
    int size;
    float columns[5];
    float rows[5];
};
// Looked up by size, so a size that sizeForWins returns needs an entry here. The largest grid
// fills 25 of the 36 holders; the others stay parked.
constexpr GridLayout kLayouts[] = {
    {2, {304, 435}, {490, 360}},
    {4, {159.5f, 305.17f, 453.97f, 603.64f}, {685, 555, 425, 295}},
    {5, {87, 238, 388, 538, 688}, {735, 605, 475, 345, 215}},
};

const GridLayout* layoutFor(int size) {
    for (const GridLayout& layout : kLayouts)
        if (layout.size == size) return &layout;
    return nullptr;
}

}  // namespace

int OddBooOut::sizeForWins(int wins) {
    // The count already includes the answer just given: the fifth correct answer makes it 5 and
    // brings the first 4 × 4 grid.
    if (wins < 5) return 2;
    if (wins < 9) return 4;
    return 5;
}

void OddBooOut::buildBackground() {
    background_ = OVKImage::imageAdd(this, "Special_One_Bg.png");
    if (background_) {
        background_->setPosition(grid(384, 512));
        background_->setScale(gridScaleX(), gridScaleY());
    }
}

bool OddBooOut::buildGame() {
    tapsOpen_ = true;
    const float sx = gridScaleX(), sy = gridScaleY(), s = gridScale();
    const float H = winSize().height;

    for (int n = 0; n < kFaces; ++n) {
        std::snprintf(faceName_[n], sizeof faceName_[n], kFaceFormat, n + 1);
        faceTexture_[n] = engine::TextureCache::instance().addImage(faceName_[n]);
    }

    for (int i = 0; i < kHolders; ++i) {
        OVKImage* holder = OVKImage::imageAdd("JELLY_POINT.png");
        holders_[i] = holder;
        if (!holder) continue;
        holder->setPosition(grid(kParked.x, kParked.y));
        holder->setScale(sx, sy);
        addChild(holder, kHolderZ);
        // The face is a child of its holder, so it drops and wobbles with it. The first picture
        // only fills the place until a deal calls setFace.
        if (OVKImage* face = OVKImage::imageAdd(faceName_[0])) {
            const engine::Size size = holder->getContentSize();
            face->setPosition(size.width / 2, size.height / 2);
            holder->addChild(face, kFaceZ);
            faces_[i] = face;
        }
        // Each holder has its own drop and wobble because the holders run them at the same moment.
        drop_[i] = engine::MoveBy::create(kDropTime, {0, -H});
        wobble_[i] = engine::Spawn::create(
            {engine::Sequence::create({engine::RotateTo::create(kWobbleHalf, kWobbleDegrees),
                                       engine::RotateTo::create(kWobbleHalf, 0)}),
             engine::Sequence::create({engine::ScaleTo::create(kWobbleHalf, kWobbleScale * s),
                                       engine::ScaleTo::create(kWobbleHalf, s)})});
    }

    // One mark of each kind is enough: the next answer comes 1.1 s after one grew for 0.5 s.
    rightMark_ = buildMark("Right_Oddman.png", rightGrow_);
    wrongMark_ = buildMark("Wrong_Odd_Man.png", wrongGrow_);
    OVKSound::preloadEffect(kJellySound);
    return true;
}

OVKImage* OddBooOut::buildMark(const char* file, engine::RefPtr<engine::Action>& grow) {
    OVKImage* mark = OVKImage::imageAdd(file);
    if (!mark) return nullptr;
    const engine::Vec2 away = grid(kParked.x, kParked.y);
    mark->setPosition(away);
    mark->setScale(0);
    addChild(mark, kFeedbackZ);
    // The mark disappears by being placed far away, still at full scale, which is why showMark
    // sets the scale back to 0 before the next run.
    grow = engine::Sequence::create(
        {engine::ScaleTo::create(kMarkGrowTime, gridScale()), engine::Place::create(away)});
    return mark;
}

void OddBooOut::onStartGame() {
    New_Game(2);
    startTimer();
}

void OddBooOut::New_Game(int size) {
    const GridLayout* layout = layoutFor(size);
    // A size without a layout leaves the present grid and gridSize_ as they are.
    if (!layout) return;
    gridSize_ = size;
    const engine::Vec2 parked = grid(kParked.x, kParked.y);
    // Stopping comes first so that the stored drop can be started afresh below and no old motion
    // moves a holder after it is placed.
    for (OVKImage* holder : holders_) {
        if (!holder) continue;
        holder->stopAllActions();
        holder->setPosition(parked);
    }
    // Cells run row by row: in a 4 × 4 grid, row 1 and column 2 give index 1 · 4 + 2 = 6, which is
    // cell 7.
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            if (OVKImage* holder = holders_[row * size + column])
                holder->setPosition(grid(layout->columns[column], layout->rows[row]));

    Generate_Random_Character(size * size);

    const float H = winSize().height;
    // Raising a holder by one window height and moving it down by the same amount lands it on its
    // grid point. Parked holders make the same move far out of view.
    for (int i = 0; i < kHolders; ++i) {
        if (!holders_[i]) continue;
        holders_[i]->setPositionY(holders_[i]->getPositionY() + H);
        holders_[i]->runAction(drop_[i].get());
    }
}

void OddBooOut::Generate_Random_Character(int count) {
    // The lower bound also keeps the modulo below from dividing by zero.
    if (count < 1 || count > kHolders) return;
    const int k = int(engine::arc4random() % uint32_t(count));
    oddCell_ = k + 1;
    int common = 0, odd = 0;
    // The low three bits plus 1 give faces 1 to 8, and both are drawn again until they differ.
    // With count 4, a draw of 6 makes k 2, so the odd cell is 3.
    do {
        common = int(engine::arc4random() & 7) + 1;
        odd = int(engine::arc4random() & 7) + 1;
    } while (common == odd);
    for (int cell = 1; cell <= count; ++cell) setFace(cell, common);
    setFace(k + 1, odd);
}

void OddBooOut::setFace(int cell, int number) {
    OVKImage* face = faces_[cell - 1];
    engine::Texture2D* texture = faceTexture_[number - 1].get();
    // A missing face picture leaves the face as it was, as a missing file does elsewhere.
    if (!face || !texture) return;
    face->setTexture(texture);
    face->setImageName(faceName_[number - 1]);
}

void OddBooOut::Create_New_Game(float) {
    // The delay equals the drop time, so taps reopen about when the new holders have landed.
    scheduleOnce(schedule_selector(OddBooOut::Start_Touch), kReopenDelay);
    New_Game(sizeForWins(wins_));
}

void OddBooOut::Start_Touch(float) {
    tapsOpen_ = true;
}

void OddBooOut::touchesBegan(const engine::TouchSet& touches) {
    rememberLayerTouch(touches);
    if (frame_.isGameOver()) {
        frame_.boardTouch(touchPoint);
        return;
    }
    if (gridSize_ == 0 || !tapsOpen_) return;
    // The odd holder is tested first, so a tap where two boxes overlap counts as right. A tap that
    // misses every box is no answer and leaves the grid open.
    const OVKImage* odd = oddCell_ > 0 ? holders_[oddCell_ - 1] : nullptr;
    if (odd && odd->getBoundingBox().containsPoint(touchPoint)) {
        answer(true, oddCell_);
        return;
    }
    for (int i = 0; i < kHolders; ++i) {
        if (holders_[i] && holders_[i]->getBoundingBox().containsPoint(touchPoint)) {
            answer(false, i + 1);
            return;
        }
    }
}

void OddBooOut::answer(bool correct, int tapped) {
    OVKSound::playEffect(kJellySound);
    tapsOpen_ = false;
    if (correct) {
        frame_.addScore(1);
        showMark(rightMark_, tapped, rightGrow_.get());
    } else {
        for (int i = 0; i < kHolders; ++i) {
            if (!holders_[i]) continue;
            holders_[i]->stopAllActions();
            holders_[i]->runAction(wobble_[i].get());
        }
        showMark(wrongMark_, tapped, wrongGrow_.get());
    }
    // If the countdown ends during this delay, endGame unschedules the layer's selectors and the
    // next deal does not come.
    scheduleOnce(schedule_selector(OddBooOut::Create_New_Game), kAnswerDelay);
    gridSize_ = 0;
    oddCell_ = 0;
    if (correct) ++wins_;
}

void OddBooOut::showMark(OVKImage* mark, int cell, engine::Action* grow) {
    const OVKImage* holder = holders_[cell - 1];
    if (!mark || !holder) return;
    mark->stopAllActions();
    mark->setPosition(holder->getPosition());
    mark->setScale(0);
    mark->runAction(grow);
}
