/*
 * Turns engine events and the driver's own reports into JSON lines on a stream. An event method
 * calls begin(), which empties the shared buffer json_ and writes time, frame and event word, then
 * adds its own members and calls end(), which closes the object and writes the line out. Because
 * one buffer serves them all, begin/end pairs cannot nest: a second event started in between would
 * wipe the half-built line. The order of the key calls is the order in the output.
 * ExpectationParser keeps its own table of these event and member names, so a rename here has to
 * be made there too.
 */
#include "driver/EventLog.h"

#include <utility>

#include "driver/FrameStats.h"
#include "driver/NodeDump.h"
#include "engine/core/Director.h"
#include "engine/storage/Settings.h"

namespace driver {

EventLog::EventLog(std::FILE* out) : out_(out) {}

// Leaves the object open for the caller's members, so each call needs a matching end(). Time and
// frame are read from the director at the moment of the call, which is why the event methods take
// neither.
void EventLog::begin(std::string_view ev) {
    const engine::Director& director = engine::Director::instance();
    json_.clear();
    json_.beginObject();
    json_.key("t");
    json_.fixed3(director.totalTime());
    json_.key("frame");
    json_.integer(int64_t(director.frameCount()));
    json_.key("ev");
    json_.string(ev);
}

void EventLog::end() {
    json_.endObject();
    // A view into json_, so it has to be written out before the next begin() clears the buffer.
    const std::string_view line = json_.text();
    // The tests run in order and stop at the first failure: a short write skips the newline and
    // the flush. failed_ is set here and not reset, so one lost line marks the log as failed while
    // later events still try to write.
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() ||
        std::fputc('\n', out_) == EOF || std::fflush(out_) != 0)
        failed_ = true;
}

void EventLog::onScene(std::string_view name) {
    begin("scene");
    json_.key("name");
    json_.string(name);
    end();
}

// File, id, loop is also the order in which a scenario's bare values are read: `effect a.ogg 3
// loop` expects file a.ogg, id 3 and loop true.
void EventLog::onEffect(std::string_view file, unsigned id, bool loop) {
    begin("effect");
    json_.key("file");
    json_.string(file);
    json_.key("id");
    json_.integer(id);
    json_.key("loop");
    json_.boolean(loop);
    end();
}

void EventLog::onEffectStop(unsigned id) {
    begin("effect_stop");
    json_.key("id");
    json_.integer(id);
    end();
}

void EventLog::onEffectsStopAll() {
    begin("effects_stop_all");
    end();
}

void EventLog::onMusic(std::string_view file, bool loop) {
    begin("music");
    json_.key("file");
    json_.string(file);
    json_.key("loop");
    json_.boolean(loop);
    end();
}

void EventLog::onMusicPause() {
    begin("music_pause");
    end();
}

void EventLog::onMusicResume() {
    begin("music_resume");
    end();
}

void EventLog::onMusicStop() {
    begin("music_stop");
    end();
}

// Both volumes go into the event whichever of them changed, so `volume 0.5 1` in a scenario reads
// as music 0.5 and effects 1.
void EventLog::onVolume(float music, float effects) {
    begin("volume");
    json_.key("music");
    json_.number(music);
    json_.key("effects");
    json_.number(effects);
    end();
}

void EventLog::onPlatform(std::string_view cls, std::string_view method, std::string_view signature,
                          std::string_view argsJson) {
    begin("platform");
    json_.key("class");
    json_.string(cls);
    json_.key("method");
    json_.string(method);
    json_.key("signature");
    json_.string(signature);
    json_.key("args");
    // A key without a value would break the line, so no arguments become an empty array. Other
    // text goes in raw and must already be one complete JSON value.
    if (argsJson.empty())
        json_.raw("[]");
    else
        json_.raw(argsJson);
    end();
}

void EventLog::onStore(std::string_view key, std::string_view valueJson) {
    begin("store");
    json_.key("key");
    json_.string(key);
    json_.key("value");
    // Written raw, so the caller passes finished JSON: a string has to arrive with its quotes and
    // escapes, and empty text would leave the key without a value.
    json_.raw(valueJson);
    end();
}

void EventLog::onMissing(std::string_view file) {
    begin("missing");
    json_.key("file");
    json_.string(file);
    end();
}

void EventLog::onLog(std::string_view text) {
    begin("log");
    json_.key("text");
    json_.string(text);
    end();
}

void EventLog::writeDump(const engine::Node* scene) {
    begin("dump");
    json_.key("tree");
    // The tree is written into the line that is already open. With no scene the member is still
    // there as null, so a dump has the same members either way.
    if (scene)
        NodeDump::write(json_, *scene, dumpColors_);
    else
        json_.null();
    end();
}

void EventLog::writeSetting(std::string_view key) {
    begin("setting");
    json_.key("key");
    json_.string(key);
    json_.key("value");
    // The settings hand the value over as JSON; string() would quote it a second time.
    json_.raw(engine::Settings::instance().valueJson(key));
    end();
}

