/*
 * Drives the splash screen with touches and the back key and checks what it asks of the platform,
 * the audio engine and the Director. The fixture builds the scene through makeScene and runs it,
 * then takes the screen from the scene's first child. A touch that ends on the play picture starts
 * the looping music at once, but the main menu replaces the splash only when a later frame runs.
 */
#include "shell/SplashActivity.h"

#include "bridge/PlatformClasses.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Sprite.h"
#include "game/GameTestFixture.h"
#include "shell/SceneScaleRule.h"

namespace {

using gametest::GameTest;

class SplashActivityTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Settings::instance().setFloat("Scale_Ratio", 1.0f);
        SceneScaleRule::install();
        splashScene = makeScene(ScreenId::Splash);
        engine::Director::instance().runWithScene(splashScene);
        splash = dynamic_cast<SplashActivity*>(splashScene->getChildren().front());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use splash
        // and its picture without checking them again.
        ASSERT_NE(splash, nullptr);
        ASSERT_NE(splash->playPicture(), nullptr) << "needs play_portrait.png from the asset pack";
    }
    void tap(float x, float y) {
        down(x, y);
        // The press gets a frame of its own before the release, as with a real finger.
        frames(1);
        up(x, y);
        frames(1);
    }

    engine::Scene* splashScene = nullptr;
    SplashActivity* splash = nullptr;
};

TEST_F(SplashActivityTest, BuildHidesTheFurtherAppsButtonAndPlacesThePictures) {
    const auto* hide = rec.call("hideMore");
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->cls, platform::kApplicationClass);
    // JNI notation for a method that takes no parameters and returns an object.
    EXPECT_EQ(hide->signature, "()Lcom/quorbit/pelvaro/Pelvaro;");
    EXPECT_EQ(splash->playPicture()->getPosition(), engine::Vec2(398, 236));
    ASSERT_EQ(splash->getChildrenCount(), 2u);
    EXPECT_EQ(splash->getChildren()[0]->imageName(), "splash_quorbit_portarit.png");
    EXPECT_EQ(splashScene->screenName(), "SplashActivity");
}

TEST_F(SplashActivityTest, TapOnPlayStartsTheMusic) {
    tap(398, 236);
    ASSERT_EQ(rec.music.size(), 1u);
    EXPECT_EQ(rec.music[0].file, "main_Back ground score.ogg");
    EXPECT_TRUE(rec.music[0].loop);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().backgroundMusicVolume(), 10.0f);
    // The main menu takes over at the next frame.
    frames(1);
    engine::Scene* running = engine::Director::instance().runningScene();
    ASSERT_NE(running, splashScene);
    EXPECT_EQ(running->screenName(), "HelloWorld_Main");
}

struct TouchCase {
    const char* what;
    engine::Vec2 begins, ends;
    bool starts;
};

TEST_F(SplashActivityTest, OnlyWhereTheTouchEndsCounts) {
    const TouchCase kCases[] = {
        {"outside", {100, 900}, {100, 900}, false},
        {"begins outside, ends on play", {100, 900}, {398, 236}, true},
        {"begins on play, ends outside", {398, 236}, {700, 700}, false},
    };
    for (const TouchCase& c : kCases) {
        rec.music.clear();
        // No frame runs in this loop. The second case asks for the main menu, and without a frame
        // the splash stays in place to receive the third case.
        down(c.begins.x, c.begins.y);
        move(c.ends.x, c.ends.y);
        up(c.ends.x, c.ends.y);
        EXPECT_EQ(rec.music.size(), c.starts ? 1u : 0u) << c.what;
    }
}

TEST_F(SplashActivityTest, BackKeyIsHandedToThePlatformSide) {
    engine::Director::instance().keypadDispatcher().dispatchBack();
    const auto* call = rec.call("getInstance");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->cls, platform::kApplicationClass);
    // A scene change would take effect in this frame, so the splash still running shows that the
    // key did not start one.
    frames(1);
    EXPECT_EQ(engine::Director::instance().runningScene(), splashScene);
}

}  // namespace
