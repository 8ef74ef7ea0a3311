#pragma once

#include <string_view>

// The native entries the platform side calls (declared on its AndroidJNI and AndroidNDKHelper
// classes). The host delivers them on the engine thread: they write settings, start actions on
// the running scene and change globals.

/// The banner needs `text` percent of the screen height: squeezes the running scene.
void nativeScaleMyView(std::string_view text);
/// A rewarded video can be shown.
void nativeIsAdColonyAdAvailable();
/// A rewarded video was shown.
void nativeAdColonyVideoShown();
/// The share sheet is done.
void nativeSaveShareCallback();
/// A JSON message for the game's message handlers.
void nativeCPPNativeCallHandler(std::string_view json);

/// Calls the entry of that name ("ScaleMyView", "isAdColonyAdAvailable", "AdColonyVideoShown",
/// "saveShareCallback", "CPPNativeCallHandler") with the text where it takes one; false for a
/// name no entry has.
bool callNativeEntry(std::string_view name, std::string_view text);
