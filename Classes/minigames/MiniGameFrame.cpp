/*
 * Builds and runs the parts around a mini game: tutorial, play and home buttons, timer, score and
 * the closing scoreboard. attach supplies the layer and the traits, and the traits decide which
 * parts exist and where they stand. Positions are given on a 768 by 1024 design grid and scaled to
 * the visible screen. A part that is switched off or fails to load stays null, and later calls
 * skip it. The scoreboard is created at scale 0, grown when the game ends, and then takes touches
 * that present another scene.
 */
#include "minigames/MiniGameFrame.h"

#include <cstdio>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/storage/Settings.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "shell/OVKNavigation.h"

namespace {

constexpr const char* kArial = "Arial";
constexpr const char* kBoardFont = "Bubblegum";
constexpr float kBoardFontSize = 35;
constexpr engine::Color3B kBoardColour{94, 136, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr int kBoardZ = 50;
constexpr int kBoardValueZ = 54;
constexpr float kBoardGrow = 0.3f;
constexpr float kTimerPulse = 0.3f;

// The prompt's pulse: to s, then to 1.2·s.
constexpr float kPromptRest = 0.5f, kPromptSwell = 0.3f, kPromptPeak = 1.2f;

// A board node still at scale 0 has an empty box; a point on it must not count.
bool hitsShown(const engine::Node* node, engine::Vec2 point) {
    if (!node) return false;
    const engine::Rect box = node->getBoundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

}  // namespace

// Must come before the build calls, which use layer_ and traits_ without a check. The traits are
// kept by address, so they have to outlive the frame.
void MiniGameFrame::attach(engine::Layer* layer, const MiniGameTraits& traits, ScreenId game,
                           engine::Ref* target, engine::SEL_MenuHandler playAction,
                           engine::SEL_MenuHandler homeAction) {
    layer_ = layer;
    traits_ = &traits;
    game_ = game;
    target_ = target;
    playAction_ = playAction;
    homeAction_ = homeAction;
}

// Screen units per design unit: a visible width of 1536 gives 2. Width and height scale
// separately, so pictures stretch on screens that are not 3:4.
float MiniGameFrame::sx() {
    return engine::Director::instance().visibleSize().width / 768.0f;
}

float MiniGameFrame::sy() {
    return engine::Director::instance().visibleSize().height / 1024.0f;
}

engine::Vec2 MiniGameFrame::grid(engine::Vec2 design) {
    return {design.x * sx(), design.y * sy()};
}

// Takes design coordinates, whereas addLabel takes a point already scaled, so addLabel's callers
// go through grid first.
OVKImage* MiniGameFrame::addImage(const char* file, engine::Vec2 design, int z) {
    OVKImage* image = OVKImage::imageAdd(file);
    if (!image) return nullptr;
    image->setPosition(grid(design));
    image->setScale(sx(), sy());
    layer_->addChild(image, z);
    return image;
}

engine::Label* MiniGameFrame::addLabel(const char* text, const char* font, float size,
                                       engine::Vec2 at, int z) {
    engine::Label* label = engine::Label::create(text, font, size);
    if (!label) return nullptr;
    label->setPosition(at);
    label->setScale(sx(), sy());
    layer_->addChild(label, z);
    return label;
}

// The buffer holds any 32-bit int, which needs at most 11 characters and the terminator.
void MiniGameFrame::showNumber(engine::Label* label, int value) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

// The tutorial picture is also the switch for the play button and the help labels: without it none
// of the three is built.
void MiniGameFrame::buildTutorial() {
    if (!traits_->tutorialPicture) return;
    tutorialItem_ = OVKButtonImage::imageAdd(traits_->tutorialPicture, traits_->tutorialPicture);
    if (!tutorialItem_) return;
    tutorialItem_->setScale(sx(), sy());
    // Not positioned: a menu's origin is the window centre.
    tutorialMenu_ = OVKButton::btnAdd(tutorialItem_, layer_);
    if (tutorialMenu_) layer_->reorderChild(tutorialMenu_, traits_->tutorialZ);
}

void MiniGameFrame::buildTopPanel() {
    if (traits_->hasPanel)
        topPanel_ = addImage("WISDOM_Button_Panel.png", {384, 920}, traits_->panelZ);
}

void MiniGameFrame::buildPlayButton() {
    if (!traits_->tutorialPicture) return;
    playItem_ =
        OVKButtonImage::imageAdd("Play_Button_Bg.png", "Play_Button_Bg.png", target_, playAction_);
    if (!playItem_) return;
    playItem_->setScale(sx(), sy());
    const engine::Vec2 at = grid(traits_->playAt);
    playMenu_ = OVKButton::btnAdd(playItem_, layer_, at.x, at.y);
    if (playMenu_) layer_->reorderChild(playMenu_, traits_->playZ);

    playLabel_ = engine::Label::create("Play", kArial, traits_->playLabelSize);
    if (!playLabel_) return;
    const engine::Size size = playItem_->getContentSize();
    // The label is a child of the button, so this is the middle of the button in its own
    // coordinates, not a point on the layer.
    playLabel_->setPosition(size.width / 2, size.height / 2);
    playLabel_->setScale(sx(), sy());
    playLabel_->setColor(traits_->playLabelColor);
    playItem_->addChild(playLabel_);
}

void MiniGameFrame::buildHelpLabels() {
    if (!traits_->tutorialPicture) return;
    for (int i = 0; i < 2; ++i) {
        const MiniGameTraits::HelpLabel& line = traits_->helpLabels[i];
        if (!line.text) continue;
        engine::Label* label = addLabel(line.text, kArial, line.fontSize, grid(line.at), line.z);
        helpLabels_[i] = label;
        if (!label) continue;
        label->setColor(line.color);
        // One round takes 0.5 + 0.3 = 0.8 s and repeats without end; hiding the label is what
        // takes the pulse off the screen.
        if (line.pulses) {
            label->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(kPromptRest, s()),
                 engine::ScaleTo::create(kPromptSwell, kPromptPeak * s())})));
        }
    }
}

