/*
 * Reads an event log into JSON values and tests them against a scenario's expectations. read()
 * yields one event per line, so an event's index plus one is its log line, which the reports rely
 * on. check() first matches the expected events in order, then uses those matches as the borders
 * within which forbidden events are looked for. withoutStats() works on the raw text instead and
 * parses nothing.
 */
#include "driver/LogCheck.h"

namespace driver {
namespace {

std::string describe(const JsonValue& event, size_t index) {
    return "  log line " + std::to_string(index + 1) + ": " + event.compact() + "\n";
}

// Gives an empty string when "ev" is missing or not a string, so such an event simply fails to
// match a word.
std::string evOf(const JsonValue& event) {
    const JsonValue* ev = event.find("ev");
    return ev && ev->isString() ? ev->asString() : std::string();
}

}  // namespace

// Appends to `events` and stops at the first bad line, leaving the events before it in place.
// Empty text is a valid log with no events, but a blank line is an error, as it holds no object.
bool LogCheck::read(std::string_view text, std::vector<JsonValue>& events, std::string& error) {
    static constexpr std::string_view kLead[] = {"t", "frame", "ev"};
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + ": no line break at the end";
            return false;
        }
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        auto value = JsonValue::parse(line);
        if (!value || value->type() != JsonValue::Type::Object) {
            error =
                "line " + std::to_string(lineNumber) + ": not a JSON object: " + std::string(line);
            return false;
        }
        const auto& members = value->members();
        for (size_t i = 0; i < 3; ++i) {
            // The size test comes first, so an object with fewer than three members is reported
            // rather than read past its end.
            if (members.size() <= i || members[i].first != kLead[i]) {
                error = "line " + std::to_string(lineNumber) +
                        ": does not begin with \"t\", \"frame\", \"ev\": " + std::string(line);
                return false;
            }
        }
        if (!members[0].second.isNumber() || !members[1].second.isNumber() ||
            !members[2].second.isString()) {
            error = "line " + std::to_string(lineNumber) + ": t, frame or ev of the wrong type";
            return false;
        }
        // `members` refers into the value moved away here, so it must not be used after this.
        events.push_back(std::move(*value));
    }
    return true;
}

std::string LogCheck::check(const std::vector<JsonValue>& events,
                            const std::vector<Expectation>& expectations) {
    std::string report;
    // Expected events, in order: each is searched for after the one matched before it.
    constexpr size_t kNone = size_t(-1);
    // Stays kNone for forbidden lines, which is how the second pass tells them from usable
    // borders.
    std::vector<size_t> matched(expectations.size(), kNone);
    size_t next = 0;
    for (size_t e = 0; e < expectations.size(); ++e) {
        const Expectation& expectation = expectations[e];
        if (expectation.forbidden) continue;
        size_t found = next;
        while (found < events.size() && !expectation.matches(events[found])) ++found;
        if (found < events.size()) {
            matched[e] = found;
            // Searching on from the following event means one event cannot satisfy two
            // expectations. As an index plus one, `next` is also the log line of the last match,
            // as the message below prints it.
            next = found + 1;
            continue;
        }
        report += "line " + std::to_string(expectation.line) + ": expected: " + expectation.source;
        report += next == 0 ? std::string(" (from the start of the log)\n")
                            : " (after log line " + std::to_string(next) + ")\n";
        // The events of that word are the likeliest near misses.
        int shown = 0;
        // Hints come from the whole log, also from before the search began, so an event that came
        // too early shows up; twelve at most keep the report short.
        for (size_t i = 0; i < events.size() && shown < 12; ++i) {
            if (evOf(events[i]) != expectation.ev) continue;
            report += describe(events[i], i);
            ++shown;
        }
        if (shown == 0) report += "  the log has no " + expectation.ev + " event\n";
        // Later ones would be searched from a place that no longer means anything.
        break;
    }
    // Past this point each expected event has a match, so the borders below can be trusted to be
    // complete.
    if (!report.empty()) return report;

    // Forbidden events: none between the expected events around the line that forbids them.
    for (size_t e = 0; e < expectations.size(); ++e) {
        const Expectation& expectation = expectations[e];
        if (!expectation.forbidden) continue;
        // The range takes in `from` but not `to`. With neighbours matched at indices 4 and 9,
        // events 5 to 8 are searched; without a neighbour on one side, it reaches that end of the
        // log.
        size_t from = 0, to = events.size();
        for (size_t k = e; k-- > 0;) {
            if (matched[k] != kNone) {
                from = matched[k] + 1;
                break;
            }
        }
        for (size_t k = e + 1; k < expectations.size(); ++k) {
            if (matched[k] != kNone) {
                to = matched[k];
                break;
            }
        }
        for (size_t i = from; i < to; ++i) {
            if (expectation.matches(events[i])) {
                report += "line " + std::to_string(expectation.line) +
                          ": not expected: " + expectation.source + "\n" + describe(events[i], i);
                // One offending event per forbidden line is enough; the other lines are still
                // checked.
                break;
            }
        }
    }
    return report;
}

std::string LogCheck::withoutStats(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        // The line keeps its break, so the lines left over join up unchanged; a last line without
        // a break is taken whole.
        const std::string_view line =
            text.substr(0, newline == std::string_view::npos ? text.size() : newline + 1);
        text.remove_prefix(line.size());
        // A plain text search, so it depends on the compact form: with a blank after the colon the
        // line would stay.
        if (line.find("\"ev\":\"stats\"") == std::string_view::npos) out += line;
    }
    return out;
}

}  // namespace driver
