#pragma once

#include <cstdint>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace enginetest {

/// A running scene with one node in it; actions run through the director's frames.
class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = engine::Node::create();
        scene->addChild(node);
        firstFrame_ = frame();
        fired.clear();
    }

    /// Frames run since the set-up (the director's count goes on across resets).
    uint64_t framesRun() const { return frame() - firstFrame_; }

    /// Frames until the node has no running action (at most `limit`); the frame it ended on.
    uint64_t runUntilIdle(engine::Node* on, int limit = 100000) {
        for (int i = 0; i < limit && on->numberOfRunningActions() > 0; ++i) frames(1);
        return framesRun();
    }

    /// An instant action that records the frame it fires in.
    engine::CallFunc* marker() {
        return engine::CallFunc::create([this] { fired.push_back(framesRun()); });
    }

    engine::Node* node = nullptr;
    std::vector<uint64_t> fired;

private:
    uint64_t firstFrame_ = 0;
};

}  // namespace enginetest
