#pragma once

/// The analytics service of the platform side.
class GoogleAnalytics {
public:
    /// Hands the service its tracking identifier (once, at launch).
    static void setTrackerWithTrackingId(const char* trackingId);
    /// Records that a screen was shown ("Pelvaro_" + the screen class).
    static void sendScreen(const char* screenName);
};
