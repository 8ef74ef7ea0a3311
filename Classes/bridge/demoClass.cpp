/*
 * Wraps the game's requests to the platform side as named static calls, and fits the running scene
 * to the space a banner needs. The requests go straight to PlatformSeam, and their results are
 * dropped. For the banner, parseBannerReserve checks the reported text, the caller stores the
 * number in ScalePixels, and ScaleMyView_Global then works out the scale from it, in that order.
 */
#include "bridge/demoClass.h"

#include <charconv>
#include <cmath>

#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "engine/actions/ScaleTo.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/storage/Settings.h"
#include "shell/GameState.h"

namespace {
void callApplication(const char* method) {
    PlatformSeam::instance().callStaticObject(platform::kApplicationClass, method,
                                              platform::kSigApplicationObject);
}
}  // namespace

void demoClass::getInstance() {
    callApplication("getInstance");
}

void demoClass::OVKPromotion_ShowMoreButton() {
    callApplication("showMore");
}

void demoClass::OVKPromotion_HideMoreButton() {
    callApplication("hideMore");
}

void demoClass::OVKPromotion_ShowHomeScreenPopup(bool onHomeScreen) {
    callApplication(onHomeScreen ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    PlatformSeam::instance().callStaticVoid(platform::kActivityClass, "showInterstitialAd",
                                            platform::kSigVoid);
}

void demoClass::Open_Share_Sheet() {
    PlatformSeam::instance().callStaticVoid(platform::kAndroidJNIClass, "SaveImageAndroidJNI",
                                            platform::kSigString, {kShareImage});
}

// Reads the flag that the native entries store; before any report it is false.
bool demoClass::isAdcolonyAdAvailable() {
    return engine::Settings::instance().getBool("isAdColonyAdAvailable", false);
}

bool demoClass::parseBannerReserve(std::string_view text, int& percent) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // Three characters are enough for 100, so longer text is refused before parsing, even "0050".
    if (text.empty() || text.size() > 3) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and fails, as does "+5", since
    // from_chars takes no plus sign. " 42 " has lost its blanks by now and gives 42.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < 0 || value > 100) return false;
    // Written only on success, so a refused text leaves the caller's value alone.
    percent = value;
    return true;
}

void demoClass::ScaleMyView_Global() {
    engine::Scene* running = engine::Director::instance().runningScene();
    // Without a scene nothing is stored either, so the saved ratio stays as it was.
    if (!running) return;
    engine::Settings& settings = engine::Settings::instance();
    float s;
    if (settings.getBool("Ad_Gravity_Bottom")) {
        // Banner at the bottom: the scene keeps its top edge.
        running->setAnchorPoint({0.5f, 1.0f});
        s = ScalePixels / 100.0f + 0.01f;
    } else {
        // Banner at the top: the scene keeps its bottom edge.
        running->setAnchorPoint({0.5f, 0.0f});
        // The same amount as in the other branch: ScalePixels 51 gives -0.52, and its absolute
        // value 0.52.
        s = std::fabs(-ScalePixels / 100.0f - 0.01f);
    }
    // A repeated report of the current scale starts no new action and writes no settings; the
    // anchor has already been set by then.
    if (s == running->getScaleY()) return;
    // Only the height is squeezed, over half a second; the width goes to full scale.
    running->runAction(engine::ScaleTo::create(0.5f, 1.0f, s));
    settings.setFloat("Scale_Ratio", s);
    settings.flush();
}
