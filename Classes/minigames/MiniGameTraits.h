#pragma once

#include "engine/core/Types.h"
#include "shell/OVKTransition.h"

/// What one mini-game sets in the shared frame; the frame's code is the same for all.
/// Positions are design units; z values are the children's z orders in the game layer.
struct MiniGameTraits {
    /// One text line of a help screen (Arial), in design units.
    struct HelpLabel {
        const char* text;  // null: no line
        float fontSize;
        engine::Color3B color;
        engine::Vec2 at;
        int z;
        /// Scales to s in 0.5 s, then to 1.2·s in 0.3 s, for ever.
        bool pulses;
        /// A "Tap to play" prompt: `Start_Game` leaves it up and the game hides it at its
        /// first tap. Instruction lines (false) are hidden by `Start_Game`.
        bool staysAfterStart;
    };

    /// How the home button waits for `Start_Game`.
    enum class HomeStart {
        TouchesOff,        // shown, takes no touches
        TouchesOffHidden,  // hidden, takes no touches
        HiddenOnly,        // hidden; touches stay on (a hidden menu claims none)
        Active,            // works from the start
    };

    /// When the frame builds the end board.
    enum class BoardBuild {
        Own,           // the game builds its board itself (or has none)
        AtSceneBuild,  // after the home button
        InStartGame,   // the game's `Start_Game` builds it
    };

    /// The game's help flag (1 once Play was pressed since the main menu); null: none.
    int* helpOnce;

    // Help screen; a null picture means the game has none (no tutorial, Play or labels).
    const char* tutorialPicture;
    int tutorialZ;
    engine::Vec2 playAt;
    int playZ;
    float playLabelSize;
    engine::Color3B playLabelColor;
    HelpLabel helpLabels[2];

    // Top panel "WISDOM_Button_Panel.png".
    bool hasPanel;
    int panelZ;

    // 60-second countdown; the "0:" label moves to the zero point from 9 seconds down.
    bool hasTimer;
    int timerZ;
    engine::Vec2 zeroPoint;

    // Score box, caption and number.
    bool hasScore;
    float scoreLabelSize;
    engine::Vec2 scoreLabelAt;

    // Home button "LFD_pre.png".
    engine::Vec2 homeAt;
    int homeZ;
    HomeStart homeStart;

    BoardBuild board;
    /// Settings key of the best score; null: none.
    const char* bestKey;
    /// Played by the standard end right after `ShowScoreboard`; null: none.
    const char* endSound;

    /// Replay from the board goes through this transition when set, else at once.
    bool replayHasTransition;
    OVKTransition replayTransition;
    float replayDuration;
};
