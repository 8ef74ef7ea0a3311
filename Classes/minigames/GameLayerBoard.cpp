/*
 * Builds the end board once with its pieces in place and hides it by scale rather than visibility.
 * show() fills in the two numbers and starts the growth, while hit() maps each button through the
 * board's current transform, so the scale that hides the board also decides what can be touched.
 * Pictures or labels that fail to load stay null and are skipped.
 */
#include "minigames/GameLayerBoard.h"

#include <cstdio>

#include "engine/actions/ScaleTo.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "kit/OVKImage.h"

namespace {

constexpr const char* kFont = "Bubblegum";
constexpr float kFontSize = 35;
constexpr engine::Color3B kColour{94, 136, 0};
constexpr int kValueZ = 54;
constexpr float kButtonScale = 0.8f;

void showNumber(engine::Label* label, int value) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

}  // namespace

// A failed init() gives up the only reference; otherwise the board is autoreleased, so the caller
// must add it to a parent to keep it.
GameLayerBoard* GameLayerBoard::create() {
    auto* board = new GameLayerBoard();
    if (!board->init()) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool GameLayerBoard::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::instance().visibleSize();
    // s averages the two axes so the buttons keep their proportions: a 768 by 1280 window gives sx
    // = 1, sy = 1.25 and s = 1.125.
    const float sx = win.width / 768.0f, sy = win.height / 1024.0f, s = (sx + sy) / 2;
    const auto grid = [&](float x, float y) { return engine::Vec2(x * sx, y * sy); };

    setPosition(0, 0);
    setScale(0);

    box_ = OVKImage::imageAdd(this, "Level_Complete_BOX.png");
    if (box_) {
        box_->setPosition(grid(384, 512));
        box_->setScale(sx, sy);
    }
    home_ = OVKImage::imageAdd(this, "LFD_home.png");
    if (home_) {
        home_->setPosition(grid(250, 400));
        home_->setScale(kButtonScale * s);
    }
    replay_ = OVKImage::imageAdd(this, "level_complete_REPLAY.png");
    if (replay_) {
        replay_->setPosition(grid(500, 400));
        replay_->setScale(kButtonScale * s);
    }

    const auto addLabel = [&](const char* text, engine::Vec2 at, float scale, int z) {
        engine::Label* label = engine::Label::create(text, kFont, kFontSize);
        if (!label) return label;
        label->setPosition(at);
        label->setScale(scale);
        label->setColor(kColour);
        addChild(label, z);
        return label;
    };
    scoreCaption_ = addLabel("YOUR SCORE", grid(250, 620), sy, 0);
    bestCaption_ = addLabel("BEST SCORE", grid(500, 620), sy, 0);
    scoreValue_ = addLabel("00", grid(250, 530), s, kValueZ);
    bestValue_ = addLabel("00", grid(500, 530), s, kValueZ);
    return true;
}

void GameLayerBoard::show(int score, int best) {
    // Both numbers are written before the growth starts, so the "00" placeholders do not come into
    // view.
    showNumber(scoreValue_, score);
    showNumber(bestValue_, best);
    runAction(engine::ScaleTo::create(kGrow, 1));
}

bool GameLayerBoard::shows(const OVKImage* image, engine::Vec2 point) const {
    if (!image) return false;
    // Through the board's own transform: at scale 0 the box is empty and nothing is hit.
    const engine::Rect box = nodeToParentTransform().applyToRect(image->getBoundingBox());
    // The size is tested first because a box shrunk to a point could still match a touch exactly
    // on it if edges count as inside.
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

GameLayerBoard::Hit GameLayerBoard::hit(engine::Vec2 point) const {
    // Home is tried first, so it would win where the two boxes overlap.
    if (shows(home_, point)) return Hit::Home;
    if (shows(replay_, point)) return Hit::Replay;
    return Hit::None;
}
