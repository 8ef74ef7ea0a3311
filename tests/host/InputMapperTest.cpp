/*
 * Feeds hand-made SDL events to the input mapper and checks the engine events it emits. No window
 * or SDL start-up is involved: the helpers fill only the fields a test needs, and the fixture's
 * callback collects the output in `events`. Input arrives through handle(), while frame() stands
 * for one tick of the game loop and is what emits tilt readings and repeated moves. The tests
 * therefore depend on how the two calls are interleaved.
 */
#include "host/InputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::TouchPhase;
using Kind = engine::InputEvent::Kind;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    // Zeroing the whole union first leaves the fields not set here, such as the window id, at a
    // known value.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputMapperTest : public testing::Test {
protected:
    std::vector<InputEvent> events;
    // Declared after `events`, since its callback writes there: members are built in this order
    // and destroyed in reverse.
    host::InputMapper mapper{[this](const InputEvent& e) { events.push_back(e); }};
};

TEST_F(InputMapperTest, LeftButtonIsOneTouchInViewPixels) {
    mapper.setPixelScale(2, 2);  // a high-DPI window: drawable twice the window size
    const SDL_Event sequence[] = {
        mouseMotion(1, 1),                                           // not pressed: nothing
        mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),                    // Began
        mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),  // other buttons ignored
        mouseMotion(15, 25),                                         // Moved
        mouseButton(SDL_MOUSEBUTTONUP, 30, 40),                      // Ended
        mouseMotion(50, 50),                                         // released: nothing
    };
    for (const SDL_Event& e : sequence) mapper.handle(e);

    struct Expected {
        TouchPhase phase;
        float x, y;
    };
    const Expected expected[] = {
        {TouchPhase::Began, 20, 40}, {TouchPhase::Moved, 30, 50}, {TouchPhase::Ended, 60, 80}};
    // Fatal on a mismatch, because the loop below indexes `expected` by the number of events
    // received.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, Kind::Touch);
        EXPECT_EQ(events[i].phase, expected[i].phase);
        EXPECT_FLOAT_EQ(events[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(events[i].y, expected[i].y);
    }
}

TEST_F(InputMapperTest, TouchesCountFromThePictureCornerWhenBarsSurroundIt) {
    mapper.setPixelScale(2, 2);
    mapper.setPictureOrigin(100, 30);  // drawable pixels
    // Scaled first, then shifted by the origin: 60 * 2 - 100 = 20 and 20 * 2 - 30 = 10. Shifting
    // before scaling would give other numbers.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 60, 20));
    mapper.handle(mouseMotion(40, 10));  // over the bar: outside the picture, still reported
    mapper.cancelTouch();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FLOAT_EQ(events[0].x, 20);
    EXPECT_FLOAT_EQ(events[0].y, 10);
    EXPECT_FLOAT_EQ(events[1].x, -20);
    // The pointer was last at (40, 10), so 40 * 2 - 100 = -20 and 10 * 2 - 30 = -10. The scale and
    // origin must not be applied a second time to the remembered position.
    EXPECT_FLOAT_EQ(events[2].x, -20) << "cancelled where it last was, in picture pixels";
    EXPECT_FLOAT_EQ(events[2].y, -10);
}

TEST_F(InputMapperTest, LosingTheMouseMidPressCancelsAtTheLastPosition) {
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 6));
    mapper.handle(mouseMotion(7, 8));
    mapper.cancelTouch();
    mapper.cancelTouch();                                 // no touch left to cancel
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 9, 9));  // its release is not a touch
    // Began, Moved and one Cancelled; the second cancel and the late release add nothing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].phase, TouchPhase::Cancelled);
    EXPECT_FLOAT_EQ(events[2].x, 7);
    EXPECT_FLOAT_EQ(events[2].y, 8);
    EXPECT_FALSE(mapper.isTouching());
}

TEST_F(InputMapperTest, EscapeAndBackspaceAreTheBackKeyOtherKeysGoToTheHook) {
    std::vector<int> others;
    mapper.onKey = [&](int k) { others.push_back(k); };
    mapper.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    mapper.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat: not a second press
    mapper.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    mapper.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    mapper.handle(key(SDL_KEYDOWN, SDLK_F5));
    mapper.handle(key(SDL_KEYUP, SDLK_F5));
    // One event for Escape and one for Backspace: neither the repeat nor the key-up counts.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::BackKey);
    EXPECT_EQ(events[1].kind, Kind::BackKey);
    EXPECT_EQ(others, std::vector<int>{SDLK_F5});
}

