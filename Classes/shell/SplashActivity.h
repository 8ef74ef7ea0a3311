#pragma once

#include "engine/core/Types.h"
#include "shell/OVKScreen.h"

namespace engine {
class Sprite;
}

/// The first screen: the splash picture and a play picture that starts the music and leads to
/// the main menu. No timer: it waits for the player.
class SplashActivity : public OVKScreen<SplashActivity, ScreenId::Splash> {
public:
    void touchesEnded(const engine::TouchSet& touches) override;

    /// The play picture (a child of the layer), or null when its file is missing.
    engine::Sprite* playPicture() const { return playPicture_; }

protected:
    bool build() override;

private:
    engine::Size winSize_;
    engine::Sprite* splashPicture_ = nullptr;
    engine::Sprite* playPicture_ = nullptr;
    float scaleX_ = 0;
    float scaleY_ = 0;
};
