#pragma once

#include <cstdio>
#include <string_view>

#include "driver/JsonWriter.h"
#include "engine/core/Trace.h"

namespace engine {
class Node;
}

namespace driver {

class FrameStats;
struct FrameSample;

/// The event log: one JSON object a line, `{"t":…,"frame":…,"ev":"…",…}`, with the fields of
/// each event in a fixed order, so that one seed and one script give the same bytes.
/// Installed as the engine's trace sink for a run; the driver adds dump, setting and stats.
/// Every line is flushed at once, so a run that crashes still leaves what led up to it.
/// @warning Engine thread only.
class EventLog : public engine::TraceSink {
public:
    /// Writes to `out` (not owned; it must stay open while the log is used).
    explicit EventLog(std::FILE* out);

    void onScene(std::string_view name) override;
    void onEffect(std::string_view file, unsigned id, bool loop) override;
    void onEffectStop(unsigned id) override;
    void onEffectsStopAll() override;
    void onMusic(std::string_view file, bool loop) override;
    void onMusicPause() override;
    void onMusicResume() override;
    void onMusicStop() override;
    void onVolume(float music, float effects) override;
    void onPlatform(std::string_view cls, std::string_view method, std::string_view signature,
                    std::string_view argsJson) override;
    void onStore(std::string_view key, std::string_view valueJson) override;
    void onMissing(std::string_view file) override;
    void onLog(std::string_view text) override;

    /// Whether dumps give each label's colour (off: the dump's members as they always were).
    void setDumpColors(bool on) { dumpColors_ = on; }
    /// One `dump` event with the tree under `scene` (null: the tree is null).
    void writeDump(const engine::Node* scene);
    /// One `setting` event with the stored value of the key as JSON (null when never stored).
    void writeSetting(std::string_view key);
    /// One `stats` event with the run's figures.
    void writeStats(const FrameStats& stats);

    /// Whether a line could not be written (a full disk, a closed pipe).
    bool hasFailed() const { return failed_; }

private:
    void begin(std::string_view ev);
    void writeFrameParts(const FrameSample& frame);
    void end();

    std::FILE* out_;
    JsonWriter json_;
    bool failed_ = false;
    bool dumpColors_ = false;
};

}  // namespace driver
