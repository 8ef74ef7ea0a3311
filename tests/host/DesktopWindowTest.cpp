/*
 * Runs the desktop host against SDL's offscreen driver and checks how it paces frames, passes on
 * events and fits the picture into the window. The first test queues its events from the launch
 * callback, since run() blocks until a quit event arrives; a timer sends that event after a
 * second. The second test skips the loop, draws a single frame and reads its pixels. Both use the
 * shared Director, which TearDown resets.
 */
#include "host/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::InputEvent;

// Launches, then lets the test script SDL events; counts lifecycle calls.
class ScriptedApp : public engine::Application {
public:
    std::function<void()> onLaunch;
    int background = 0, foreground = 0;
    bool applicationDidFinishLaunching() override {
        // Calling an empty std::function throws, so an app without a script skips it.
        if (onLaunch) onLaunch();
        return true;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
};

void push(SDL_Event event) {
    // SDL copies the event into its queue, so the address of a local parameter is enough.
    SDL_PushEvent(&event);
}

SDL_Event windowEvent(SDL_Window* window, Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SDL window events name their window by ID, which ties the scripted focus change to the
    // window under test.
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = which;
    return e;
}

Uint32 pushQuit(Uint32, void*) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Returning 0 stops an SDL timer from firing again.
    return 0;
}

class DesktopWindowTest : public testing::Test {
protected:
    // No window on the screen of whoever runs the tests; the environment still decides.
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }
    void TearDown() override { engine::Director::instance().reset(); }
};

TEST_F(DesktopWindowTest, RunsPacedFixedFramesAndFeedsInputAndLifecycle) {
    host::DesktopWindow window("test", 288, 384);
    ASSERT_TRUE(window.open());
    ScriptedApp app;
    std::vector<InputEvent> seen;
    std::vector<bool> transitions;
    std::vector<int> keys;
    window.onInput = [&](const InputEvent& e) { seen.push_back(e); };
    window.onForeground = [&](bool fg) { transitions.push_back(fg); };
    window.onKey = [&](int k) { keys.push_back(k); };
    engine::Director& director = engine::Director::instance();
    // The Director outlives a single run, so frames and time are measured as differences from
    // here.
    const uint64_t framesBefore = director.frameCount();
    const double timeBefore = director.totalTime();
    app.onLaunch = [&] {
        // No release is queued for this press, so the touch is still down when the focus goes and
        // has to end as Cancelled.
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = 10, down.button.y = 20;
        push(down);
        push(windowEvent(window.sdlWindow(), SDL_WINDOWEVENT_FOCUS_LOST));
        push(windowEvent(window.sdlWindow(), SDL_WINDOWEVENT_FOCUS_GAINED));
        SDL_Event f2{};
        f2.type = SDL_KEYDOWN;
        f2.key.keysym.sym = SDLK_F2;
        push(f2);
        SDL_AddTimer(1000, pushQuit, nullptr);
    };
    EXPECT_EQ(window.run(app), 0);

    EXPECT_EQ(director.frameSize(), (engine::Size{288, 384})) << "touches map onto the drawable";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Cancelled) << "focus lost mid-press";
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    EXPECT_EQ(transitions, (std::vector<bool>{false, true}));
    EXPECT_EQ(keys, std::vector<int>{SDLK_F2});

    const uint64_t frames = director.frameCount() - framesBefore;
    EXPECT_GE(frames, 10u);
    EXPECT_LE(frames, 75u) << "about 60 frames in a second, not as many as possible";
    // Game time counts frames, not the clock: 60 frames add exactly 1 s, however long they really
    // took.
    EXPECT_NEAR(director.totalTime() - timeBefore, frames / 60.0, 1e-9) << "fixed 1/60 s steps";
}

TEST_F(DesktopWindowTest, AWindowOfAnotherShapeShowsThePictureWholeBetweenBlackBars) {
    host::DesktopWindow window("test", 900, 700);
    ASSERT_TRUE(window.open());
    host::GLRenderer* renderer = window.renderer();
    ASSERT_NE(renderer, nullptr);
    // The height decides: 700 * 768 / 1024 = 525. That leaves 375 columns for the bars, 187 on the
    // left and 188 on the right, so the picture covers columns 187 to 711.
    EXPECT_EQ(engine::Director::instance().frameSize(), (engine::Size{525, 700}))
        << "touches map through the picture, not the window";

    engine::DrawList list;
    const engine::Color4B white{255, 255, 255, 255};
    list.addQuad(nullptr, engine::BlendFunc::premultiplied(),
                 {{0, 0, 0, 1, white},
                  {768, 0, 1, 1, white},
                  {0, 1024, 0, 0, white},
                  {768, 1024, 1, 0, white}});
    renderer->drawFrame(list, {0, 0, 1, 1});
    engine::Image image;
    ASSERT_TRUE(renderer->readFrame(image)) << "read before the swap";
    ASSERT_EQ(image.width, 900);
    // Returns the red byte only, which is 255 in the white picture and 0 in a bar.
    auto at = [&image](int x, int y) { return image.rgba[(size_t(y) * image.width + x) * 4]; };
    EXPECT_EQ(at(186, 350), 0) << "left bar";
    EXPECT_EQ(at(187, 350), 255) << "the picture, its whole width";
    EXPECT_EQ(at(711, 699), 255);
    EXPECT_EQ(at(712, 0), 0) << "right bar";
    // Offset 2 is the blue byte. The clear colour is pure blue, whose red byte is 0 too, so the
    // checks above could not tell it from black.
    EXPECT_EQ(image.rgba[(size_t(350) * 900 + 5) * 4 + 2], 0)
        << "bars are black, not the clear colour";
}

}  // namespace
