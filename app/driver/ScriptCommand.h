#pragma once

#include <string>

namespace driver {

/// One line of a play script, checked and ready to run.
struct ScriptCommand {
    enum class Kind {
        Wait,        // number[0] seconds
        Down,        // number[0..1]: x y
        Move,        // x y
        Up,          // x y
        Cancel,      //
        Tap,         // x y
        Drag,        // x1 y1 x2 y2 seconds
        Back,        //
        Pause,       //
        Resume,      //
        Tilt,        // ax ay az
        Native,      // name, text
        Dump,        //
        Setting,     // text: the key
        Screenshot,  // text: the file
        Finger,      // number[0]: the finger (1 to ScriptCommand::kFingers) later touches use
    };

    /// Fingers a script can have down at once.
    static constexpr int kFingers = 10;

    Kind kind = Kind::Wait;
    double number[5] = {};
    std::string name;
    std::string text;
    int line = 0;  // 1-based line in the script
};

}  // namespace driver
