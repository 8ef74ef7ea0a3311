#pragma once

#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Ref.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ParticleSystem;
class ProgressTimer;
}  // namespace engine
class OVKImage;

/// The fishing game: the player steers a boat with two arrows and holds the fish button to
/// lower the hook. A hooked fish fills the level bar by 5 %; a hooked piece of garbage costs
/// one of three lives. A full bar brings the "Level Up" bubble, which the player taps to go
/// on; the third piece of garbage sinks the boat and shows the "Game Over" board. It uses
/// only the frame's home button and back key; its spoken countdown and board are its own.
/// Fish and garbage stay children of the layer until the scene goes; the lists below keep
/// them by tag (index = tag − first tag) so the catch test walks no child list.
class Phase4_Fishing
    : public MiniGameScreen<Phase4_Fishing, ScreenId::Phase4_Fishing, kPhase4FishingFrame> {
public:
    enum GameState { kCountdown = 0, kFishing = 1, kBusy = 2 };

    static constexpr int kFirstFishTag = 1001;
    static constexpr int kFirstGarbageTag = 3001;
    static constexpr int kEndHomeTag = 505;
    static constexpr int kEndReplayTag = 506;
    static constexpr int kFishKinds = 13;
    static constexpr int kGarbageKinds = 9;
    static constexpr int kLives = 3;
    static constexpr int kLastTimedLevel = 10;
    static constexpr int kFishPercent = 5;
    static constexpr float kHookRestY = 542;
    static constexpr unsigned char kLatchOpen = 255;
    static constexpr unsigned char kLatchClosed = 244;

    /// Spawn interval and swim duration of a level (levels above 10 keep level 10's).
    struct LevelTiming {
        float spawnInterval;
        float swimDuration;
    };
    static LevelTiming timingOf(int level);

    // Scheduler, action and menu callbacks.
    void change_number();
    void start_game();
    void generate_fish(float dt);
    void move_Next(float dt);
    void move_Prev(float dt);
    void Tap_Fish(float dt);
    void Intersect_Fish(float dt);
    void game_over_call();
    void compelte_level(float dt);
    void level_failed(float dt);
    void Setting_Method(engine::Ref* item);

    /// The level-up bubble, then the controls (in state 1).
    void touchesBegan(const engine::TouchSet& touches) override;
    /// Controls back to rest; a hook that caught nothing comes up (also on a cancel).
    void touchesEnded(const engine::TouchSet& touches) override;

    // For tests and the dump: state and nodes (children of the layer; null when missing).
    int gameState() const { return state_; }
    int level() const { return level_; }
    int countdownStep() const { return countStep_; }
    int progress() const { return progress_; }
    int garbageCount() const { return garbageCount_; }
    int garbageSlot(int i) const { return garbageSlots_[i]; }
    bool hookDown() const { return hookDown_; }
    bool lastCatchWasFish() const { return lastWasFish_; }
    engine::Vec2 catchPoint() const { return catchPoint_; }
    float swimDuration() const { return swimDuration_; }
    bool latchOpen() const { return latchOpen_; }
    int fishSpawned() const { return int(fish_.size()); }
    int garbageSpawned() const { return int(garbage_.size()); }
    OVKImage* fish(int tag) const;
    OVKImage* garbage(int tag) const;
    OVKImage* boat() const { return boat_; }
    OVKImage* boatFront() const { return boatFront_; }
    OVKImage* rope() const { return rope_; }
    OVKImage* hook() const { return hook_; }
    OVKImage* marker() const { return marker_; }
    OVKImage* leftArrow() const { return leftArrow_; }
    OVKImage* rightArrow() const { return rightArrow_; }
    OVKImage* fishButton() const { return fishButton_; }
    engine::ProgressTimer* progressBar() const { return progressBar_; }
    OVKImage* barFrame() const { return barFrame_; }
    OVKImage* barFish() const { return barFish_; }
    OVKImage* levelUpBubble() const { return levelUpBubble_; }
    OVKImage* levelBubble() const { return levelBubble_; }
    engine::Label* levelLabel() const { return levelLabel_; }
    OVKImage* splash() const { return splash_; }
    OVKImage* countdownNode(int step) const { return countNodes_[step]; }
    engine::MenuItemImage* endBox() const { return endBox_; }
    engine::MenuItemImage* endHome() const { return endHome_; }
    engine::MenuItemImage* endReplay() const { return endReplay_; }
    engine::Label* endTitle() const { return endTitle_; }

protected:
    bool buildGame() override;

private:
    void buildScenery();
    void buildControls();
    void buildLine();
    void buildBar();
    void buildBubbles();
    void buildCountdown();
    void buildEndBoard();
    void prepareEffects();

    /// Runs countdown step `step` on its node, ending in `then`.
    void runCountdownStep(int step, engine::SEL_CallFunc then);
    /// The level bubble rises across the screen and waits, hidden, at a random x.
    void floatLevelBubble();
    void catchFish(OVKImage* fish, int tag);
    void catchGarbage(OVKImage* piece, int tag);
    void afterFish();
    void sinkBoat();
    void tapLevelUpBubble(engine::Vec2 at);
    void pressControl(OVKImage* control);
    /// Adds `dx` to the boat and everything that travels with it.
    void shiftBoat(float dx);
    /// A prepared burst at `at` (z), started again.
    void fire(engine::ParticleSystem* burst, engine::Vec2 at, int z);
    bool hits(const OVKImage* node, engine::Vec2 point) const;
    void setLatch(bool open);

    int state_ = kCountdown;
    int level_ = 1;
    int countStep_ = 0;
    int fishTag_ = 1000;
    int garbageTag_ = 3000;
    float swimDuration_ = 0;
    bool hookDown_ = false;
    bool lastWasFish_ = false;
    engine::Vec2 catchPoint_;
    int garbageCount_ = 0;
    int garbageSlots_[kLives] = {};
    int progress_ = 0;
    bool latchOpen_ = true;
    float barFishTop_ = 0;  // where the climbs started so far lead

    OVKImage* boat_ = nullptr;
    OVKImage* boatFront_ = nullptr;
    OVKImage* rope_ = nullptr;
    OVKImage* hook_ = nullptr;
    OVKImage* marker_ = nullptr;
    OVKImage* leftArrow_ = nullptr;
    OVKImage* rightArrow_ = nullptr;
    OVKImage* fishButton_ = nullptr;
    engine::ProgressTimer* progressBar_ = nullptr;
    OVKImage* barFrame_ = nullptr;
    OVKImage* barFish_ = nullptr;
    OVKImage* levelUpBubble_ = nullptr;
    OVKImage* levelBubble_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    OVKImage* splash_ = nullptr;
    OVKImage* countNodes_[4] = {};
    engine::Menu* endBoxMenu_ = nullptr;
    engine::MenuItemImage* endBox_ = nullptr;
    engine::Menu* endMenu_ = nullptr;
    engine::MenuItemImage* endHome_ = nullptr;
    engine::MenuItemImage* endReplay_ = nullptr;
    engine::Label* endTitle_ = nullptr;

    std::vector<OVKImage*> fish_;     // by tag − 1001; null where the picture is missing
    std::vector<OVKImage*> garbage_;  // by tag − 3001
    engine::RefPtr<engine::Animation> swim_[kFishKinds];
    engine::RefPtr<engine::ParticleSystem> starFish_;
    engine::RefPtr<engine::ParticleSystem> smiley_;
    engine::RefPtr<engine::ParticleSystem> bubbleBurst_;
};
