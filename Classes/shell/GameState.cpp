/*
 * Defines the globals the screens share, and one function that puts them back. The start values
 * stand twice, in the definitions and in the reset, so a change to one needs the same change in
 * the other.
 */
#include "shell/GameState.h"

int Selected_Character = 1;
int status_sound = 1;
float ScalePixels = 100.0f;

int Flappy_HelpOnce = 0;
int GameLayer_HelpOnce = 0;
int OddBooOut_HelpOnce = 0;
int SortTheTool_HelpOnce = 0;
int HelloWorld_HelpOnce = 0;

int Teddy_Attack_Lvl_Count = 1;
int total_boxes = 0;

SettingButtons* setting = nullptr;
SettingButtons* setting1 = nullptr;
SettingButtons* setting2 = nullptr;
SettingButtons* setting3 = nullptr;
SettingButtons* setting4 = nullptr;

OVKScroll* scroll_eyechecker = nullptr;

void resetGameState() {
    Selected_Character = 1;
    status_sound = 1;
    ScalePixels = 100.0f;
    Flappy_HelpOnce = GameLayer_HelpOnce = OddBooOut_HelpOnce = SortTheTool_HelpOnce =
        HelloWorld_HelpOnce = 0;
    Teddy_Attack_Lvl_Count = 1;
    total_boxes = 0;
    // Clears the pointers only; the overlays belong to their scenes, so nothing is deleted here.
    setting = setting1 = setting2 = setting3 = setting4 = nullptr;
    scroll_eyechecker = nullptr;
}
