/*
 * Receives calls from the platform side, directly or by name through callNativeEntry, and turns
 * them into changes of game state. A banner report updates the global ScalePixels and rescales the
 * running scene, advertisement reports set a stored flag that demoClass reads back, and JSON text
 * goes on to NDKHelper.
 */
#include "bridge/NativeEntries.h"

#include <string>

#include "bridge/NDKHelper.h"
#include "bridge/demoClass.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "shell/GameState.h"

namespace {
// The desktop has no message boxes: the box's title and text go to the log.
void messageBox(const char* title, const char* text) {
    engine::log("message box: %s: %s", title, text);
}

void storeAdAvailable(bool available) {
    engine::Settings& settings = engine::Settings::instance();
    settings.setBool("isAdColonyAdAvailable", available);
    settings.flush();
}
}  // namespace

void nativeScaleMyView(std::string_view text) {
    int percent = 0;
    // A refused text leaves ScalePixels and the scene as they were.
    if (!demoClass::parseBannerReserve(text, percent)) {
        // Read as 0 this would squeeze the game to 2 % of its height.
        const std::string shown(text.substr(0, 40));
        engine::log("ScaleMyView: ignored \"%s\": not a whole number from 0 to 100", shown.c_str());
        return;
    }
    // Must be set before the call below, which reads it and adds another hundredth: a report of 50
    // gives 51 here and a height scale of 0.52.
    ScalePixels = float(percent + 1);
    demoClass::ScaleMyView_Global();
}

void nativeIsAdColonyAdAvailable() {
    messageBox("AdColony ad Available", "AdColony ad Available");
    storeAdAvailable(true);
}

void nativeAdColonyVideoShown() {
    messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    storeAdAvailable(false);
}

void nativeSaveShareCallback() {
    engine::log("Sharing Done");
}

void nativeCPPNativeCallHandler(std::string_view json) {
    NDKHelper::HandleMessage(json);
}

// Names must match exactly. True means the entry exists, not that it accepted the text:
// "ScaleMyView" with "abc" is logged as ignored and still gives true.
bool callNativeEntry(std::string_view name, std::string_view text) {
    if (name == "ScaleMyView") {
        nativeScaleMyView(text);
    } else if (name == "isAdColonyAdAvailable") {
        nativeIsAdColonyAdAvailable();
    } else if (name == "AdColonyVideoShown") {
        nativeAdColonyVideoShown();
    } else if (name == "saveShareCallback") {
        nativeSaveShareCallback();
    } else if (name == "CPPNativeCallHandler") {
        nativeCPPNativeCallHandler(text);
    } else {
        return false;
    }
    return true;
}
