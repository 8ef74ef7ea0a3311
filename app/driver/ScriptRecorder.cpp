/*
 * Writes inputs as script lines while they happen, keeping count in `replayFrames_` of the frames
 * a replay would have run so far. Each input method first calls waitFor(), which brings that count
 * to the input's frame, and then builds its own line in `line_`. That order matters, because
 * waitFor() may use and clear the same buffer. After finish() further inputs are ignored.
 */
#include "driver/ScriptRecorder.h"

#include <charconv>

namespace driver {

ScriptRecorder::ScriptRecorder(std::FILE* out, uint64_t seed) : out_(out) {
    line_.reserve(128);
    line_ = "# pelvaro session recorded in the window\n# seed ";
    line_ += std::to_string(seed);
    line_ += ": replay with  pelvaro --headless --seed ";
    line_ += std::to_string(seed);
    line_ += " --script FILE  (at the default size)";
    writeLine();
}

void ScriptRecorder::writeLine() {
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), out_);
    // Flushing after each line keeps the input so far in the file even if the process ends
    // abruptly.
    std::fflush(out_);
    line_.clear();
}

void ScriptRecorder::appendNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line_.append(buffer, result.ptr);
}

// Kept apart from the double version because to_chars writes the shortest text that reads back as
// the same value of its type: 0.1f gives `0.1`, but widened to double it would give
// `0.10000000149011612`.
void ScriptRecorder::appendFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line_.append(buffer, result.ptr);
}

// With 10 frames replayed and input in frame 15, this writes a wait of 4 frames (4 / 60 s) and the
// command takes the 15th. A second input in frame 15 gets the comment and replays in 16. Input in
// the very next frame needs no line.
void ScriptRecorder::waitFor(uint64_t frame) {
    if (frame > replayFrames_ + 1) {
        const uint64_t frames = frame - 1 - replayFrames_;
        line_ = "wait ";
        appendNumber(double(frames) / 60.0);
        writeLine();
        replayFrames_ += frames;
    } else if (frame <= replayFrames_) {
        line_ = "# the next input reached the game in frame ";
        line_ += std::to_string(frame);
        line_ += " with the one before; it replays in frame ";
        line_ += std::to_string(replayFrames_ + 1);
        writeLine();
    }
    ++replayFrames_;  // the command's own frame
}

void ScriptRecorder::touch(engine::TouchPhase phase, float x, float y, uint64_t frame) {
    if (finished_) return;
    waitFor(frame);
    switch (phase) {
        case engine::TouchPhase::Began:
            line_ = "down ";
            break;
        case engine::TouchPhase::Moved:
            line_ = "move ";
            break;
        case engine::TouchPhase::Ended:
            line_ = "up ";
            break;
        case engine::TouchPhase::Cancelled:
            line_ = "cancel";
            writeLine();
            return;
    }
    appendFloat(x);
    line_ += ' ';
    appendFloat(y);
    writeLine();
}

void ScriptRecorder::back(uint64_t frame) {
    if (finished_) return;
    waitFor(frame);
    line_ = "back";
    writeLine();
}

void ScriptRecorder::tilt(double ax, double ay, double az, uint64_t frame) {
    if (finished_) return;
    waitFor(frame);
    line_ = "tilt ";
    appendNumber(ax);
    line_ += ' ';
    appendNumber(ay);
    line_ += ' ';
    appendNumber(az);
    writeLine();
}

void ScriptRecorder::foreground(bool foreground, uint64_t frame) {
    if (finished_) return;
    waitFor(frame);
    line_ = foreground ? "resume" : "pause";
    writeLine();
}

void ScriptRecorder::native(std::string_view name, std::string_view text, uint64_t frame) {
    if (finished_) return;
    waitFor(frame);
    line_ = "native ";
    line_ += name;
    if (!text.empty()) {
        line_ += ' ';
        line_ += text;
    }
    writeLine();
}

void ScriptRecorder::finish(uint64_t framesRun) {
    if (finished_) return;
    // Tops up the tail: after 15 replayed frames of 20 it waits 5 more. If the replay is level or
    // ahead, nothing is written.
    if (framesRun > replayFrames_) {
        line_ = "wait ";
        appendNumber(double(framesRun - replayFrames_) / 60.0);
        writeLine();
        replayFrames_ = framesRun;
    }
    finished_ = true;
}

}  // namespace driver
