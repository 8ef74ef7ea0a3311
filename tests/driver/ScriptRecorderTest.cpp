/*
 * Records input with ScriptRecorder into a stream in memory and checks the script it writes,
 * either word for word or by parsing it again with ScriptParser. What matters is the timing: each
 * input must come back in the frame it was recorded in, though a script knows only waits and
 * commands that take a frame themselves. The helper replayFrames works out those frames from the
 * parsed commands without running the game.
 */
#include "driver/ScriptRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/ScriptParser.h"

namespace {

using driver::ScriptCommand;
using driver::ScriptParser;
using driver::ScriptRecorder;
using engine::TouchPhase;

// A FILE that writes to memory through open_memstream. The stream must stay open as long as a
// recorder uses it, so tests declare it before the recorder.
class MemoryFile {
public:
    MemoryFile() : file(open_memstream(&buffer_, &size_)) {}
    ~MemoryFile() {
        std::fclose(file);
        // Only after fclose, which may still write to the buffer. The memory belongs to the caller
        // of open_memstream.
        std::free(buffer_);
    }
    std::string text() {
        // The buffer and its size are only up to date after a flush, and a later write may move
        // the buffer, hence the copy.
        std::fflush(file);
        return std::string(buffer_, size_);
    }

private:
    // Declared before file, since members are initialised in this order and open_memstream is
    // given the addresses of these two.
    char* buffer_ = nullptr;
    size_t size_ = 0;

public:
    std::FILE* file;
};

// The frame each command of a script reaches the game in when replayed.
std::vector<uint64_t> replayFrames(const std::vector<ScriptCommand>& commands) {
    std::vector<uint64_t> frames;
    // Frames that have run so far. A wait only adds to them, and any other command is delivered in
    // the next one: after "wait 1" an input lands in frame 61. This fits the commands a recorder
    // writes, not tap or dump, which take two frames and none.
    uint64_t run = 0;
    for (const ScriptCommand& c : commands) {
        if (c.kind == ScriptCommand::Kind::Wait) {
            run += uint64_t(ScriptParser::framesFor(c.number[0]));
            continue;
        }
        frames.push_back(++run);
    }
    return frames;
}

TEST(ScriptRecorderTest, WritesAReplayableScriptWithTheSeed) {
    MemoryFile out;
    ScriptRecorder recorder(out.file, 4242);
    recorder.touch(TouchPhase::Began, 398, 236, 61);
    recorder.touch(TouchPhase::Moved, 400.25f, 230.5f, 62);
    recorder.touch(TouchPhase::Ended, 400.25f, 230.5f, 90);
    recorder.back(91);
    recorder.tilt(0.5, 0, 0, 200);
    recorder.foreground(false, 300);
    recorder.foreground(true, 400);
    recorder.native("ScaleMyView", "90", 401);
    recorder.native("saveShareCallback", "", 402);
    recorder.touch(TouchPhase::Cancelled, 0, 0, 403);
    recorder.finish(500);
    // A wait covers the frames between two inputs, less the one the next command takes: from 62 to
    // 90 that is 27 frames or 0.45 s. The last wait has no command after it, so it is the full 500
    // - 403 = 97 frames.
    EXPECT_EQ(out.text(),
              "# pelvaro session recorded in the window\n"
              "# seed 4242: replay with  pelvaro --headless --seed 4242 --script FILE  (at the "
              "default size)\n"
              "wait 1\n"
              "down 398 236\n"
              "move 400.25 230.5\n"
              "wait 0.45\n"
              "up 400.25 230.5\n"
              "back\n"
              "wait 1.8\n"
              "tilt 0.5 0 0\n"
              "wait 1.65\n"
              "pause\n"
              "wait 1.65\n"
              "resume\n"
              "native ScaleMyView 90\n"
              "native saveShareCallback\n"
              "cancel\n"
              "wait 1.6166666666666667\n");
}

TEST(ScriptRecorderTest, ReplayReachesTheGameInTheRecordedFrames) {
    MemoryFile out;
    ScriptRecorder recorder(out.file, 1);
    // Neighbouring frames need no wait, and the gaps test the rounding: from 11 to 377 there are
    // 365 frames, or 6.08333... seconds, which must turn back into exactly 365.
    const uint64_t frames[] = {1, 2, 3, 10, 11, 377, 378, 1000, 1001, 1002};
    for (size_t i = 0; i < std::size(frames); ++i)
        recorder.touch(i % 2 ? TouchPhase::Moved : TouchPhase::Began, float(i), 1.5f, frames[i]);
    recorder.finish(2000);
    const auto script = ScriptParser::parse(out.text(), "rec");
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(replayFrames(script.commands),
              std::vector<uint64_t>(std::begin(frames), std::end(frames)));
    // The recorder's own total, with the wait that finish adds, unlike the helper of the same name
    // above.
    EXPECT_EQ(recorder.replayFrames(), 2000u);
}

TEST(ScriptRecorderTest, InputsSharingAFrameSlipOneFrameAndCatchUp) {
    MemoryFile out;
    ScriptRecorder recorder(out.file, 1);
    recorder.touch(TouchPhase::Began, 1, 1, 5);
    recorder.touch(TouchPhase::Ended, 1, 1, 5);  // a quick click: same window frame
    recorder.back(9);
    recorder.finish(20);
    const std::string text = out.text();
    EXPECT_NE(text.find("# the next input reached the game in frame 5 with the one before; it "
                        "replays in frame 6"),
              std::string::npos)
        << text;
    const auto script = ScriptParser::parse(text, "rec");
    ASSERT_TRUE(script.ok()) << script.error;
    // The second input moves to frame 6, and the wait before back shrinks to the two frames 7 and
    // 8, so the delay is not passed on to later inputs.
    EXPECT_EQ(replayFrames(script.commands), (std::vector<uint64_t>{5, 6, 9}));
}

TEST(ScriptRecorderTest, PositionsKeepEveryBitOfAFloat) {
    // Six digits would not do here: 1023.99994 would be written as 1024. A float needs up to nine
    // to read back as the same value.
    const float values[] = {0.1f, 1023.99994f, 333.333344f, 1e-7f, 767.5f};
    MemoryFile out;
    ScriptRecorder recorder(out.file, 1);
    for (float v : values) recorder.touch(TouchPhase::Moved, v, 1024 - v, 1);
    const auto script = ScriptParser::parse(out.text(), "rec");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.commands.size(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(float(script.commands[i].number[0]), values[i]);
        EXPECT_EQ(float(script.commands[i].number[1]), 1024 - values[i]);
    }
}

TEST(ScriptRecorderTest, NothingIsWrittenAfterFinish) {
    MemoryFile out;
    ScriptRecorder recorder(out.file, 1);
    recorder.finish(10);
    const std::string before = out.text();
    // Both calls must leave the text alone: a line after the closing wait would make the replay
    // longer than the recording.
    recorder.back(20);
    recorder.finish(30);
    EXPECT_EQ(out.text(), before);
}

}  // namespace
