#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "game/GameTestFixture.h"
#include "shell/SceneScaleRule.h"
#include "shell/ScreenFactory.h"

namespace screentest {

/// Everything the base recorder keeps, plus the sound events.
struct SoundRecorder : gametest::Recorder {
    struct Effect {
        std::string file;
        unsigned id;
    };
    std::vector<Effect> effects;
    std::vector<unsigned> effectStops;
    int stopAll = 0, musicPauses = 0, musicResumes = 0;

    void onEffect(std::string_view file, unsigned id, bool) override {
        effects.push_back({std::string(file), id});
    }
    void onEffectStop(unsigned id) override { effectStops.push_back(id); }
    void onEffectsStopAll() override { ++stopAll; }
    void onMusicPause() override { ++musicPauses; }
    void onMusicResume() override { ++musicResumes; }

    size_t effectsOf(std::string_view file) const {
        size_t n = 0;
        for (const Effect& e : effects) n += e.file == file;
        return n;
    }
    size_t callsOf(std::string_view method) const {
        size_t n = 0;
        for (const Platform& p : platform) n += p.method == method;
        return n;
    }
    /// Index of the first platform call of that method, or -1.
    int indexOf(std::string_view method) const {
        for (size_t i = 0; i < platform.size(); ++i)
            if (platform[i].method == method) return int(i);
        return -1;
    }
};

/// Runs one screen as the first scene, with the scene scale rule installed as at launch.
class ScreenTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::setTraceSink(&events);
        engine::Settings::instance().setFloat("Scale_Ratio", 1.0f);
        SceneScaleRule::install();
    }

    /// Builds the screen and runs it; the layer, or null when the scene came out empty.
    template <class T>
    T* start(ScreenId id) {
        scene = makeScene(id);
        if (!scene || scene->getChildren().empty()) return nullptr;
        engine::Director::instance().runWithScene(scene);
        startFrame = engine::Director::instance().frameCount();
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    /// Finger down at `from`, `steps` moves along the line (one a frame), up at `to` unless
    /// `lift` is false.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool lift = true) {
        down(from.x, from.y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            frames(1);
        }
        if (lift) {
            up(to.x, to.y);
            frames(1);
        }
    }

    static void tap(float x, float y) {
        down(x, y);
        frames(1);
        up(x, y);
        frames(1);
    }
    /// Frames until `t` seconds have passed since the screen started (never backwards).
    void at(double t) const {
        const auto target = startFrame + uint64_t(t * 60 + 0.5);
        while (engine::Director::instance().frameCount() < target) frames(1);
    }
    static std::string running() {
        engine::Scene* s = engine::Director::instance().runningScene();
        return s ? s->screenName() : std::string();
    }

    engine::Scene* scene = nullptr;
    uint64_t startFrame = 0;
    SoundRecorder events;
};

}  // namespace screentest
