/*
 * Holds the global state shared between screens, with start values that resetGameState repeats;
 * change a default in both places. The named help flags are references obtained from helpFlag, not
 * separate counters.
 */
#include "shell/GameState.h"

#include <algorithm>
#include <iterator>

int Selected_Character = 1;
int status_sound = 1;
float ScalePixels = 100.0f;

int helpFlags[kScreenCount] = {};
int& Flappy_HelpOnce = *helpFlag(ScreenId::FlappyFruit);
int& GameLayer_HelpOnce = *helpFlag(ScreenId::GameLayer);
int& OddBooOut_HelpOnce = *helpFlag(ScreenId::OddBooOut);
int& SortTheTool_HelpOnce = *helpFlag(ScreenId::SortTheTool);
int& HelloWorld_HelpOnce = *helpFlag(ScreenId::HelloWorld);

int Teddy_Attack_Lvl_Count = 1;
int total_boxes = 0;

SettingButtons* setting = nullptr;
SettingButtons* setting1 = nullptr;
SettingButtons* setting2 = nullptr;
SettingButtons* setting3 = nullptr;
SettingButtons* setting4 = nullptr;

OVKScroll* scroll_eyechecker = nullptr;

void resetHelpFlags() {
    std::fill(std::begin(helpFlags), std::end(helpFlags), 0);
}

void resetGameState() {
    Selected_Character = 1;
    status_sound = 1;
    ScalePixels = 100.0f;
    resetHelpFlags();
    Teddy_Attack_Lvl_Count = 1;
    total_boxes = 0;
    // Only forgets the overlays and frees nothing, since the scenes that added them own them.
    setting = setting1 = setting2 = setting3 = setting4 = nullptr;
    scroll_eyechecker = nullptr;
}
