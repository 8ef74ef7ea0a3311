#include "examples/TapTheBubble.h"

#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

namespace {

// Where the bubble may sit (design units): inside the sky, below the top panel.
constexpr float kLeft = 100, kRight = 668, kBottom = 160, kTop = 780;

}  // namespace

void TapTheBubble::buildBackground() {
    if (OVKImage* sky = OVKImage::imageAdd(this, "Fishing_Bg.png")) {
        sky->setPosition(grid(384, 512));
        sky->setScale(gridScaleX(), gridScaleY());
    }
}

bool TapTheBubble::buildGame() {
    // Made once here, so a tap in play neither loads a file nor makes a node.
    bubble_ = OVKImage::imageAdd("Gold_buble.png");
    if (bubble_) {
        bubble_->setScale(2 * gridScale());
        bubble_->setVisible(false);
        addChild(bubble_, kBubbleZ);
    }
    OVKSound::preloadEffect(kPopSound);
    return true;
}

void TapTheBubble::onStartGame() {
    playing_ = true;
    moveBubble();
    startTimer();
}

void TapTheBubble::onTimeUp() {
    playing_ = false;
    if (bubble_) bubble_->setVisible(false);
    endGame();
}

void TapTheBubble::touchesBegan(const engine::TouchSet& touches) {
    MiniGameScreen::touchesBegan(touches);  // the touch point; the board's taps when over
    if (touches.empty() || !playing_ || frame_.isGameOver() || !bubble_) return;
    if (!bubble_->getBoundingBox().containsPoint(touchPoint)) return;
    OVKSound::playEffect(kPopSound);
    frame_.addScore(1);
    moveBubble();
}

void TapTheBubble::moveBubble() {
    if (!bubble_) return;
    const float x = kLeft + float(engine::arc4random() % uint32_t(kRight - kLeft));
    const float y = kBottom + float(engine::arc4random() % uint32_t(kTop - kBottom));
    bubble_->setPosition(grid(x, y));
    bubble_->setVisible(true);
}
