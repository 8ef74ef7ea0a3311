#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/Expectation.h"

namespace driver {

/// Reads the events a scenario expects, as written after `# expect:` (or `# expect-not:`):
/// events separated by commas, each the event word, then values and `key=value` pairs.
/// Bare values fill the event's fields in the log's order (a bare `loop` means loop=true);
/// values with blanks or commas are quoted ("main_Back ground score.ogg"). `t=` and
/// `frame=` are there for every event.
///   scene SplashActivity, music "main_Back ground score.ogg" loop
///   store Scale_Ratio 1
///   platform method=sendScreen args=["Pelvaro_HelloWorld_Main"]
///   dump class=HelloWorld_Main visible=true
class ExpectationParser {
public:
    /// Appends the events of `text` to `out`; false with `error` set when a part is wrong.
    static bool parse(std::string_view text, int line, bool forbidden,
                      std::vector<Expectation>& out, std::string& error);
    /// The fields of an event in log order; false for an event word the log never writes.
    static bool fieldsOf(std::string_view ev, std::vector<std::string_view>& fields);
};

}  // namespace driver