void MiniGameFrame::buildTimer() {
    if (!traits_->hasTimer) return;
    const int z = traits_->timerZ;
    timerBackground_ = addImage("Timer_bg.png", {150, 940}, z);
    zeroLabel_ = addLabel("0:", kArial, 55, grid({160, 940}), z);
    secondsLabel_ = addLabel("60", kArial, 55, grid({210, 940}), z);
    // The seconds label starts with a literal 60, so that text and kSeconds have to be changed
    // together.
    remaining_ = kSeconds;
    pulsing_ = false;
}

void MiniGameFrame::buildScore() {
    if (!traits_->hasScore) return;
    scoreBackground_ = addImage("score_bg.png", {600, 980}, 5);
    scoreCaption_ = addLabel("Score", kArial, 40, grid({600, 980}) + engine::Vec2(0, 8 * sy()), 5);
    if (scoreCaption_) scoreCaption_->setColor({0, 0, 0});
    scoreLabel_ = addLabel("0", kArial, traits_->scoreLabelSize, grid(traits_->scoreLabelAt), 5);
    score_ = 0;
}

void MiniGameFrame::buildHomeButton() {
    homeItem_ = OVKButtonImage::imageAdd("LFD_pre.png", "LFD_pre.png", target_, homeAction_);
    if (!homeItem_) return;
    homeItem_->setScale(s());
    const engine::Vec2 at = grid(traits_->homeAt);
    homeMenu_ = OVKButton::btnAdd(homeItem_, layer_, at.x, at.y);
    if (!homeMenu_) return;
    layer_->reorderChild(homeMenu_, traits_->homeZ);
    // Whatever state is chosen here lasts until startGame, which turns the menu's touches on and
    // shows it.
    switch (traits_->homeStart) {
        case MiniGameTraits::HomeStart::TouchesOff:
            homeMenu_->applyTouchEnabled(false);
            break;
        case MiniGameTraits::HomeStart::TouchesOffHidden:
            homeMenu_->applyTouchEnabled(false);
            homeMenu_->setVisible(false);
            break;
        case MiniGameTraits::HomeStart::HiddenOnly:
            homeMenu_->setVisible(false);
            break;
        case MiniGameTraits::HomeStart::Active:
            break;
    }
}

