#pragma once

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/storage/Settings.h"
#include "game/GameTestFixture.h"
#include "shell/SceneScaleRule.h"
#include "shell/ScreenFactory.h"

namespace minigametest {

/// The base recorder plus the sound effects, in the order they were played.
struct EffectRecorder : gametest::Recorder {
    std::vector<std::string> effects;

    void onEffect(std::string_view file, unsigned, bool) override { effects.emplace_back(file); }

    size_t effectsOf(std::string_view file) const {
        size_t n = 0;
        for (const std::string& e : effects) n += e == file;
        return n;
    }
    /// Whether `files` were played in this order (others may come between).
    bool playedInOrder(std::initializer_list<std::string_view> files) const {
        auto it = effects.begin();
        for (std::string_view file : files) {
            while (it != effects.end() && *it != file) ++it;
            if (it == effects.end()) return false;
            ++it;
        }
        return true;
    }
};

/// Runs a screen as the first scene, as at launch (banner rule installed, ratio 1), and sends
/// input through the director's queue, so it arrives at the start of the next frame.
class MiniGameTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::setTraceSink(&events);
        engine::Settings::instance().setFloat("Scale_Ratio", 1.0f);
        SceneScaleRule::install();
    }

    /// Builds the screen, runs it and lets one frame pass; the layer (null if none).
    template <class T>
    T* start(ScreenId id) {
        engine::Scene* scene = makeScene(id);
        if (!scene || scene->getChildren().empty()) return nullptr;
        engine::Director::instance().runWithScene(scene);
        frames(1);
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    /// The running scene's screen layer as T, or null.
    template <class T>
    static T* running() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    static std::string runningName() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene ? std::string(scene->screenName()) : std::string();
    }

    /// A touch phase at a design point (view pixels are y-down), delivered next frame.
    static void queue(engine::TouchPhase phase, float x, float y, int id = 1) {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Touch;
        event.phase = phase;
        event.touchId = id;
        event.x = x;
        event.y = 1024 - y;
        engine::Director::instance().queueInput(event);
    }
    /// Down, a frame, up, a frame.
    static void tapAt(float x, float y) {
        queue(engine::TouchPhase::Began, x, y);
        frames(1);
        queue(engine::TouchPhase::Ended, x, y);
        frames(1);
    }
    static void backKey() {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::BackKey;
        engine::Director::instance().queueInput(event);
        frames(1);
    }

    EffectRecorder events;
};

}  // namespace minigametest
