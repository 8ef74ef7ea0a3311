/*
 * Plays short scripts through ScriptRunner on a real Director and checks what arrives in the game
 * and in which frame. Touches, the back key and tilts end up in a ProbeLayer of the running scene,
 * pause and resume in a RecordingApp, and native messages in a hook that notes them. The fixture
 * wires these together, and play parses and runs one script and returns the frames it took. Frames
 * are compared relative to a start count, as the Director keeps counting from one script to the
 * next.
 */
#include "driver/ScriptRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/ScriptParser.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"

namespace {

using driver::ScriptParser;
using driver::ScriptRunner;
using engine::Director;

// Also used for the expected values. Tables that leave out the frame get 0 there, and their tests
// do not compare it.
struct Seen {
    std::string what;
    float x = 0, y = 0;
    uint64_t frame = 0;
};

// Records what reaches the running scene, with the frame it arrived in.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create(std::vector<Seen>* seen) {
        auto* layer = new ProbeLayer(seen);
        layer->init();
        // The three switches turn on the touch, back key and accelerometer callbacks that are
        // overridden below.
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->setAccelerometerEnabled(true);
        layer->autorelease();
        return layer;
    }
    void touchesBegan(const engine::TouchSet& t) override { note("down", t); }
    void touchesMoved(const engine::TouchSet& t) override { note("move", t); }
    void touchesEnded(const engine::TouchSet& t) override { note("up", t); }
    void touchesCancelled(const engine::TouchSet& t) override { note("cancel", t); }
    void keyBackClicked() override { seen_->push_back({"back", 0, 0, frame()}); }
    void didAccelerate(double x, double y, double z, double) override {
        // std::to_string prints six decimals, so 0.5 is noted as "0.500000".
        seen_->push_back(
            {"tilt " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z), 0, 0,
             frame()});
    }

private:
    explicit ProbeLayer(std::vector<Seen>* seen) : seen_(seen) {}
    static uint64_t frame() { return Director::instance().frameCount(); }
    void note(const char* what, const engine::TouchSet& touches) {
        for (engine::Touch* touch : touches)
            seen_->push_back({what, touch->getLocation().x, touch->getLocation().y, frame()});
    }
    // Not owned. It points into the fixture, whose TearDown resets the Director while the vector
    // is still alive.
    std::vector<Seen>* seen_;
};

class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& director = Director::instance();
        // The Director is shared by the whole process, so whatever an earlier test left in it has
        // to go first.
        director.reset();
        director.setDesignResolution({768, 1024});
        // Equal to the design resolution, so points map one to one unless a test picks another
        // size.
        director.setFrameSize({768, 1024});
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ProbeLayer::create(&seen));
        director.runWithScene(scene);
        hooks.app = &app;
        hooks.native = [this](std::string_view name, std::string_view text) {
            // The bar shows an empty text too: a message without one is noted as "name|".
            natives.push_back(std::string(name) + "|" + std::string(text));
            return name != "Unknown";
        };
    }
    void TearDown() override {
        Director::instance().reset();
        // A test may have changed the size, and the Director outlives the fixture.
        Director::instance().setFrameSize({768, 1024});
    }

    // Runs a script; returns the frames it took.
    uint64_t play(const char* text) {
        const auto script = ScriptParser::parse(text, "t");
        EXPECT_TRUE(script.ok()) << script.error;
        // Built anew for each script from the fixture's hooks, so a test sets its own hooks before
        // it calls play.
        ScriptRunner runner(hooks);
        const uint64_t start = Director::instance().frameCount();
        runner.run(script.commands);
        return Director::instance().frameCount() - start;
    }

    std::vector<Seen> seen;
    std::vector<std::string> natives;
    RecordingApp app;
    ScriptRunner::Hooks hooks;
};

struct FramesCase {
    const char* script;
    uint64_t frames;
};
// A command that delivers input takes one frame, and tap takes two since down and up each need
// their own. A drag adds its moves between them: 0.5 s is 1 + 30 + 1 = 32 frames, and with no
// duration only the 2 remain. Dump, setting and finger send nothing to the game and take no frame.
constexpr FramesCase kFrameCosts[] = {
    {"wait 0.5", 30},
    {"wait 0", 0},
    {"wait 0.0084", 1},
    {"down 1 1", 1},
    {"move 1 1", 1},
    {"up 1 1", 1},
    {"cancel", 1},
    {"tap 1 1", 2},
    {"back", 1},
    {"pause", 1},
    {"resume", 1},
    {"tilt 0 0 -1", 1},
    {"native A", 1},
    {"dump", 0},
    {"setting k", 0},
    {"finger 2", 0},
    {"drag 0 0 10 10 0.5", 32},
    {"drag 0 0 10 10 0", 2},
};

TEST_F(ScriptRunnerTest, EachCommandRunsItsFrames) {
    for (const FramesCase& c : kFrameCosts) EXPECT_EQ(play(c.script), c.frames) << c.script;
}

