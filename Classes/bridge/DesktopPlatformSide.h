#pragma once

class PlatformSeam;

/// The desktop's stand-in for the platform side: answers the calls a phone would, with a log
/// line each. It never quits on the back key and never shows advertisements.
class DesktopPlatformSide {
public:
    /// Where the stand-in runs, as its lines say.
    enum class Host { Desktop, Browser };
    /// Registers the stand-in's handlers with the seam.
    static void install(PlatformSeam& seam, Host host = Host::Desktop);
};