// At scale 0 the nodes can be neither seen nor hit until showScoreboard grows them. shiftX is
// added after grid, so it is in layer units and not in design units.
void MiniGameFrame::createScoreboard(float shiftX) {
    struct Picture {
        BoardNode node;
        const char* file;
        engine::Vec2 at;
    };
    static constexpr Picture kPictures[] = {
        {kBoardBox, "Level_Complete_BOX.png", {384, 512}},
        {kBoardHome, "LFD_home.png", {250, 400}},
        {kBoardReplay, "level_complete_REPLAY.png", {500, 400}},
    };
    struct Text {
        BoardNode node;
        const char* text;
        engine::Vec2 at;
        int z;
    };
    static constexpr Text kTexts[] = {
        {kBoardScoreCaption, "YOUR SCORE", {250, 620}, kBoardZ},
        {kBoardBestCaption, "BEST SCORE", {500, 620}, kBoardZ},
        {kBoardScoreValue, "00", {250, 530}, kBoardValueZ},
        {kBoardBestValue, "00", {500, 530}, kBoardValueZ},
    };
    const engine::Vec2 shift(shiftX, 0);
    for (const Picture& picture : kPictures) {
        OVKImage* image = OVKImage::imageAdd(picture.file);
        board_[picture.node] = image;
        if (!image) continue;
        image->setPosition(grid(picture.at) + shift);
        image->setScale(0);
        layer_->addChild(image, kBoardZ);
    }
    for (const Text& text : kTexts) {
        engine::Label* label = engine::Label::create(text.text, kBoardFont, kBoardFontSize);
        // The enum value picks the slot, so the order of the table does not matter. The two value
        // slots must hold labels, because applyBestScore casts them back.
        board_[text.node] = label;
        if (!label) continue;
        label->setPosition(grid(text.at) + shift);
        label->setColor(kBoardColour);
        label->setScale(0);
        layer_->addChild(label, text.z);
    }
}

// The pictures for home and replay answer touches as soon as their boxes have a size, before the
// 0.3 s of growth are over.
void MiniGameFrame::showScoreboard() {
    for (engine::Node* node : board_)
        if (node) node->runAction(engine::ScaleTo::create(kBoardGrow, s()));
}

// Returns true only when the traits have a flag and it was still 0. A game without a flag gets
// false and no tap sound.
bool MiniGameFrame::startGame() {
    int* flag = traits_->helpOnce;
    // Has to be read before the flag is set below. The flag lives outside the frame, so a later
    // start with the same traits finds 1.
    const bool firstStart = flag && *flag == 0;
    if (firstStart) OVKSound::playEffect(kTapSound);
    if (flag) *flag = 1;

    if (homeMenu_) {
        homeMenu_->applyTouchEnabled(true);
        homeMenu_->setVisible(true);
    }
    for (OVKButton* menu : {tutorialMenu_, playMenu_}) {
        if (!menu) continue;
        menu->setVisible(false);
        menu->applyEnabled(false);
    }
    for (int i = 0; i < 2; ++i)
        if (helpLabels_[i] && !traits_->helpLabels[i].staysAfterStart)
            helpLabels_[i]->setVisible(false);
    return firstStart;
}

