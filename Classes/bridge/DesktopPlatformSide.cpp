/*
 * Answers the game's outgoing platform calls by writing log lines. Each handler is stored in the
 * seam under class path, method and signature, so all three must equal what the calling code
 * passes, or the call finds no handler. Installing belongs before the game's first call, since the
 * seam does not keep unanswered calls for later.
 */
#include "bridge/DesktopPlatformSide.h"

#include <string>

#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {
// Gives empty text for a call without arguments. The pointer borrows from `args`, so it holds only
// while the handler runs.
const char* firstArg(const PlatformSeam::Args& args) {
    return args.empty() ? "" : args.front().c_str();
}

// The line goes through "%s" so that a percent sign in it is printed, not read as a format.
void logLine(const char* line) {
    engine::log("%s", line);
}
}  // namespace

void DesktopPlatformSide::install(PlatformSeam& seam) {
    using namespace platform;
    seam.registerHandler(kAnalyticsClass, "setTrackerWithTrackingId", kSigString,
                         [](const PlatformSeam::Args& args) {
                             engine::log("analytics: tracker %s", firstArg(args));
                         });
    seam.registerHandler(kAnalyticsClass, "sendScreen", kSigString,
                         [](const PlatformSeam::Args& args) {
                             engine::log("analytics: screen %s", firstArg(args));
                         });

    struct Logged {
        const char* method;
        const char* line;
    };
    static constexpr Logged kApplicationCalls[] = {
        {"showMore", "promotion: further-apps button shown"},
        {"hideMore", "promotion: further-apps button hidden"},
        {"mainScreenTrue", "promotion: home-screen pop-up on the main menu"},
        {"mainScreenFalse", "promotion: home-screen pop-up off the main menu"},
        {"getInstance", "back key: the desktop stays open"},
    };
    for (const Logged& call : kApplicationCalls) {
        // The closure keeps just this pointer; it refers to a string literal, so it stays valid
        // after install returns.
        const char* line = call.line;
        seam.registerHandler(kApplicationClass, call.method, kSigApplicationObject,
                             [line](const PlatformSeam::Args&) { logLine(line); });
    }
    seam.registerHandler(kActivityClass, "showInterstitialAd", kSigVoid,
                         [](const PlatformSeam::Args&) {
                             logLine("advertising: interstitial (none on the desktop)");
                         });
    seam.registerHandler(
        kAndroidJNIClass, "SaveImageAndroidJNI", kSigString, [](const PlatformSeam::Args& args) {
            // The handler builds and logs the path without touching the file: for the argument
            // "Image_Save.png" the text ends in "/Image_Save.png".
            const std::string path =
                engine::FileUtils::instance().writablePath() + "/" + firstArg(args);
            engine::log("share: picture written to %s", path.c_str());
        });
    seam.registerHandler(kAndroidNDKHelperClass, "RecieveCppMessage", kSigString,
                         [](const PlatformSeam::Args& args) {
                             engine::log("message to the platform side: %s", firstArg(args));
                         });
}