struct TiltCase {
    const char* what;
    std::vector<SDL_Keycode> held;
    double ax, ay;
};

// Each case holds its keys for two frames and then leaves them up for two. A tilted case gives
// three events: two readings, then a single zero that levels the device. Opposite keys sum to
// zero, which is the same as no tilt, so that case gives none.
TEST_F(InputMapperTest, HeldTiltKeysReportHalfAGEveryFrameAndZeroOnceWhenReleased) {
    const TiltCase cases[] = {
        {"left arrow", {SDLK_LEFT}, -0.5, 0},
        {"D", {SDLK_d}, 0.5, 0},
        {"A", {SDLK_a}, -0.5, 0},
        {"up", {SDLK_UP}, 0, 0.5},
        {"down and right", {SDLK_DOWN, SDLK_RIGHT}, 0.5, -0.5},
        {"left and right cancel", {SDLK_LEFT, SDLK_RIGHT}, 0, 0},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The mapper is shared by the cases, so each must end with its keys up and the zero
        // already sent.
        events.clear();
        for (SDL_Keycode k : c.held) mapper.handle(key(SDL_KEYDOWN, k));
        mapper.frame();
        mapper.frame();
        for (SDL_Keycode k : c.held) mapper.handle(key(SDL_KEYUP, k));
        mapper.frame();
        mapper.frame();
        const bool tilted = c.ax != 0 || c.ay != 0;
        ASSERT_EQ(events.size(), tilted ? 3u : 0u);
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, Kind::Acceleration);
            // Events 0 and 1 come from the held frames, event 2 from the first frame after
            // release.
            EXPECT_DOUBLE_EQ(events[i].ax, i < 2 ? c.ax : 0);
            EXPECT_DOUBLE_EQ(events[i].ay, i < 2 ? c.ay : 0);
        }
    }
}

TEST_F(InputMapperTest, ReleasingTiltOnFocusLossLevelsTheDevice) {
    mapper.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    mapper.frame();
    mapper.releaseTilt();  // the key-up will go to another window
    mapper.frame();
    mapper.frame();
    // The first frame reports the tilt, the second the zero, and the third is silent.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[1].ax, 0);
}

// After real motion the mapper repeats the last position once a frame, for kMovingFrames frames
// without a report. Frames that had their own reports get no extra move, and a press that has not
// moved yet gets none either.
TEST_F(InputMapperTest, AMouseMovingWithTheButtonHeldMovesEveryFrameAsAFingerWould) {
    struct Frame {
        int motions;   // the mouse's own reports this frame
        size_t moves;  // moves the game gets
    };
    std::vector<Frame> frames = {{0, 0}, {2, 2}};  // held still, then two reports in one frame
    for (int i = 0; i < host::InputMapper::kMovingFrames; ++i) frames.push_back({0, 1});
    frames.push_back({0, 0});  // held still long enough: nothing more
    // A new report after the pause starts the repeats afresh, so the quiet frame after it has a
    // move again.
    frames.push_back({1, 1});
    frames.push_back({0, 1});

    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Drops the Began event, so the counts below are moves alone.
    events.clear();
    int x = 10;
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // Each report shifts x by 5, so two reports in one frame give two distinct positions, and
        // the last must match x.
        for (int m = 0; m < frames[f].motions; ++m) mapper.handle(mouseMotion(x += 5, 10));
        mapper.frame();
        ASSERT_EQ(events.size(), frames[f].moves);
        for (const InputEvent& e : events) EXPECT_EQ(e.phase, TouchPhase::Moved);
        if (!events.empty()) {
            EXPECT_FLOAT_EQ(events.back().x, float(x)) << "where the pointer is";
        }
        events.clear();
    }
    // The release comes while repeats are still due, so the frame after it shows that they stop.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, x, 10));
    mapper.frame();
    ASSERT_EQ(events.size(), 1u) << "released: no moves after the end";
    EXPECT_EQ(events[0].phase, TouchPhase::Ended);
}

}  // namespace