// Returns true only if the time was already up when called. With 1 left, the call shows 0 and
// returns false, and the next call returns true, so the 0 stays visible for one interval.
bool MiniGameFrame::tick() {
    if (remaining_ < 1) return true;
    --remaining_;
    showNumber(secondsLabel_, remaining_);
    // From 9 down the prefix brings its own second zero, so 9 reads 0:09. The prefix also moves to
    // zeroPoint, as its text is now longer.
    if (remaining_ <= 9) {
        if (zeroLabel_) {
            zeroLabel_->setString("0:0");
            zeroLabel_->setPosition(grid(traits_->zeroPoint));
        }
        for (engine::Label* label : {zeroLabel_, secondsLabel_}) {
            if (!label) continue;
            label->setColor(kRed);
            // The pulse repeats without end, so it may be started only once. Without this test
            // each further tick would add another pair of actions to the same labels.
            if (!pulsing_) {
                label->runAction(engine::RepeatForever::create(
                    engine::Sequence::create({engine::ScaleTo::create(kTimerPulse, 0.9f * s()),
                                              engine::ScaleTo::create(kTimerPulse, s())})));
            }
        }
        pulsing_ = true;
    }
    return false;
}

// Changes only the count and the number shown. Red colour, longer prefix and pulse come with the
// next tick that leaves 9 or less.
void MiniGameFrame::setRemainingSeconds(int seconds) {
    remaining_ = seconds;
    showNumber(secondsLabel_, seconds);
}

// The value is kept even when there is no score label, because applyBestScore works from score_.
void MiniGameFrame::setScore(int score) {
    score_ = score;
    showNumber(scoreLabel_, score);
}

int MiniGameFrame::bestScoreRule(std::string_view key, int score) {
    engine::Settings& settings = engine::Settings::instance();
    int best = settings.getInteger(key);
    // With 12 stored, a score of 15 is saved and returned, while 9 saves nothing and returns 12.
    // An equal score is written again without changing the value.
    if (score >= best) {
        settings.setInteger(key, score);
        settings.flush();
        best = settings.getInteger(key);
    }
    return best;
}

int MiniGameFrame::applyBestScore() {
    // Without a key nothing is stored, and the current score is shown as the best one too.
    const int best = traits_->bestKey ? bestScoreRule(traits_->bestKey, score_) : score_;
    showNumber(static_cast<engine::Label*>(board_[kBoardBestValue]), best);
    showNumber(static_cast<engine::Label*>(board_[kBoardScoreValue]), score_);
    return best;
}

bool MiniGameFrame::boardTouch(engine::Vec2 point) {
    return boardTouch(point, board_[kBoardHome], board_[kBoardReplay]);
}

bool MiniGameFrame::boardTouch(engine::Vec2 point, const engine::Node* home,
                               const engine::Node* replay) {
    // Home is tested before replay and wins where the two boxes overlap. The result tells that a
    // button was hit, even if no scene could be made.
    if (hitsShown(home, point)) {
        OVKSound::playEffect(kTapSound);
        if (engine::Scene* scene = makeScene(ScreenId::HelloWorld_Main))
            OVKNavigation::presentView(scene);
        return true;
    }
    if (hitsShown(replay, point)) {
        OVKSound::playEffect(kTapSound);
        // Replay asks for a new scene of the same game instead of resetting this one, so the build
        // steps need not clear an old round.
        if (engine::Scene* scene = makeScene(game_)) {
            if (traits_->replayHasTransition)
                OVKNavigation::presentView(scene, traits_->replayTransition,
                                           traits_->replayDuration);
            else
                OVKNavigation::presentView(scene);
        }
        return true;
    }
    return false;
}

// Leads to the MiniGames screen, while the home picture on the scoreboard leads to
// HelloWorld_Main.
void MiniGameFrame::goHome() {
    OVKSound::playEffect(kTapSound);
    if (engine::Scene* scene = makeScene(ScreenId::MiniGames)) OVKNavigation::presentView(scene);
}
