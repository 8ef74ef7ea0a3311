#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

class OVKImage;

/// Odd one out: a square grid of jellies all wearing one face but one; tapping the odd one
/// scores a point. Grids grow with the correct answers (2 × 2, then 4 × 4, then 5 × 5); any
/// answer, right or wrong, deals a new grid 0.8 s later, and taps open 0.3 s after that.
/// The 36 holders, their faces, the two feedback pictures and every action a deal or an
/// answer runs are made at the build, so playing neither loads files nor makes actions.
class OddBooOut : public MiniGameScreen<OddBooOut, ScreenId::OddBooOut, kOddBooOutFrame> {
public:
    static constexpr int kHolders = 36;
    static constexpr int kFaces = 8;
    static constexpr int kHolderZ = 3;
    static constexpr int kFaceZ = 3;
    static constexpr int kFeedbackZ = 15;
    /// Where holders not in the grid wait (design units).
    static constexpr engine::Vec2 kParked{123123, 123123120};
    static constexpr float kDropTime = 0.3f;
    static constexpr float kAnswerDelay = 0.8f;
    static constexpr float kReopenDelay = 0.3f;

    /// Grid size for the next deal after `wins` correct answers: 2, 4 from 5 wins, 5 from 9.
    static int sizeForWins(int wins);

    /// Deals a size × size grid: every holder parked, the first size² placed row by row from
    /// the top left, their faces chosen, and the holders dropping in from one window above.
    void New_Game(int size);
    /// Face of holders 1..count: one common face, and another on a random holder (the odd
    /// cell).
    void Generate_Random_Character(int count);
    /// The next grid after an answer; taps open again 0.3 s later.
    void Create_New_Game(float);
    void Start_Touch(float);

    /// The board while the game is over; otherwise an answer to the grid.
    void touchesBegan(const engine::TouchSet& touches) override;

    // For tests (nodes owned by the layer; null where a file is missing).
    int gridSize() const { return gridSize_; }
    int oddCell() const { return oddCell_; }
    int wins() const { return wins_; }
    bool tapsOpen() const { return tapsOpen_; }
    int score() const { return frame_.score(); }
    OVKImage* holder(int i) const { return holders_[i]; }
    OVKImage* face(int i) const { return faces_[i]; }
    OVKImage* rightMark() const { return rightMark_; }
    OVKImage* wrongMark() const { return wrongMark_; }

protected:
    void buildBackground() override;
    bool buildGame() override;
    /// The first 2 × 2 grid and the countdown.
    void onStartGame() override;

private:
    /// A feedback picture, parked at scale 0, and its grow-then-vanish action.
    OVKImage* buildMark(const char* file, engine::RefPtr<engine::Action>& grow);
    void answer(bool correct, int tapped);
    void showMark(OVKImage* mark, int cell, engine::Action* grow);
    void setFace(int cell, int number);

    OVKImage* background_ = nullptr;
    OVKImage* holders_[kHolders] = {};
    OVKImage* faces_[kHolders] = {};
    OVKImage* rightMark_ = nullptr;
    OVKImage* wrongMark_ = nullptr;
    engine::RefPtr<engine::Texture2D> faceTexture_[kFaces];
    char faceName_[kFaces][24] = {};
    engine::RefPtr<engine::Action> drop_[kHolders];
    engine::RefPtr<engine::Action> wobble_[kHolders];
    engine::RefPtr<engine::Action> rightGrow_;
    engine::RefPtr<engine::Action> wrongGrow_;

    int gridSize_ = 0;
    int oddCell_ = 0;
    int wins_ = 0;
    bool tapsOpen_ = true;
};
