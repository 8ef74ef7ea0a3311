/*
 * Turns the screen table into a constant set of makers at compile time and hands it to the screen
 * factory when `registerScreens` is called.
 */
#include "registry/ScreenRegistry.h"

// The header of every screen the table (shell/ScreenTable.h) names a maker of.
#include "examples/TapTheBubble.h"
#include "minigames/FlappyFruit.h"
#include "minigames/GameLayer.h"
#include "minigames/HelloWorld.h"
#include "minigames/OddBooOut.h"
#include "minigames/Phase4_Fishing.h"
#include "minigames/SortTheTool.h"
#include "minigames/SwapCard.h"
#include "minigames/Teddy_Attack.h"
#include "phases/Phase1.h"
#include "phases/Phase2.h"
#include "phases/Phase3.h"
#include "phases/Phase4.h"
#include "phases/Phase5.h"
#include "screens/Choose_Character.h"
#include "screens/HelloWorld_Main.h"
#include "screens/LevelSelection.h"
#include "screens/MiniGames.h"
#include "shell/ScreenFactory.h"
#include "shell/SplashActivity.h"

namespace {

// Each table row expands to its last column alone, so the makers stand in row order; a column
// added to the table needs a parameter in this macro too.
constexpr SceneMakers kMakers = {
#define PELVARO_SCREEN_MAKER(id, className, analyticsName, back, maker) maker,
    PELVARO_SCREENS(PELVARO_SCREEN_MAKER)
#undef PELVARO_SCREEN_MAKER
};

}  // namespace

void registerScreens() {
    installSceneMakers(kMakers);
}
