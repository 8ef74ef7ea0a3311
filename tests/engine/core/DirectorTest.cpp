/*
 * These tests step the shared Director frame by frame and check when scene changes, pausing, view
 * mapping and time measurements take effect. Scene changes are only queued by replace, push and
 * pop, so each test runs a frame before looking at the result. The base fixture supplies the
 * running scene, and a trace sink records the scene names reported along the way.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Layer.h"
#include "engine/core/Trace.h"
#include "engine/render/Texture2D.h"

namespace {

using enginetest::EngineTest;

// Keeps the pointer and not a copy, so the name must outlive the layer. The tests pass string
// literals.
class NamedLayer : public engine::Layer {
public:
    explicit NamedLayer(const char* name) : name_(name) {}
    const char* className() const override { return name_; }

private:
    const char* name_;
};

// The layer's className is what the trace sink receives as the scene's name, which lets a test
// tell its scenes apart.
engine::Scene* sceneNamed(const char* name) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new NamedLayer(name);
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

struct SceneRecorder : engine::TraceSink {
    // The view is copied into a string because its text may not last beyond the call.
    void onScene(std::string_view name) override { scenes.emplace_back(name); }
    std::vector<std::string> scenes;
};

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Installed after the base setup, so the list starts empty for the test itself.
        engine::setTraceSink(&recorder);
    }
    void TearDown() override {
        // The sink is a global pointer to a member of this fixture, so it is cleared before the
        // fixture goes away.
        engine::setTraceSink(nullptr);
        EngineTest::TearDown();
    }
    SceneRecorder recorder;
};

TEST_F(DirectorTest, ReplaceTakesEffectAtTheStartOfTheNextFrame) {
    engine::Director& director = engine::Director::instance();
    engine::Scene* next = sceneNamed("Menu");
    director.replaceScene(next);
    EXPECT_EQ(director.runningScene(), scene);
    EXPECT_FALSE(next->isRunning());
    frames(1);
    EXPECT_EQ(director.runningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(recorder.scenes, std::vector<std::string>{"Menu"});
}

TEST_F(DirectorTest, SceneChangeHookRunsOnReplaceAndPushButNotOnPop) {
    engine::Director& director = engine::Director::instance();
    std::vector<std::pair<engine::Scene*, engine::Scene*>> calls;
    director.setSceneChangeHook(
        [&](engine::Scene* out, engine::Scene* in) { calls.emplace_back(out, in); });
    engine::Scene* pushed = sceneNamed("Pushed");
    director.pushScene(pushed);
    // Each change gets its own frame, so the next request starts from a scene that is really
    // running.
    frames(1);
    director.popScene();
    frames(1);
    engine::Scene* replaced = sceneNamed("Replaced");
    director.replaceScene(replaced);
    frames(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, scene);
    EXPECT_EQ(calls[0].second, pushed);
    // The outgoing scene is the original one again, which shows that the pop took effect although
    // the hook was not called for it.
    EXPECT_EQ(calls[1].first, scene);
    EXPECT_EQ(calls[1].second, replaced);
    EXPECT_EQ(director.runningScene(), replaced);
}

TEST_F(DirectorTest, ReplacedSceneIsDestroyedWithItsNodes) {
    engine::Director& director = engine::Director::instance();
    engine::Node* child = engine::Node::create();
    // This extra reference keeps the node alive after its scene is destroyed, so its state can
    // still be read below.
    child->retain();
    scene->addChild(child);
    director.replaceScene(sceneNamed("Next"));
    frames(2);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->referenceCount(), 1u);  // only the test's reference is left
    child->release();
}

TEST_F(DirectorTest, PausedDirectorStopsTimeButKeepsDrawing) {
    engine::Director& director = engine::Director::instance();
    int fires = 0;
    // An interval of 0 fires once per frame: two frames before the pause give 2.
    scene->schedule([&](float) { ++fires; }, "tick", 0);
    frames(2);
    director.pause();
    frames(10);
    EXPECT_EQ(fires, 2);
    director.resume();
    frames(1);
    // One more and not eleven: frames passed while paused are not made up for on resuming.
    EXPECT_EQ(fires, 3);
}

TEST_F(DirectorTest, ViewPointsMapToTheDesignCanvasExactly) {
    engine::Director& director = engine::Director::instance();
    // The 576 x 768 view shows a 768 x 1024 canvas, a scale of 4/3, so x = 288 becomes 384. The y
    // axis is flipped: the top of the view, y = 0, becomes 1024.
    director.setFrameSize({576, 768});
    const engine::Vec2 p = director.convertToGL({288, 0});
    EXPECT_FLOAT_EQ(p.x, 384);
    EXPECT_FLOAT_EQ(p.y, 1024);
    const engine::Vec2 q = director.convertToGL({576, 768});
    EXPECT_FLOAT_EQ(q.x, 768);
    EXPECT_FLOAT_EQ(q.y, 0);
    // The Director outlives this test, so the frame size is put back.
    director.setFrameSize({768, 1024});
}

// A backend whose stops take a while, as a real device's can.
class SlowBackend : public engine::RecordingAudioBackend {
public:
    void stopEffect(unsigned id) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        RecordingAudioBackend::stopEffect(id);
    }
};

TEST_F(DirectorTest, AFramesSoundsAndPicturesAreToldApartFromTheRestOfItsHandlers) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.setBackend(std::make_unique<SlowBackend>());
    const unsigned id = audio.playEffect("not-there.ogg");
    // The loader runs when pixels() first needs the picture, not here, so its 3 ms fall inside the
    // scheduled handler.
    engine::Texture2D* picture = new engine::Texture2D("slow.png", 2, 2, [](engine::Image& image) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        image.width = image.height = 2;
        image.rgba.assign(16, 255);
        return true;
    });
    scene->scheduleOnce(
        [&](float) {
            audio.stopEffect(id);
            picture->pixels();
        },
        "work", 0);
    frames(1);
    const engine::Director::FramePhases& phases = engine::Director::instance().lastPhases();
    EXPECT_GE(phases.soundMs, 4);
    EXPECT_GE(phases.decodeMs, 3);
    // Sound and decoding times are shares of the input and update phases, not additions to them,
    // so their sum cannot be larger.
    EXPECT_LE(phases.soundMs + phases.decodeMs, phases.inputMs + phases.updateMs);
    // A frame without such work must report zero, so the figures belong to one frame and do not
    // add up over several.
    frames(1);
    EXPECT_EQ(engine::Director::instance().lastPhases().soundMs, 0);
    EXPECT_EQ(engine::Director::instance().lastPhases().decodeMs, 0) << "decoded once";
    picture->release();
    audio.reset();
}

}  // namespace
