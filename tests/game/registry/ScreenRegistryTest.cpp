/*
 * Checks that every screen id up to kScreenCount builds a scene carrying that id's own name, and
 * that launching fails with a logged message when no scene makers are installed.
 */
#include "registry/ScreenRegistry.h"

#include "engine/core/Scene.h"
#include "game/GameTestFixture.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenFactory.h"

namespace {

using gametest::GameTest;

class ScreenRegistryTest : public GameTest {};

TEST_F(ScreenRegistryTest, EveryScreenIdMakesItsOwnScreen) {
    for (std::size_t i = 0; i < kScreenCount; ++i) {
        const auto id = ScreenId(i);
        SCOPED_TRACE(screenClassName(id));
        engine::Scene* scene = makeScene(id);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->screenName(), screenClassName(id));
    }
}

TEST_F(ScreenRegistryTest, WithoutTheRegistryTheGameDoesNotLaunch) {
    installSceneMakers({});
    EXPECT_EQ(makeScene(ScreenId::Splash), nullptr);
    AppDelegate app;
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(rec.logged("no splash scene"));
    // Puts the makers back after the empty set above, so that tests run later do not inherit it.
    registerScreens();
}

}  // namespace