TEST_F(ScriptRunnerTest, TouchesArriveInDesignUnitsWhateverTheFrameSize) {
    // Scales of 1, 0.75 and 0.5, then a size of another shape, where width and height no longer
    // shrink alike. The script's 398 236 must reach the layer unchanged in all four, apart from
    // float rounding.
    for (engine::Size frame : {engine::Size{768, 1024}, engine::Size{576, 768},
                               engine::Size{384, 512}, engine::Size{1000, 700}}) {
        Director::instance().setFrameSize(frame);
        // The vector is shared by the rounds, and the checks below index it from 0.
        seen.clear();
        const uint64_t start = Director::instance().frameCount();
        play("tap 398 236");
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].what, "down");
        EXPECT_EQ(seen[1].what, "up");
        EXPECT_EQ(seen[0].frame, start + 1);  // delivered in the command's own frame
        EXPECT_EQ(seen[1].frame, start + 2);
        for (const Seen& s : seen) {
            EXPECT_NEAR(s.x, 398, 1e-3) << frame.width;
            EXPECT_NEAR(s.y, 236, 1e-3) << frame.width;
        }
    }
}

TEST_F(ScriptRunnerTest, DragMovesEveryFrameAlongTheLineAndEndsOnTheEndPoint) {
    const uint64_t start = Director::instance().frameCount();
    play("drag 100 200 160 140 0.05");  // three frames of moves
    ASSERT_EQ(seen.size(), 5u);
    // 0.05 s is three moves, each a third of the way (60, -60), so 20 further right and 20 lower.
    // The third already stands on the end point, and up repeats it in a frame of its own.
    const Seen expected[] = {{"down", 100, 200, start + 1},
                             {"move", 120, 180, start + 2},
                             {"move", 140, 160, start + 3},
                             {"move", 160, 140, start + 4},
                             {"up", 160, 140, start + 5}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(seen[i].what, expected[i].what) << i;
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3) << i;
        EXPECT_EQ(seen[i].frame, expected[i].frame) << i;
    }
}

TEST_F(ScriptRunnerTest, CancelEndsTheTouchWhereItLastWas) {
    // The command has no coordinates, so the runner must remember the last point, here that of the
    // move and not that of the down.
    play("down 10 20\nmove 30 40\ncancel");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].what, "cancel");
    EXPECT_NEAR(seen[2].x, 30, 1e-3);
    EXPECT_NEAR(seen[2].y, 40, 1e-3);
}

TEST_F(ScriptRunnerTest, EachFingerIsItsOwnTouchWithItsOwnLastPoint) {
    // A finger command holds for what follows, and the script begins with finger 1. Its cancel
    // comes at (10, 20), where it went down, untouched by the move that finger 2 made in between.
    play("down 10 20\nfinger 2\ndown 50 60\nmove 70 80\nfinger 1\ncancel\nfinger 2\nup 70 80");
    const Seen expected[] = {
        {"down", 10, 20}, {"down", 50, 60}, {"move", 70, 80}, {"cancel", 10, 20}, {"up", 70, 80}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(seen[i].what, expected[i].what) << i;
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3) << i;
    }
}

TEST_F(ScriptRunnerTest, BackTiltAndTheApplicationEntriesReachTheGame) {
    play(
        "back\ntilt 0.5 -0.25 -1\npause\nresume\nnative ScaleMyView 90\nnative "
        "isAdColonyAdAvailable");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].what, "back");
    EXPECT_EQ(seen[1].what, "tilt 0.500000 -0.250000 -1.000000");
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(natives, (std::vector<std::string>{"ScaleMyView|90", "isAdColonyAdAvailable|"}));
}

TEST_F(ScriptRunnerTest, AfterFrameSeesEveryFrame) {
    int frames = 0;
    hooks.afterFrame = [&] { ++frames; };
    play("wait 1\ntap 1 1\ndump");
    // 60 frames of waiting and 2 for the tap; the dump runs none, so the hook is not called for
    // it.
    EXPECT_EQ(frames, 62);
}

TEST_F(ScriptRunnerTest, TheRunStopsWhenTheDirectorEnds) {
    const auto script = ScriptParser::parse("wait 0.1\nnative End\nwait 10\nnative After", "t");
    ASSERT_TRUE(script.ok());
    // Replaces the fixture's hook before the runner is built, and ends the Director from inside a
    // running command.
    hooks.native = [this](std::string_view name, std::string_view) {
        natives.emplace_back(name);
        if (name == "End") Director::instance().end();
        return true;
    };
    ScriptRunner runner(hooks);
    const uint64_t start = Director::instance().frameCount();
    EXPECT_EQ(runner.run(script.commands), ScriptRunner::Outcome::DirectorEnded);
    EXPECT_EQ(natives, (std::vector<std::string>{"End"}));
    // The first wait is 6 frames and the native command 1, which leaves room for one more. Going
    // on with the second wait would take 600.
    EXPECT_LE(Director::instance().frameCount() - start, 8u);
}

TEST_F(ScriptRunnerTest, AScreenshotWithoutATakerCountsAsFailed) {
    const auto script = ScriptParser::parse("screenshot a.png\nscreenshot b.png", "t");
    // The fixture sets no hook for screenshots. The count of 2 shows that the first failure does
    // not stop the script.
    ScriptRunner runner(hooks);
    runner.run(script.commands);
    EXPECT_EQ(runner.failedScreenshots(), 2);
}

}  // namespace
