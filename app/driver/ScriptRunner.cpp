/*
 * Turns script commands into queued input and director frames. An input command queues its event
 * first and runs a frame after, so the event is waiting when that frame starts. Frames go through
 * one method, whether the director is stepped directly or a hook runs it, and a false from there
 * travels up through execute and ends the script. The current finger and the last point of each
 * finger carry over between commands, so their order matters.
 */
#include "driver/ScriptRunner.h"

#include <string>

#include "driver/EventLog.h"
#include "driver/Screenshotter.h"
#include "driver/ScriptParser.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"

namespace driver {
namespace {

using engine::InputEvent;
using engine::TouchPhase;
using Kind = ScriptCommand::Kind;

engine::Vec2 point(double x, double y) {
    return {float(x), float(y)};
}

}  // namespace

ScriptRunner::ScriptRunner(Hooks hooks) : hooks_(std::move(hooks)) {}

// The director is asked again after the step because the step may end it; afterFrame is then not
// called for that frame. A false from runFrame stops the script in the same way, even if the
// director has not ended.
bool ScriptRunner::frame() {
    engine::Director& director = engine::Director::instance();
    if (director.hasEnded()) return false;
    if (hooks_.runFrame) {
        if (!hooks_.runFrame()) return false;
    } else {
        director.mainLoop(kFrameSeconds);
    }
    if (director.hasEnded()) return false;
    if (hooks_.afterFrame) hooks_.afterFrame();
    return true;
}

bool ScriptRunner::frames(long count) {
    for (long i = 0; i < count; ++i)
        if (!frame()) return false;
    return !engine::Director::instance().hasEnded();
}

void ScriptRunner::touch(int phase, engine::Vec2 design) {
    engine::Director& director = engine::Director::instance();
    const engine::Vec2 view = director.convertToUI(design);
    InputEvent event;
    event.kind = InputEvent::Kind::Touch;
    event.phase = TouchPhase(phase);
    event.touchId = finger_;
    event.x = view.x;
    event.y = view.y;
    director.queueInput(event);
    // Kept in design units, since Cancel passes it through this method again; a view point stored
    // here would be converted twice.
    lastTouch_[finger_] = design;
}

bool ScriptRunner::execute(const ScriptCommand& c) {
    engine::Director& director = engine::Director::instance();
    const double* n = c.number;
    switch (c.kind) {
        case Kind::Wait:
            return frames(ScriptParser::framesFor(n[0]));
        case Kind::Down:
            touch(int(TouchPhase::Began), point(n[0], n[1]));
            return frame();
        case Kind::Move:
            touch(int(TouchPhase::Moved), point(n[0], n[1]));
            return frame();
        case Kind::Up:
            touch(int(TouchPhase::Ended), point(n[0], n[1]));
            return frame();
        case Kind::Cancel:
            touch(int(TouchPhase::Cancelled), lastTouch_[finger_]);
            return frame();
        case Kind::Tap:
            touch(int(TouchPhase::Began), point(n[0], n[1]));
            // The press gets a frame of its own before the release is queued, so a tap takes two
            // frames.
            if (!frame()) return false;
            touch(int(TouchPhase::Ended), point(n[0], n[1]));
            return frame();
        case Kind::Drag: {
            touch(int(TouchPhase::Began), point(n[0], n[1]));
            if (!frame()) return false;
            // A drag of 0.1 s has 6 steps: with x going from 0 to 60 the moves land on 10, 20 and
            // so on up to 60, and press and release make it 8 frames. With zero steps the loop is
            // skipped, and the division with it.
            const long steps = ScriptParser::framesFor(n[4]);
            for (long i = 1; i <= steps; ++i) {
                // The last step lands on the end point exactly.
                const double f = double(i) / double(steps);
                const double x = i == steps ? n[2] : n[0] + (n[2] - n[0]) * f;
                const double y = i == steps ? n[3] : n[1] + (n[3] - n[1]) * f;
                touch(int(TouchPhase::Moved), point(x, y));
                if (!frame()) return false;
            }
            touch(int(TouchPhase::Ended), point(n[2], n[3]));
            return frame();
        }
        case Kind::Back: {
            InputEvent event;
            event.kind = InputEvent::Kind::BackKey;
            director.queueInput(event);
            return frame();
        }
        case Kind::Pause:
            if (hooks_.app) hooks_.app->applicationDidEnterBackground();
            return frame();
        case Kind::Resume:
            if (hooks_.app) hooks_.app->applicationWillEnterForeground();
            return frame();
        case Kind::Tilt: {
            InputEvent event;
            event.kind = InputEvent::Kind::Acceleration;
            event.ax = n[0];
            event.ay = n[1];
            event.az = n[2];
            director.queueInput(event);
            return frame();
        }
        case Kind::Native:
            if (!hooks_.native || !hooks_.native(c.name, c.text))
                engine::log("script line %d: no native entry \"%s\"", c.line, c.name.c_str());
            return frame();
        case Kind::Dump:
            if (hooks_.log) hooks_.log->writeDump(director.runningScene());
            return true;
        case Kind::Setting:
            if (hooks_.log) hooks_.log->writeSetting(c.text);
            return true;
        case Kind::Screenshot:
            // The hook wins when set; the Screenshotter is asked only without it, and having
            // neither is a failure. Failures are counted, not returned, so the later commands
            // still run.
            if (hooks_.screenshot ? !hooks_.screenshot(c.text)
                                  : !hooks_.screenshots || !hooks_.screenshots->take(c.text))
                ++failedScreenshots_;
            return true;
        case Kind::Finger:
            // Script fingers count from 1 but touch ids and lastTouch_ from 0, so finger 10 uses
            // index 9, the last of the array.
            finger_ = int(n[0]) - 1;
            return true;
    }
    return true;
}

ScriptRunner::Outcome ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands)
        if (!execute(command)) return Outcome::DirectorEnded;
    // Commands such as dump return true without asking the director, and an empty list runs
    // nothing, so the end is checked once more here.
    return engine::Director::instance().hasEnded() ? Outcome::DirectorEnded : Outcome::Finished;
}

}  // namespace driver
