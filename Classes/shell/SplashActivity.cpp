/*
 * Shows two pictures and waits for a touch to end on the play picture, which starts the looping
 * music and replaces the scene with the main menu. The build step keeps the pictures as plain
 * pointers, null when a sprite could not be made, and the touch handler tests for that before it
 * uses one.
 */
#include "shell/SplashActivity.h"

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Sprite.h"

bool SplashActivity::build() {
    enableBackAndTouches();
    winSize_ = winSize();
    demoClass::OVKPromotion_HideMoreButton();

    // The two axes scale separately, so the art fills the visible size even when its shape
    // differs: 1536 by 1024 gives 2 and 1.
    scaleX_ = winSize_.width / 768.0f;
    scaleY_ = winSize_.height / 1024.0f;
    splashPicture_ = engine::Sprite::create("splash_quorbit_portarit.png");
    playPicture_ = engine::Sprite::create("play_portrait.png");
    if (splashPicture_) {
        splashPicture_->setPosition(winSize_.width / 2, winSize_.height / 2);
        splashPicture_->setScale(scaleX_, scaleY_);
        addChild(splashPicture_);
    }
    if (playPicture_) {
        playPicture_->setPosition(grid(398, 236));
        playPicture_->setScale(scaleX_, scaleY_);
        addChild(playPicture_);
    }
    return true;
}

void SplashActivity::touchesEnded(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    // Through the scene's transform: a squeezed scene still hits the picture it shows.
    touchPoint = convertToNodeSpace(touches.front()->getLocation());
    if (!playPicture_ || !playPicture_->getBoundingBox().containsPoint(touchPoint)) return;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.playBackgroundMusic("main_Back ground score.ogg", true);
    audio.setBackgroundMusicVolume(10.0f);
    if (engine::Scene* menu = makeScene(ScreenId::HelloWorld_Main))
        engine::Director::instance().replaceScene(menu);
}
