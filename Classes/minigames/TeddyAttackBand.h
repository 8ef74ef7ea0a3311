#pragma once

#include <iterator>

/// What the Teddy attack game does differently per score band: how many chimneys each
/// selection fills and how often they throw, which object a draw gives, how long it stays up
/// and how often it comes in a bubble. The bands follow the levels (30 points each) where
/// the rules change.
struct TeddyAttackBand {
    int maxScore;  // last score of the band (the last band has no end)
    int target;    // chimneys chosen per selection
    float base;    // throw interval base, seconds
    // v = draw % 50 + 1: type 1 up to t1, 2 or 5 up to t25, 3 (clock) up to t3, then a bomb.
    int t1, t25, t3;
    float stayMax;       // stay range 0.75 .. stayMax for types 1, 2, 4, 5
    float clockStayMax;  // 0.3 .. clockStayMax for the clock
    // a = draw % 50: a bubble when coverFrom <= a < coverTo.
    int coverFrom, coverTo;

    static constexpr float kStayMin = 0.75f;
    static constexpr float kClockStayMin = 0.3f;
    static constexpr int kLevels = 10;

    /// The band of a score.
    static const TeddyAttackBand& of(int score);
    /// The level of a score: 1 up to 30, then one more every 30 points, 10 from 271.
    static int levelOf(int score) {
        if (score <= 30) return 1;
        const int level = (score - 1) / 30 + 1;
        return level < kLevels ? level : kLevels;
    }
    /// The object type for a draw v in 1..50; `bit` picks 2 (set) or 5 (clear).
    int typeFor(int v, bool bit) const {
        if (v <= t1) return 1;
        if (v <= t25) return bit ? 2 : 5;
        if (v <= t3) return 3;
        return 4;
    }
    /// Whether a draw a in 0..49 gives a bubble.
    bool covers(int a) const { return a >= coverFrom && a < coverTo; }
};

inline constexpr int kTeddyAttackNoEnd = 0x7fffffff;
inline constexpr TeddyAttackBand kTeddyAttackBands[] = {
    {30, 2, 3.0f, 45, 45, 50, 1.6f, 0.65f, 0, 0},
    {60, 4, 2.5f, 30, 45, 50, 1.4f, 0.6f, 0, 0},
    {90, 4, 2.0f, 25, 45, 50, 1.4f, 0.6f, 0, 20},
    {120, 6, 1.5f, 30, 40, 45, 1.2f, 0.55f, 30, 40},
    {150, 6, 1.5f, 25, 35, 40, 1.0f, 0.5f, 0, 35},
    {180, 7, 1.5f, 30, 35, 40, 1.0f, 0.5f, 0, 40},
    {210, 8, 1.5f, 25, 35, 40, 1.0f, 0.5f, 0, 40},
    {270, 9, 1.5f, 20, 30, 35, 1.0f, 0.5f, 0, 35},
    {kTeddyAttackNoEnd, 6, 1.5f, 20, 25, 30, 1.0f, 0.5f, 0, 30},
};

inline const TeddyAttackBand& TeddyAttackBand::of(int score) {
    for (const TeddyAttackBand& band : kTeddyAttackBands)
        if (score <= band.maxScore) return band;
    return kTeddyAttackBands[std::size(kTeddyAttackBands) - 1];
}
