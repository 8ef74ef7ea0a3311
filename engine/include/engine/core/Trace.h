#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Observer of what the game does that matters outside it: the play driver turns these into
/// its event log. Every method defaults to doing nothing.
/// @warning Called on the engine thread only, synchronously, from inside engine operations.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    /// A screen class started running (`Transition` while a transition plays).
    virtual void onScene(std::string_view /*name*/) {}
    virtual void onEffect(std::string_view /*file*/, unsigned /*id*/, bool /*loop*/) {}
    virtual void onEffectStop(unsigned /*id*/) {}
    virtual void onEffectsStopAll() {}
    virtual void onMusic(std::string_view /*file*/, bool /*loop*/) {}
    virtual void onMusicPause() {}
    virtual void onMusicResume() {}
    virtual void onMusicStop() {}
    /// After every change of either volume.
    virtual void onVolume(float /*music*/, float /*effects*/) {}
    /// A call into the platform side; `args` is a JSON array text.
    virtual void onPlatform(std::string_view /*cls*/, std::string_view /*method*/,
                            std::string_view /*signature*/, std::string_view /*argsJson*/) {}
    /// A write to the settings store; `valueJson` is the value as JSON (number, bool, string).
    virtual void onStore(std::string_view /*key*/, std::string_view /*valueJson*/) {}
    /// A file that could not be loaded (reported once per file name).
    virtual void onMissing(std::string_view /*file*/) {}
    /// A diagnostic line.
    virtual void onLog(std::string_view /*text*/) {}
};

/// The installed sink; never null (a do-nothing sink when none is installed).
TraceSink& trace();
/// Installs a sink (not owned; nullptr restores the do-nothing sink).
void setTraceSink(TraceSink* sink);

}  // namespace engine