// Writes a nested object into an open line, without begin() or end(), so the caller must just have
// written a key. In the totals object `frame` stays 0 and `held` false, because FrameStats sums
// neither.
void EventLog::writeFrameParts(const FrameSample& frame) {
    json_.beginObject();
    json_.key("frame");
    json_.integer(int64_t(frame.frame));
    json_.key("ms");
    json_.number(frame.totalMs());
    // The array fixes the order of the parts. Pixels and upload are shares of the render part, so
    // the printed parts can add up to more than `ms`.
    const std::pair<const char*, double> parts[] = {{"events_ms", frame.eventsMs},
                                                    {"scene_ms", frame.phases.sceneMs},
                                                    {"input_ms", frame.phases.inputMs},
                                                    {"update_ms", frame.phases.updateMs},
                                                    {"draw_list_ms", frame.phases.drawListMs},
                                                    {"sound_ms", frame.phases.soundMs},
                                                    {"decode_ms", frame.phases.decodeMs},
                                                    {"target_ms", frame.phases.targetMs},
                                                    {"render_ms", frame.phases.renderMs},
                                                    {"pixels_ms", frame.pixelsMs},
                                                    {"upload_ms", frame.uploadMs},
                                                    {"release_ms", frame.phases.releaseMs},
                                                    {"swap_ms", frame.swapMs},
                                                    {"ahead_ms", frame.aheadMs}};
    for (const auto& [name, ms] : parts) {
        json_.key(name);
        json_.number(ms);
    }
    json_.key("upload_kb");
    // Whole kilobytes, rounded down: 1536 bytes give 1, and 1000 bytes give 0.
    json_.integer(int64_t(frame.uploadBytes / 1024));
    json_.key("draw_calls");
    json_.integer(int64_t(frame.drawCalls));
    json_.key("held");
    json_.boolean(frame.held);
    json_.endObject();
}

// Figures that a platform cannot measure are marked by a negative number and their keys left out,
// so a reader must expect them to be absent instead of finding -1.
void EventLog::writeStats(const FrameStats& stats) {
    begin("stats");
    const FrameSample& totals = stats.totals();
    json_.key("frames");
    json_.integer(int64_t(stats.frames()));
    json_.key("update_ms_total");
    json_.number(totals.phases.updateMs);
    json_.key("update_ms_worst");
    json_.number(stats.updateMsWorst());
    json_.key("draw_ms_total");
    json_.number(totals.phases.drawListMs);
    json_.key("draw_ms_worst");
    json_.number(stats.drawListMsWorst());
    json_.key("max_draw_calls");
    json_.integer(int64_t(stats.maxDrawCalls()));
    json_.key("peak_rss_kb");
    json_.integer(stats.peakRssKb());
    json_.key("peak_textures_kb");
    json_.integer(stats.peakTexturesKb());
    // The game's own memory where it is measured: at its peak, and what it was made of.
    if (const FrameStats::OwnMemory& own = stats.ownPeak(); own.heapKb >= 0) {
        // The four figures belong to the same frame end, so the parts add up: heap 2000, sound 300
        // and textures 500 give 2800. peak_textures_kb above is a separate maximum and may come
        // from another frame.
        json_.key("own_peak_kb");
        json_.integer(own.totalKb());
        json_.key("own_peak_heap_kb");
        json_.integer(own.heapKb);
        json_.key("own_peak_sound_kb");
        json_.integer(own.soundKb);
        json_.key("own_peak_textures_kb");
        json_.integer(own.texturesKb);
    }
    json_.key("frame_ms_total");
    json_.number(totals.totalMs());
    json_.key("frame_ms_worst");
    json_.number(stats.worst().totalMs());
    json_.key("frames_over_16ms");
    json_.integer(int64_t(stats.framesOverBudget()));
    json_.key("held_frames");
    json_.integer(int64_t(stats.heldFrames()));
    // Measured for the thread that calls this method, so it must be the game's thread for the
    // figure to mean the game.
    if (const double cpuMs = FrameStats::threadCpuMs(); cpuMs >= 0) {
        json_.key("thread_cpu_ms");
        json_.number(cpuMs);
    }
    if (const long wasmKb = FrameStats::wasmMemoryKb(); wasmKb >= 0) {
        json_.key("wasm_memory_kb");
        json_.integer(wasmKb);
    }
    // Stays at -1 until setFirstFrameMs() is called, and then the key is left out.
    if (stats.firstFrameMs() >= 0) {
        json_.key("first_frame_ms");
        json_.number(stats.firstFrameMs());
    }
    json_.key("worst");
    writeFrameParts(stats.worst());
    json_.key("totals");
    writeFrameParts(totals);
    json_.key("scenes");
    json_.beginArray();
    // The list is a copy that already includes a change still being watched, so a run that stops
    // soon after a change reports it as well.
    for (const FrameStats::SceneChange& change : stats.sceneChanges()) {
        json_.beginObject();
        json_.key("scene");
        json_.string(change.scene);
        json_.key("changes");
        json_.integer(int64_t(change.changes));
        // The frame that asked for the change, not the slow one; that number is in the `worst`
        // object below.
        json_.key("asked_frame");
        json_.integer(int64_t(change.askedFrame));
        json_.key("worst_ms");
        json_.number(change.worst.totalMs());
        json_.key("max_draw_calls");
        json_.integer(int64_t(change.maxDrawCalls));
        json_.key("held_frames");
        json_.integer(int64_t(change.heldFrames));
        json_.key("rss_kb");
        json_.integer(change.residentKb);
        json_.key("anon_kb");
        json_.integer(change.anonymousKb);
        json_.key("textures_kb");
        json_.integer(change.texturesKb);
        json_.key("worst");
        writeFrameParts(change.worst);
        json_.endObject();
    }
    json_.endArray();
    end();
}

}  // namespace driver
