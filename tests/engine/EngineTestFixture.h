/*
 * Base fixture that gives each test a reset shared director running a new scene, then advances it
 * by counted frames of fixed length instead of the clock. A subclass overriding SetUp must call
 * this one before it uses the scene.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace enginetest {

inline constexpr double kFrame = 1.0 / 60.0;

/// A fresh director with one running scene, stepped in 1/60 s frames.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kFrame);
    }
    static uint64_t frame() { return engine::Director::instance().frameCount(); }

    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
