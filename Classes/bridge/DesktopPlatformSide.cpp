/*
 * Fills the seam with handlers that answer each call by writing a log line and doing nothing else.
 * The game's calls reach them through the seam, which finds a handler by class path, method name
 * and signature together, so all three must match what the caller passes. Nothing is kept here:
 * the host choice is turned into text during installation and travels inside the handlers.
 */
#include "bridge/DesktopPlatformSide.h"

#include <string>

#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {
// The pointer refers into `args`, so use it only while the handler runs; a call without arguments
// gives empty text.
const char* firstArg(const PlatformSeam::Args& args) {
    return args.empty() ? "" : args.front().c_str();
}

void logLine(const char* line) {
    engine::log("%s", line);
}
}  // namespace

// Installing again replaces these handlers, so a second call with another host switches the
// wording.
void DesktopPlatformSide::install(PlatformSeam& seam, Host host) {
    using namespace platform;
    const bool browser = host == Host::Browser;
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
    // A null line marks the call whose text depends on the host, filled in by the loop below.
    static constexpr Logged kApplicationCalls[] = {
        {"showMore", "promotion: further-apps button shown"},
        {"hideMore", "promotion: further-apps button hidden"},
        {"mainScreenTrue", "promotion: home-screen pop-up on the main menu"},
        {"mainScreenFalse", "promotion: home-screen pop-up off the main menu"},
        {"getInstance", nullptr},
    };
    for (const Logged& call : kApplicationCalls) {
        // For "getInstance" in the browser this gives "back key: the page stays open"; "showMore"
        // keeps its table text on either host.
        const char* line = call.line ? call.line
                           : browser ? "back key: the page stays open"
                                     : "back key: the desktop stays open";
        // Captures the pointer by value because the handler outlives this loop; it stays valid
        // since it points to a string literal.
        seam.registerHandler(kApplicationClass, call.method, kSigApplicationObject,
                             [line](const PlatformSeam::Args&) { logLine(line); });
    }
    seam.registerHandler(kActivityClass, "showInterstitialAd", kSigVoid,
                         [browser](const PlatformSeam::Args&) {
                             logLine(browser ? "advertising: interstitial (none in the browser)"
                                             : "advertising: interstitial (none on the desktop)");
                         });
    seam.registerHandler(
        kAndroidJNIClass, "SaveImageAndroidJNI", kSigString, [](const PlatformSeam::Args& args) {
            // Only the path is built, for the log: folder "/w" and argument "Image_Save.png" give
            // "/w/Image_Save.png".
            const std::string path =
                engine::FileUtils::instance().writablePath() + "/" + firstArg(args);
            engine::log("share: picture written to %s", path.c_str());
        });
    seam.registerHandler(kAndroidNDKHelperClass, "RecieveCppMessage", kSigString,
                         [](const PlatformSeam::Args& args) {
                             engine::log("message to the platform side: %s", firstArg(args));
                         });
}
