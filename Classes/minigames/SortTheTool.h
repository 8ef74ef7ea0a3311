#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

class OVKImage;

/// Sorting against the clock: a column of six objects stands above the entry panel; the
/// player swipes the lowest one towards the box of its kind, and after each correct swipe the
/// column moves down one place. Two boxes show at the start, a third 10 s later, the fourth
/// 5 s after that; new objects only take kinds whose box is shown. One point a correct swipe;
/// a wrong one shows a cross. Everything a swipe runs (moves, fades, pictures) is made before
/// play, so the touch handlers neither read files nor build actions.
class SortTheTool : public MiniGameScreen<SortTheTool, ScreenId::SortTheTool, kSortTheToolFrame> {
public:
    static constexpr int kObjectCount = 6;
    static constexpr int kActiveSlot = 5;
    static constexpr int kKindCount = 4;
    static constexpr int kCaseCount = 6;

    /// Picks the pair case, gives the column its kinds, shows the first two boxes, schedules
    /// `addBox3` (10 s) and `timeOut` (60 s).
    void randomBox(float);
    /// The case's third box in the upper left; `addBox4` 5 s later.
    void addBox3(float);
    /// The case's fourth box in the upper right.
    void addBox4(float);
    /// The object just sent back to the top takes a new kind among the boxes shown.
    void changeImage();
    /// A correct swipe's end: the point, the column down one place.
    void moveSprite(float);
    /// The wrong-way sound; the cross fades out.
    void fadeOut(float);
    /// Nothing: the countdown ends the game.
    void timeOut(float);

    /// A touch on the active object starts a swipe; the board once the game is over.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// A swipe on the active object towards its box sorts it; the other way shows the cross.
    void touchesMoved(const engine::TouchSet& touches) override;
    /// The swipe ends with its touch: a later touch begun elsewhere cannot sort.
    void touchesEnded(const engine::TouchSet& touches) override;

    // For tests: state and nodes (children of the layer; null before `Start_Game` or when
    // their picture is missing).
    int pairCase() const { return pairCase_; }
    int boxesShown() const { return boxesShown_; }
    int activeIndex() const { return active_; }
    bool isTouching() const { return touching_; }
    int score() const { return frame_.score(); }
    OVKImage* object(int i) const { return objects_[i]; }
    /// The box that takes `kind` (1 … 4).
    OVKImage* box(int kind) const { return boxes_[kind - 1]; }
    OVKImage* cross() const { return cross_; }
    OVKImage* entryPanel() const { return entryPanel_; }
    /// The slot's point (0 is the top, 5 the active place).
    engine::Vec2 slotPoint(int slot) const { return slots_[slot]; }
    /// The object standing in that slot.
    int objectInSlot(int slot) const { return (slot + active_ + 1) % kObjectCount; }

protected:
    /// Loads the pictures and sounds play needs.
    bool buildGame() override;
    /// Boxes, column, cross and entry panel; `randomBox` next frame; the countdown.
    void onStartGame() override;
    /// Everything stops; the board, best score and game-over flag follow.
    void onTimeUp() override;

private:
    void buildBoxes();
    void buildObjects();
    /// Box `kind` to its point; its drop action is made there, since the point is final.
    void placeBox(int kind, engine::Vec2 at);
    void setKind(OVKImage* object, int kind);
    void sort();
    void showCross();

    engine::Vec2 slots_[kObjectCount];
    OVKImage* objects_[kObjectCount] = {};
    OVKImage* boxes_[kKindCount] = {};
    OVKImage* cross_ = nullptr;
    OVKImage* entryPanel_ = nullptr;

    engine::RefPtr<engine::Texture2D> kindTextures_[kKindCount];
    // Each runs on one node at a time: drops on the active object, slot moves on the object
    // entering that slot.
    engine::RefPtr<engine::Action> drops_[kKindCount];
    engine::RefPtr<engine::Action> slotMoves_[kObjectCount];
    engine::RefPtr<engine::Action> crossFade_;

    int active_ = kActiveSlot;
    int pairCase_ = 0;  // 1 … 6 once drawn
    int boxesShown_ = 0;
    engine::Vec2 touchStart_;
    bool touching_ = false;
};
