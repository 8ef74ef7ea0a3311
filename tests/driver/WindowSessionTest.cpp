/*
 * Tests two parts of the window driver: the static mapping from a key and its Ctrl state to an
 * entry name, checked against a table, and what a session reports when it finds no display. The
 * second test hides the display variables behind guards, runs a session with an application that
 * refuses to launch, and reads the captured stderr.
 */
#include "driver/WindowSession.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace {

struct DeveloperKeyCase {
    SDL_Keycode key;
    bool ctrl;
    const char* entry;  // null: the key sends nothing
};

constexpr DeveloperKeyCase kDeveloperKeys[] = {
    {SDLK_b, true, "ScaleMyView"},
    {SDLK_v, true, "isAdColonyAdAvailable"},
    {SDLK_c, true, "AdColonyVideoShown"},
    {SDLK_s, true, "saveShareCallback"},
    // What a child banging on the keyboard presses.
    {SDLK_b, false, nullptr},
    {SDLK_v, false, nullptr},
    {SDLK_c, false, nullptr},
    {SDLK_s, false, nullptr},
    {SDLK_x, true, nullptr},
};

TEST(WindowSessionTest, DeveloperKeysNeedCtrl) {
    for (const DeveloperKeyCase& c : kDeveloperKeys) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + (c.ctrl ? " with Ctrl" : ""));
        const char* entry = driver::WindowSession::developerEntry(c.key, c.ctrl);
        if (!c.entry)
            EXPECT_EQ(entry, nullptr);
        else
            EXPECT_STREQ(entry, c.entry);
    }
    EXPECT_NE(driver::WindowSession::keyHelp().find("Ctrl+B"), std::string::npos);
}

// Unsets an environment variable for the life of the guard.
class UnsetVariable {
public:
    explicit UnsetVariable(const char* name) : name_(name) {
        // Copies the value before unsetenv, which may invalidate the pointer from getenv. A
        // variable set to an empty string still fills old_, so it differs from one that was unset.
        if (const char* value = std::getenv(name)) old_ = value;
        unsetenv(name);
    }
    ~UnsetVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
    }

private:
    // Held as a pointer and read again in the destructor, so the name must outlive the guard;
    // string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// Ends the session at once should a window open after all.
struct RefusesToLaunch : engine::Application {
    bool asked = false;
    bool applicationDidFinishLaunching() override {
        asked = true;
        return false;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(WindowSessionTest, WithoutADisplayItSaysSoAndHowToRunHeadless) {
    // Named locals, so the variables stay unset until the test ends, after run() has returned.
    const UnsetVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"),
        driverName("SDL_VIDEODRIVER");
    RefusesToLaunch game;
    driver::WindowSession session(game, [](std::string_view, std::string_view) { return true; },
                                  {});
    testing::internal::CaptureStderr();
    const int status = session.run();
    const std::string said = testing::internal::GetCapturedStderr();
    // Comes after the capture has ended, so that a skip does not leave stderr redirected.
    if (game.asked) GTEST_SKIP() << "this machine has a real display";
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}

}  // namespace
