#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bridge/NDKHelper.h"
#include "bridge/PlatformSeam.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "game/screens/ScreenTestSupport.h"
#include "shell/GameState.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Everything a player could see or hear of a screen: each node's place, size, turn, look
// and running actions, and how many loops are sounding.
void describe(const engine::Node* node, std::string& out) {
    const Vec2 at = node->getPosition();
    char line[192];
    std::snprintf(line, sizeof line, "%s %.2f %.2f %.3f %.3f %.2f %d %d %u\n", node->typeName(),
                  at.x, at.y, node->getScaleX(), node->getScaleY(), node->getRotation(),
                  node->isVisible() ? 1 : 0, int(node->getOpacity()),
                  node->numberOfRunningActions());
    out += line;
    for (const engine::Node* child : node->getChildren()) describe(child, out);
}

// Each screen that holds something while a finger is down, held by a drag that stops short of
// lifting. A cancel there must leave the screen exactly as a release at the same point does.
struct Hold {
    const char* what;
    std::function<void()> open;  // starts the screen and brings it to where the drag begins
    Vec2 from, to;
    int steps;
};

class CancelledTouchTest : public screentest::ScreenTest {
protected:
    // The same start as the fixture's, again, so two runs of one case begin alike.
    void restart() {
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setDesignResolution({768, 1024});
        director.setFrameSize({768, 1024});
        engine::Settings::instance().reset();
        std::filesystem::remove_all(dataDir);
        engine::Settings::instance().load();
        engine::Settings::instance().setFloat("Scale_Ratio", 1.0f);
        SceneScaleRule::install();
        engine::AudioEngine::instance().reset();
        PlatformSeam::instance().clear();
        NDKHelper::selectorList.clear();
        resetGameState();
        engine::seedRandom(7);
        Selected_Character = 1;
        HelloWorld_HelpOnce = 1;
        SortTheTool_HelpOnce = 1;
    }

    // The drag, ended by `ending` where it stopped, then a second and a half; the screen.
    std::string play(const Hold& hold, TouchPhase ending) {
        restart();
        hold.open();
        drag(hold.from, hold.to, hold.steps, false);
        touch(ending, hold.to.x, hold.to.y);
        frames(1);
        seconds(1.5);
        std::string screen = running() + "\n";
        screen += "loops " + std::to_string(engine::AudioEngine::instance().playingLoops()) + "\n";
        if (engine::Scene* s = engine::Director::instance().runningScene()) describe(s, screen);
        return screen;
    }

    void openScreen(ScreenId id) {
        scene = makeScene(id);
        ASSERT_NE(scene, nullptr);
        engine::Director::instance().runWithScene(scene);
        frames(1);
    }
};

TEST_F(CancelledTouchTest, ACancelledHoldLetsGoAsAReleaseDoes) {
    const auto opened = [this](ScreenId id, double wait = 0) {
        return [this, id, wait] {
            openScreen(id);
            seconds(wait);
        };
    };
    const Hold kHolds[] = {
        {"thermometer", opened(ScreenId::Phase1), {150, 162}, {250, 350}, 5},
        {"stethoscope", opened(ScreenId::Phase1), {373, 156}, {300, 400}, 6},
        {"blood pressure cuff", opened(ScreenId::Phase2), {145, 162}, {300, 350}, 5},
        {"ice pack", opened(ScreenId::Phase3), {145, 162}, {250, 300}, 5},
        {"ointment tube", opened(ScreenId::Phase3), {380, 156}, {500, 700}, 5},
        {"X-ray scan", opened(ScreenId::Phase4), {590, 830}, {450, 300}, 4},
        {"X-ray on the break", opened(ScreenId::Phase4), {590, 830}, {352, 333}, 12},
        {"plaster",
         [&] {
             openScreen(ScreenId::Phase4);
             drag({590, 830}, {352, 333}, 12);  // the scan finds the break
             tap(354, 333);
             seconds(1.6);
         },
         {230, 153},
         {600, 600},
         4},
        {"magnifier", opened(ScreenId::Phase5), {150, 156}, {300, 400}, 6},
        {"eye checker", opened(ScreenId::Phase5), {600, 172}, {400, 400}, 6},
        {"brick paddle",
         [&] {
             openScreen(ScreenId::HelloWorld);
             tap(600, 600);
         },
         {384, 150},
         {200, 150},
         4},
        {"fishing arrow", opened(ScreenId::Phase4_Fishing, 4.1), {680, 70}, {680, 70}, 30},
        {"fishing hook", opened(ScreenId::Phase4_Fishing, 4.1), {538, 70}, {538, 70}, 20},
    };
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.what);
        const std::string released = play(hold, TouchPhase::Ended);
        const std::string cancelled = play(hold, TouchPhase::Cancelled);
        EXPECT_EQ(cancelled, released);
    }
}

}  // namespace
