/*
 * Looks up a screen's names and back target in a constant table expanded from PELVARO_SCREENS and
 * makes its scene through a separate array of function pointers, both indexed by the ScreenId's
 * number.
 */
#include "shell/ScreenFactory.h"

#include <iterator>

namespace {

struct ScreenRow {
    ScreenId id;
    const char* className;
    const char* analyticsName;
    std::optional<ScreenId> back;
};

constexpr ScreenRow kScreens[] = {
#define PELVARO_SCREEN_ROW(id, className, analyticsName, back, maker) \
    {ScreenId::id, className, analyticsName, back},
    PELVARO_SCREENS(PELVARO_SCREEN_ROW)
#undef PELVARO_SCREEN_ROW
};

SceneMakers installedMakers{};

// A number outside the enum gives null, a negative one too because the cast to size_t makes it
// huge; the lookups below then answer with their fallbacks.
const ScreenRow* row(ScreenId id) {
    const auto index = std::size_t(id);
    return index < std::size(kScreens) ? &kScreens[index] : nullptr;
}

}  // namespace

void installSceneMakers(const SceneMakers& makers) {
    installedMakers = makers;
}

engine::Scene* makeScene(ScreenId id) {
    const auto index = std::size_t(id);
    if (index >= installedMakers.size() || !installedMakers[index]) return nullptr;
    return installedMakers[index]();
}

const char* screenClassName(ScreenId id) {
    const ScreenRow* screen = row(id);
    return screen ? screen->className : "";
}

const char* screenAnalyticsName(ScreenId id) {
    const ScreenRow* screen = row(id);
    return screen ? screen->analyticsName : nullptr;
}

std::optional<ScreenId> backTarget(ScreenId id) {
    const ScreenRow* screen = row(id);
    return screen ? screen->back : std::nullopt;
}
