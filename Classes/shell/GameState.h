#pragma once

// Process-wide game state shared by the screens. Plain globals with their load values, never
// saved, touched only on the engine thread; every launch starts again from these values.

#include <cstddef>

#include "shell/ScreenFactory.h"

class SettingButtons;
class OVKScroll;

/// The chosen patient, 1..4.
extern int Selected_Character;
/// Sound switch: 1 on, 0 off (works through the volumes).
extern int status_sound;
/// The last banner reserve reported by the platform side, as a percentage plus one.
extern float ScalePixels;

/// The help flags, one a screen: 1 once Play was pressed in that mini-game since the main
/// menu was last built (the menu's build puts them all back to 0). A game with a help screen
/// points its traits row at its own: `.helpOnce = helpFlag(ScreenId::MyGame)`.
extern int helpFlags[kScreenCount];
constexpr int* helpFlag(ScreenId id) {
    return &helpFlags[std::size_t(id)];
}
/// Every help flag back to 0.
void resetHelpFlags();

/// The help flags of the shipped games by the names their code and tests use.
extern int& Flappy_HelpOnce;
extern int& GameLayer_HelpOnce;
extern int& OddBooOut_HelpOnce;
extern int& SortTheTool_HelpOnce;
extern int& HelloWorld_HelpOnce;

/// The Teddy attack game's final score, handed to its best-score rule.
extern int Teddy_Attack_Lvl_Count;
/// Bricks in the current brick-breaker level.
extern int total_boxes;

/// The settings overlays of Phase1 .. Phase5 (children of their scenes; not owned here).
extern SettingButtons* setting;
extern SettingButtons* setting1;
extern SettingButtons* setting2;
extern SettingButtons* setting3;
extern SettingButtons* setting4;

/// The eye-chart scroller of Phase5 (a child of its scene; not owned here).
extern OVKScroll* scroll_eyechecker;

/// Puts every global back to its load value (tests and a fresh run in the same process).
void resetGameState();
