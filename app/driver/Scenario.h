#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/Expectation.h"

namespace driver {

/// What a scenario script says about its run, in comment lines the driver skips:
///   # expect: EVENTS        events that must appear, in this order (after earlier ones)
///   # expect-not: EVENTS    events that must not appear between the expected events
///                           around this line (before the first, after the last: the ends)
///   # status: N             the exit status (default 0)
///   # stderr: TEXT          text the standard error must contain
///   # args: OPTIONS         more options for pelvaro (e.g. --size 384x512)
///   # needs: FILES          asset files the scenario means nothing without (else skipped)
///   # labels-fit            every dump's labels neither overlap nor leave their pictures,
///                           and stand out from the pictures under them
///   # apart: A B            in no dump does a picture A overlap a picture B (file names; a
///                           `*` stands for any run of characters)
/// The test list reads two more: `# same-twice` (also run it twice and compare the logs) and
/// `# needs-class: NAMES` (the test waits, disabled, until those game classes exist).
struct Scenario {
    std::vector<Expectation> expectations;
    int status = 0;
    std::vector<std::string> stderrTexts;
    std::vector<std::string> args;
    std::vector<std::string> needs;
    bool labelsFit = false;
    std::vector<std::pair<std::string, std::string>> apart;

    /// Reads the directives of a script; false with "LINE: what is wrong" in `error`.
    static bool read(std::string_view text, Scenario& out, std::string& error);
};

}  // namespace driver
