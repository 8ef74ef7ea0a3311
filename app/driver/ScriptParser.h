#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/ScriptCommand.h"

namespace driver {

/// Reads a whole play script before anything runs, so a bad line stops the run before it
/// starts. One command a line; blank lines are skipped; `#` starts a comment, except in the
/// text of `native`, which runs verbatim to the end of the line (message texts may hold `#`).
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        /// Empty when the script is good, else "FILE:LINE: what is wrong".
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Parses `text`; `fileName` is only used in the error message.
    static Result parse(std::string_view text, std::string_view fileName);
    /// Frames a duration runs at 60 frames a second: round(seconds × 60).
    static long framesFor(double seconds);
};

}  // namespace driver
