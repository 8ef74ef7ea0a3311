/*
 * Fills a table at compile time that pairs screen ids with the static scene functions that create
 * those screens, then hands it over in one call. Code that moves between screens can so work with
 * an id alone and needs no screen's header. The install has to come before the first lookup by id.
 */
#include "registry/ScreenRegistry.h"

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

// A new screen adds its include above and its line here, where its id says.
constexpr SceneMakers makers() {
    // Value-initialised, so an id without a line below keeps an empty maker.
    SceneMakers table{};
    // The id's number is the index, so the order of the lines is free; a second line for the same
    // id would silently replace the first.
    const auto set = [&table](ScreenId id, SceneMaker maker) { table[std::size_t(id)] = maker; };
    set(ScreenId::Splash, &SplashActivity::scene);
    set(ScreenId::HelloWorld_Main, &HelloWorld_Main::scene);
    set(ScreenId::Choose_Character, &Choose_Character::scene);
    set(ScreenId::LevelSelection, &LevelSelection::scene);
    set(ScreenId::MiniGames, &MiniGames::scene);
    set(ScreenId::Phase1, &Phase1::scene);
    set(ScreenId::Phase2, &Phase2::scene);
    set(ScreenId::Phase3, &Phase3::scene);
    set(ScreenId::Phase4, &Phase4::scene);
    set(ScreenId::Phase5, &Phase5::scene);
    set(ScreenId::HelloWorld, &HelloWorld::scene);
    set(ScreenId::SwapCard, &SwapCard::scene);
    set(ScreenId::Phase4_Fishing, &Phase4_Fishing::scene);
    set(ScreenId::FlappyFruit, &FlappyFruit::scene);
    set(ScreenId::Teddy_Attack, &Teddy_Attack::scene);
    set(ScreenId::GameLayer, &GameLayer::scene);
    set(ScreenId::SortTheTool, &SortTheTool::scene);
    set(ScreenId::OddBooOut, &OddBooOut::scene);
    return table;
}

// Being constexpr, the table is complete before any code runs, and an id beyond its end stops the
// build.
constexpr SceneMakers kMakers = makers();

}  // namespace

void registerScreens() {
    installSceneMakers(kMakers);
}
