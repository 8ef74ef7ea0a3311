#pragma once

#include <optional>

namespace engine {
class Scene;
}

/// Every screen of the game. Navigation names screens by id and gets their scenes from
/// `makeScene`, so a screen can move or be missing without its callers changing.
enum class ScreenId {
    Splash,
    HelloWorld_Main,
    Choose_Character,
    LevelSelection,
    MiniGames,
    Phase1,
    Phase2,
    Phase3,
    Phase4,
    Phase5,
    HelloWorld,
    SwapCard,
    Phase4_Fishing,
    FlappyFruit,
    Teddy_Attack,
    GameLayer,
    SortTheTool,
    OddBooOut,
};

/// A new scene holding a new layer of that screen (autoreleased); null while the screen is
/// not built yet, or when its build failed.
engine::Scene* makeScene(ScreenId id);

/// The screen's class name ("HelloWorld_Main"), as the event log and analytics name it.
const char* screenClassName(ScreenId id);

/// Where the back key leads from the screen; none where the platform side decides (the
/// splash and the main menu).
std::optional<ScreenId> backTarget(ScreenId id);
