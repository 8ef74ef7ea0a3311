/*
 * Sends analytics calls through the platform seam with one text argument each, and logs a line
 * when no handler answers.
 */
#include "bridge/GoogleAnalytics.h"

#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "engine/core/Log.h"

namespace {
void callAnalytics(const char* method, const char* argument) {
    if (!PlatformSeam::instance().callStaticVoid(platform::kAnalyticsClass, method,
                                                 platform::kSigString, {argument}))
        engine::log("GoogleAnalyticsJni: Failed to find static method of %s", method);
}
}  // namespace

// Null becomes empty text, because the seam takes string views and one cannot be built from a null
// pointer.
void GoogleAnalytics::setTrackerWithTrackingId(const char* trackingId) {
    callAnalytics("setTrackerWithTrackingId", trackingId ? trackingId : "");
}

void GoogleAnalytics::sendScreen(const char* screenName) {
    callAnalytics("sendScreen", screenName ? screenName : "");
}
