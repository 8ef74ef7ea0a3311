#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "engine/assets/TextureCache.h"
#include "engine/core/Types.h"
#include "game/screens/ScreenTestSupport.h"
#include "kit/OVKButtonImage.h"
#include "shell/GameState.h"
#include "shell/ScreenFactory.h"

namespace phasetest {

using engine::Vec2;

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// A picture the scene builds as its own child: its file, where it stands and its z.
struct Piece {
    const char* image;
    Vec2 at;
    int z;
};

/// What every examination scene's tests share: opening the scene for a patient, dragging a
/// finger and counting sound effects.
template <class Phase, ScreenId Id>
class PhaseTest : public screentest::ScreenTest {
protected:
    Phase* open(int patient = 1) {
        Selected_Character = patient;
        phase = start<Phase>(Id);
        frames(1);
        return phase;
    }

    /// The scene opened on an empty asset folder: every picture and sound missing.
    Phase* openWithoutPictures() {
        const std::filesystem::path empty = dataDir / "no-assets";
        std::filesystem::create_directories(empty);
        engine::FileUtils::instance().setAssetDirectory(empty.string());
        engine::TextureCache::instance().removeAllTextures();  // nothing loaded by earlier tests
        return open();
    }

    /// The next button pressed: it turns itself off at once (checked before the next frame,
    /// which replaces the scene), plays the button sound, and the following phase runs.
    void expectNextButtonLeadsTo(ScreenId next) {
        open();
        EXPECT_EQ(phase->frameTraits().next, next);
        down(90, 850);
        frames(1);
        up(90, 850);
        EXPECT_FALSE(phase->nextButton()->isEnabled());
        EXPECT_EQ(effects("other button.mp3"), 1u);
        frames(2);
        EXPECT_EQ(running(), screenClassName(next));
    }

    /// Each piece is a child of the scene's layer (the last child with its file), in place
    /// and at its z.
    void expectChildren(std::span<const Piece> pieces) const {
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(piece.image);
            const engine::Node* found = nullptr;
            for (const engine::Node* child : phase->getChildren())
                if (child->imageName() == piece.image) found = child;
            ASSERT_NE(found, nullptr);
            expectNear(found->getPosition(), piece.at);
            EXPECT_EQ(found->getZOrder(), piece.z);
        }
    }

    size_t effects(const char* file) const { return events.effectsOf(file); }

    Phase* phase = nullptr;
};

}  // namespace phasetest
