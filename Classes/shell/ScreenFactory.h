#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "shell/ScreenTable.h"

namespace engine {
class Scene;
}

/// Every screen of the game, in the order of the screen table (shell/ScreenTable.h).
/// Navigation names screens by id and gets their scenes from `makeScene`, so a screen can move
/// or be missing without its callers changing. The screens stand on this floor, so it cannot
/// name them: the registry above them all installs their makers (registry/ScreenRegistry.h).
enum class ScreenId {
#define PELVARO_SCREEN_ID(id, className, analyticsName, back, maker) id,
    PELVARO_SCREENS(PELVARO_SCREEN_ID)
#undef PELVARO_SCREEN_ID
};

#define PELVARO_SCREEN_ONE(id, className, analyticsName, back, maker) +1
inline constexpr std::size_t kScreenCount = 0 PELVARO_SCREENS(PELVARO_SCREEN_ONE);
#undef PELVARO_SCREEN_ONE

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

/// The screen's class name ("HelloWorld_Main"), as the event log names it.
const char* screenClassName(ScreenId id);

/// The name analytics records when the screen is built ("Pelvaro_HelloWorld_Main"); null for
/// a screen that sends none (the splash).
const char* screenAnalyticsName(ScreenId id);

/// Where the back key leads from the screen; none where the platform side decides (the
/// splash and the main menu).
std::optional<ScreenId> backTarget(ScreenId id);
