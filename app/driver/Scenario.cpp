/*
 * Gathers what a script's comment lines ask of its run into one Scenario. The text is cut into
 * lines, each is tried against the directives in turn, and the first match decides where the rest
 * of the line goes. Repeated directives add to their lists, while a repeated status replaces the
 * earlier one. The first problem ends the reading, and the fields filled until then keep their
 * values.
 */
#include "driver/Scenario.h"

#include <charconv>

#include "driver/ExpectationParser.h"

namespace driver {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The text after "# WORD:" when the line is that directive.
bool directive(std::string_view line, std::string_view word, std::string_view& rest) {
    line = trim(line);
    if (line.empty() || line.front() != '#') return false;
    line = trim(line.substr(1));
    // The colon must follow the word at once, which tells "expect" from "expect-not": there the
    // next character is '-'.
    if (!line.starts_with(word) || line.substr(word.size(), 1) != ":") return false;
    rest = trim(line.substr(word.size() + 1));
    return true;
}

// Expects text without leading blanks, as directive leaves it; a leading blank would give an empty
// first word.
void splitWords(std::string_view text, std::vector<std::string>& out) {
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !isBlank(text[end])) ++end;
        out.emplace_back(text.substr(0, end));
        text = trim(text.substr(end));
    }
}

}  // namespace

bool Scenario::read(std::string_view text, Scenario& out, std::string& error) {
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        std::string_view rest;
        std::string problem;
        if (directive(line, "expect", rest) || directive(line, "expect-not", rest)) {
            const bool forbidden = directive(line, "expect-not", rest);
            if (rest.empty())
                problem = "nothing is expected";
            else
                ExpectationParser::parse(rest, lineNumber, forbidden, out.expectations, problem);
        } else if (directive(line, "status", rest)) {
            // from_chars stops at the first character it cannot use: "3x" leaves ptr at the x,
            // short of the end, and is refused. With an empty rest ptr is at the end already, so
            // that case needs its own test.
            const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), out.status);
            if (rest.empty() || result.ptr != rest.data() + rest.size())
                problem = "the status is a whole number";
        } else if (directive(line, "stderr", rest)) {
            out.stderrTexts.emplace_back(rest);
        } else if (directive(line, "args", rest)) {
            splitWords(rest, out.args);
        } else if (directive(line, "needs", rest)) {
            splitWords(rest, out.needs);
        } else if (directive(line, "apart", rest)) {
            std::vector<std::string> names;
            splitWords(rest, names);
            if (names.size() != 2)
                problem = "apart takes two picture names";
            else
                out.apart.emplace_back(names[0], names[1]);
        } else if (trim(line) == "# labels-fit") {
            // This directive has no colon, so the whole trimmed line is compared, with exactly one
            // space after the '#'.
            out.labelsFit = true;
        }
        if (!problem.empty()) {
            error = std::to_string(lineNumber) + ": " + problem;
            return false;
        }
    }
    return true;
}

}  // namespace driver
