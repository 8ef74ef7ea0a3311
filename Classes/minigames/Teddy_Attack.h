#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine
class OVKImage;

/// Teddy attack: nine chimneys in a 3 x 3 grid throw objects up for a moment and the player
/// taps them before they sink back. Most score, a clock adds five seconds, a bomb takes five
/// away, some come in a bubble that must be popped first. A 40-second clock starts three
/// seconds after the build; the score sets the level, and the level how many chimneys throw,
/// how often and for how long. There is no help screen.
/// The effects' pictures, animations and actions are made at the build (and the object
/// pictures kept), so taps and throws read no files.
class Teddy_Attack
    : public MiniGameScreen<Teddy_Attack, ScreenId::Teddy_Attack, kTeddyAttackFrame> {
public:
    static constexpr int kChimneys = 9;
    static constexpr int kTypes = 5;
    static constexpr int kBombType = 4;
    static constexpr int kClockType = 3;
    static constexpr int kStartSeconds = 40;

    /// Clock tick: one second less; at 0 the game ends.
    void TimerClock(float dt = 0);
    /// Level of the score (announced once per level) and the chimneys refilled.
    void Level_Counter();
    /// Chooses chimneys up to the band's target and starts their throwing.
    void RND_NO_GENERATOR();
    /// Schedules chimney index+1's throw every `interval` seconds (unless stopped or out).
    void Start_Throwing_Object(int index, float interval);
    void Throw_Objetc_Chimney1_Out(float) { throwOut(0); }
    void Throw_Objetc_Chimney2_Out(float) { throwOut(1); }
    void Throw_Objetc_Chimney3_Out(float) { throwOut(2); }
    void Throw_Objetc_Chimney4_Out(float) { throwOut(3); }
    void Throw_Objetc_Chimney5_Out(float) { throwOut(4); }
    void Throw_Objetc_Chimney6_Out(float) { throwOut(5); }
    void Throw_Objetc_Chimney7_Out(float) { throwOut(6); }
    void Throw_Objetc_Chimney8_Out(float) { throwOut(7); }
    void Throw_Objetc_Chimney9_Out(float) { throwOut(8); }
    /// An object rises from the chimney, stays, and sinks back; maybe in a bubble.
    void Throw_Objetc_Chimney_Out(int index, int objectZ, int bubbleZ);
    /// The type of a new object; sets the stay range.
    int Complexity_Calculator();
    /// Whether the new object gets a bubble.
    bool ObjectCover_Complexity_Calculator();
    /// End of an object's rise and sink: the chimney is free again.
    void Throw_Objetc_Chimney_In(engine::Node* node, int index);

    void UserTouchAction(engine::Vec2 point);
    void Throw_Chimney_Object_Mash(int index, int type, engine::Vec2 point);
    void Bubble_Action(int index, engine::Vec2 point);
    void Bomb_Blast(int index, engine::Vec2 point);
    void ObjectCover(int index, engine::Vec2 point);
    void Clock_Action(int index, engine::Vec2 point);
    void Level_Up_Animation();
    /// Three seconds after the end: the last voice line, and no chimney throws again.
    void GameOverAction(float dt = 0);
    /// Shows 0 on the clock, then the board grows.
    void ShowScoreboard() override;

    /// The board, else the tap marker and the topmost object or bubble under the finger.
    void touchesBegan(const engine::TouchSet& touches) override;

    // For tests.
    int score() const { return score_; }
    int clock() const { return clock_; }
    int level() const { return level_; }
    bool isStopped() const { return stopped_; }
    bool isOut(int index) const { return out_[index]; }
    bool hasBubble(int index) const { return bubble_[index]; }
    OVKImage* object(int index) const { return object_[index]; }
    OVKImage* bubble(int index) const { return bubbleSprite_[index]; }
    OVKImage* tapBurst(int index) const { return tapBurst_[index]; }
    OVKImage* bubbleBurst(int index) const { return bubbleBurst_[index]; }
    OVKImage* timeSign(int index) const { return timeSign_[index]; }
    OVKImage* bombBlast(int index) const { return bombBlast_[index]; }
    OVKImage* touchMarker() const { return touchMarker_; }
    engine::Label* clockLabel(int i) const { return clockLabel_[i]; }
    engine::Label* levelLabel(int i) const { return levelLabel_[i]; }
    engine::Label* scoreLabel(int i) const { return scoreLabel_[i]; }
    engine::Label* levelUpLabel(int i) const { return levelUpLabel_[i]; }
    int selectionCount() const { return selectionCount_; }
    bool isThrowScheduled(int index) const;
    float stayMin() const { return stayMin_; }
    float stayMax() const { return stayMax_; }
    /// Chimney index's base point, in points.
    engine::Vec2 basePoint(int index) const;
    /// For tests: the score (and its labels), the clock (and its labels).
    void setScore(int score);
    void setClock(int seconds);

protected:
    void buildBackground() override;
    bool buildGame() override;

private:
    void buildChimneys();
    void buildInterface();
    void buildEffects();
    void throwOut(int index);
    void showLevel();
    engine::Label* addLabel(const char* text, float size, engine::Vec2 design, int z);
    OVKImage* addImage(const char* file, engine::Vec2 design, int z);
    OVKImage* addEffect(const char* file, int z);
    void endGame();

    OVKImage* background_ = nullptr;
    engine::ParticleSystem* particles_ = nullptr;
    engine::Label* clockLabel_[2] = {};  // black, white
    engine::Label* levelLabel_[2] = {};
    engine::Label* scoreLabel_[2] = {};
    engine::Label* levelUpLabel_[2] = {};
    OVKImage* touchMarker_ = nullptr;

    bool out_[kChimneys] = {};
    bool bubble_[kChimneys] = {};
    OVKImage* object_[kChimneys] = {};
    OVKImage* bubbleSprite_[kChimneys] = {};  // one a chimney, used again for each bubble
    OVKImage* bubbleBurst_[kChimneys] = {};
    OVKImage* tapBurst_[kChimneys] = {};
    OVKImage* timeSign_[kChimneys] = {};
    OVKImage* bombBlast_[kChimneys] = {};

    // Made at the build and run again on each use.
    engine::RefPtr<engine::Animation> tapFrames_, bubbleFrames_, blastFrames_, touchFrames_;
    engine::RefPtr<engine::Action> tapAnimate_[kChimneys], bubbleAnimate_[kChimneys],
        blastAnimate_[kChimneys], clockRise_[kChimneys], touchAnimate_, levelUp_[2];
    // Kept so that the cache's clean-up on a touch never drops them.
    engine::RefPtr<engine::Texture2D> kept_[16];

    int score_ = 0;
    int clock_ = kStartSeconds;
    int level_ = 1;
    bool entered_[11] = {};  // by level 1..10
    int selectionCount_ = 0;
    bool selected_[kChimneys] = {};
    int selection_[kChimneys] = {};
    float stayMin_ = 0, stayMax_ = 0;
    bool stopped_ = false;
};
