#pragma once

#include <string_view>

/// The game's calls into the platform side (advertising, promotion, sharing, back key) and
/// the banner reserve it reports. All static, engine thread only; nothing the platform side
/// returns is used.
class demoClass {
public:
    /// Hands the back key to the platform side, which decides whether to leave.
    static void getInstance();
    /// Shows the further-apps button.
    static void OVKPromotion_ShowMoreButton();
    /// Hides the further-apps button.
    static void OVKPromotion_HideMoreButton();
    /// The home-screen pop-up: true on the main menu, false elsewhere.
    static void OVKPromotion_ShowHomeScreenPopup(bool onHomeScreen);
    /// A full-screen advertisement.
    static void ShowFullScreenAd();
    /// Opens the share sheet for "Image_Save.png" in the writable folder.
    static void Open_Share_Sheet();
    /// Whether the platform side last reported a rewarded video as ready.
    static bool isAdcolonyAdAvailable();

    /// Squeezes the running scene for the banner reserve held in `ScalePixels` and stores the
    /// ratio every later scene is presented at.
    static void ScaleMyView_Global();
    /// Reads a reported reserve: a whole number from 0 to 100 (surrounding blanks allowed).
    /// False for anything else, so garbage cannot squeeze the game.
    static bool parseBannerReserve(std::string_view text, int& percent);

    /// The file the share sheet is given.
    static constexpr const char* kShareImage = "Image_Save.png";
};
