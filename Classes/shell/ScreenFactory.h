#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace engine {
class Scene;
}

/// Every screen of the game. Navigation names screens by id and gets their scenes from
/// `makeScene`, so a screen can move or be missing without its callers changing. The screens
/// stand on this floor, so it cannot name them: the registry above them all installs their
/// makers (registry/ScreenRegistry.h).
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

inline constexpr std::size_t kScreenCount = std::size_t(ScreenId::OddBooOut) + 1;

/// Makes a new scene holding a new layer of one screen (autoreleased), or null.
using SceneMaker = engine::Scene* (*)();
/// One maker a screen, in `ScreenId` order; null for a screen that is not there.
using SceneMakers = std::array<SceneMaker, kScreenCount>;

/// Installs the makers `makeScene` uses (the array is copied). Once at start-up, before the
/// game launches.
void installSceneMakers(const SceneMakers& makers);

/// A new scene holding a new layer of that screen (autoreleased); null before the makers are
/// installed, for a screen without one, or when its build failed.
engine::Scene* makeScene(ScreenId id);

/// The screen's class name ("HelloWorld_Main"), as the event log and analytics name it.
const char* screenClassName(ScreenId id);

/// Where the back key leads from the screen; none where the platform side decides (the
/// splash and the main menu).
std::optional<ScreenId> backTarget(ScreenId id);
