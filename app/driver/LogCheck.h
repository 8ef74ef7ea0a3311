#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/Expectation.h"
#include "driver/JsonValue.h"

namespace driver {

/// Checks an event log against a scenario's expectations: the expected events in order
/// (each after the one matched before it); a forbidden event nowhere between the expected
/// events written before and after it (the start and the end of the log when there are none).
/// Extra events in between are fine: the log is searched, not compared byte for byte.
class LogCheck {
public:
    /// Parses a log; every line must be one JSON object beginning with "t", "frame" and "ev".
    /// False with "line N: what is wrong" in `error`.
    static bool read(std::string_view text, std::vector<JsonValue>& events, std::string& error);
    /// Empty when the events fit; otherwise what did not, with the nearest events as hints.
    static std::string check(const std::vector<JsonValue>& events,
                             const std::vector<Expectation>& expectations);
    /// The log without its `stats` lines (which measure time, so differ between runs).
    static std::string withoutStats(std::string_view text);
};

}  // namespace driver
