#include "driver/LogCheck.h"

namespace driver {
namespace {

std::string describe(const JsonValue& event, size_t index) {
    return "  log line " + std::to_string(index + 1) + ": " + event.compact() + "\n";
}

std::string evOf(const JsonValue& event) {
    const JsonValue* ev = event.find("ev");
    return ev && ev->isString() ? ev->asString() : std::string();
}

}  // namespace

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
        events.push_back(std::move(*value));
    }
    return true;
}

std::string LogCheck::check(const std::vector<JsonValue>& events,
                            const std::vector<Expectation>& expectations) {
    std::string report;
    size_t next = 0;    // first event an expectation may match
    bool lost = false;  // an expected event was missing: later order means nothing
    for (const Expectation& expectation : expectations) {
        if (expectation.forbidden) {
            for (size_t i = 0; i < events.size(); ++i) {
                if (expectation.matches(events[i])) {
                    report += "line " + std::to_string(expectation.line) +
                              ": not expected: " + expectation.source + "\n" +
                              describe(events[i], i);
                    break;
                }
            }
            continue;
        }
        if (lost) continue;
        size_t found = next;
        while (found < events.size() && !expectation.matches(events[found])) ++found;
        if (found < events.size()) {
            next = found + 1;
            continue;
        }
        report += "line " + std::to_string(expectation.line) + ": expected: " + expectation.source;
        report += next == 0 ? std::string(" (from the start of the log)\n")
                            : " (after log line " + std::to_string(next) + ")\n";
        // The events of that word are the likeliest near misses.
        int shown = 0;
        for (size_t i = 0; i < events.size() && shown < 12; ++i) {
            if (evOf(events[i]) != expectation.ev) continue;
            report += describe(events[i], i);
            ++shown;
        }
        if (shown == 0) report += "  the log has no " + expectation.ev + " event\n";
        lost = true;
    }
    return report;
}

std::string LogCheck::withoutStats(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line =
            text.substr(0, newline == std::string_view::npos ? text.size() : newline + 1);
        text.remove_prefix(line.size());
        if (line.find("\"ev\":\"stats\"") == std::string_view::npos) out += line;
    }
    return out;
}

}  // namespace driver
