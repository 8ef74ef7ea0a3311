/*
 * Maps a screen id to its scene maker, its class name and its back-key parent. The maker table is
 * filled by installSceneMakers and read by makeScene, while names and parents are fixed switches.
 * The screen template joins them: its back key asks for the parent, then has makeScene build it. A
 * new screen therefore needs a case in both switches as well as a maker.
 */
#include "shell/ScreenFactory.h"

namespace {
// The empty braces make each slot null, so makeScene can test a slot even before the makers are
// installed.
SceneMakers installedMakers{};
}

void installSceneMakers(const SceneMakers& makers) {
    installedMakers = makers;
}

engine::Scene* makeScene(ScreenId id) {
    const auto index = std::size_t(id);
    // The bound is tested first, so a number cast to an id, such as 18 when the ids run from 0 to
    // 17, never reads past the table.
    if (index >= installedMakers.size() || !installedMakers[index]) return nullptr;
    return installedMakers[index]();
}

const char* screenClassName(ScreenId id) {
    switch (id) {
        case ScreenId::Splash:
            return "SplashActivity";
        case ScreenId::HelloWorld_Main:
            return "HelloWorld_Main";
        case ScreenId::Choose_Character:
            return "Choose_Character";
        case ScreenId::LevelSelection:
            return "LevelSelection";
        case ScreenId::MiniGames:
            return "MiniGames";
        case ScreenId::Phase1:
            return "Phase1";
        case ScreenId::Phase2:
            return "Phase2";
        case ScreenId::Phase3:
            return "Phase3";
        case ScreenId::Phase4:
            return "Phase4";
        case ScreenId::Phase5:
            return "Phase5";
        case ScreenId::HelloWorld:
            return "HelloWorld";
        case ScreenId::SwapCard:
            return "SwapCard";
        case ScreenId::Phase4_Fishing:
            return "Phase4_Fishing";
        case ScreenId::FlappyFruit:
            return "FlappyFruit";
        case ScreenId::Teddy_Attack:
            return "Teddy_Attack";
        case ScreenId::GameLayer:
            return "GameLayer";
        case ScreenId::SortTheTool:
            return "SortTheTool";
        case ScreenId::OddBooOut:
            return "OddBooOut";
    }
    // Reached only by a value outside the enum; the empty string keeps callers that build a
    // std::string from it valid.
    return "";
}

// Parents form chains that end at the main menu: Phase3 leads to LevelSelection, then
// Choose_Character, then HelloWorld_Main, which has none.
std::optional<ScreenId> backTarget(ScreenId id) {
    switch (id) {
        case ScreenId::Splash:
        case ScreenId::HelloWorld_Main:
            return std::nullopt;
        case ScreenId::Choose_Character:
        case ScreenId::MiniGames:
            return ScreenId::HelloWorld_Main;
        case ScreenId::LevelSelection:
            return ScreenId::Choose_Character;
        case ScreenId::Phase1:
        case ScreenId::Phase2:
        case ScreenId::Phase3:
        case ScreenId::Phase4:
        case ScreenId::Phase5:
            return ScreenId::LevelSelection;
        case ScreenId::HelloWorld:
        case ScreenId::SwapCard:
        case ScreenId::Phase4_Fishing:
        case ScreenId::FlappyFruit:
        case ScreenId::Teddy_Attack:
        case ScreenId::GameLayer:
        case ScreenId::SortTheTool:
        case ScreenId::OddBooOut:
            return ScreenId::MiniGames;
    }
    return std::nullopt;
}
