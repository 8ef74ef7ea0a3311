/*
 * Turns script text into a list of checked commands, driven by the kCommands table. parse() takes
 * a line, drops its comment, looks up the first word and lets parseArguments() fill a
 * ScriptCommand according to the table row. Helpers work on views into the caller's text, and
 * names and texts are copied into the command, so the result does not depend on that text. The
 * first error ends the parse.
 */
#include "driver/ScriptParser.h"

#include <charconv>
#include <cmath>

namespace driver {
namespace {

using Kind = ScriptCommand::Kind;

// How the rest of a line is read: as numbers, as words of which the first is kept, or as a name
// followed by free text.
enum class Args { Numbers, Word, NameAndText };

// One row of the command table. `count` must match exactly for Numbers and Word; NameAndText
// ignores it and requires just the name.
struct CommandSpec {
    std::string_view word;
    Kind kind;
    Args args;
    int count;               // numbers, or words for Args::Word
    std::string_view usage;  // argument names for messages
    int durationIndex;       // which number is a duration, -1 none
};

// A new row needs a distinct word and a Kind that ScriptRunner::execute handles. Its count may be
// at most 5, the size of ScriptCommand::number.
constexpr CommandSpec kCommands[] = {
    {"wait", Kind::Wait, Args::Numbers, 1, "S", 0},
    {"down", Kind::Down, Args::Numbers, 2, "X Y", -1},
    {"move", Kind::Move, Args::Numbers, 2, "X Y", -1},
    {"up", Kind::Up, Args::Numbers, 2, "X Y", -1},
    {"cancel", Kind::Cancel, Args::Numbers, 0, "", -1},
    {"tap", Kind::Tap, Args::Numbers, 2, "X Y", -1},
    {"drag", Kind::Drag, Args::Numbers, 5, "X1 Y1 X2 Y2 S", 4},
    {"back", Kind::Back, Args::Numbers, 0, "", -1},
    {"pause", Kind::Pause, Args::Numbers, 0, "", -1},
    {"resume", Kind::Resume, Args::Numbers, 0, "", -1},
    {"tilt", Kind::Tilt, Args::Numbers, 3, "AX AY AZ", -1},
    {"native", Kind::Native, Args::NameAndText, 1, "NAME [TEXT]", -1},
    {"dump", Kind::Dump, Args::Numbers, 0, "", -1},
    {"setting", Kind::Setting, Args::Word, 1, "KEY", -1},
    {"screenshot", Kind::Screenshot, Args::Word, 1, "FILE", -1},
    {"finger", Kind::Finger, Args::Numbers, 1, "N", -1},
};

// A day of virtual time is far beyond any scenario and keeps frame counts in range.
constexpr double kMaxSeconds = 86400;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The line without its comment: `#` at the start or after a blank begins one.
std::string_view withoutComment(std::string_view line) {
    // In `tap 1 2 # go` the `#` follows a blank and the line is cut there; in `setting a#b` it
    // belongs to the word and stays.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits off the first word; `rest` keeps what follows (untrimmed).
std::string_view nextWord(std::string_view& rest) {
    // Leading blanks are dropped first, so an empty result means that no words are left, which is
    // what ends the callers' loops.
    rest = trim(rest);
    size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// What follows `native` on the line: a `#` where the NAME should be starts a comment, but the
// TEXT after the NAME is the platform's message, `#` and all, to the end of the line.
std::string_view nativeArguments(std::string_view line) {
    // Works on the raw line, since withoutComment() would already have cut a message such as `a
    // #1`. The first nextWord() call merely skips the command word.
    std::string_view rest = trim(line);
    nextWord(rest);
    rest = trim(rest);
    return rest.starts_with('#') ? std::string_view{} : rest;
}

// Accepts a word that is a finite number from its first character to its last. `5x` fails because
// parsing stops at the x, `1e400` because it is out of range, and `inf` because of the isfinite
// test.
bool parseNumber(std::string_view word, double& out) {
    // from_chars takes no leading plus, so one is removed by hand. A second sign is refused, or
    // `+-5` would pass as -5.
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
        if (!word.empty() && (word.front() == '+' || word.front() == '-')) return false;
    }
    if (word.empty()) return false;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() &&
           std::isfinite(out);
}

std::string plural(int n, std::string_view what) {
    std::string text = std::to_string(n);
    text += ' ';
    text += what;
    if (n != 1) text += 's';
    return text;
}

// Checks one line's arguments into `command`; the message when they are wrong.
std::string parseArguments(const CommandSpec& spec, std::string_view rest, ScriptCommand& command) {
    // For `tap 5` this gives `tap takes 2 arguments (X Y), got 1`.
    const auto countError = [&](int got) {
        std::string message(spec.word);
        if (spec.count == 0) {
            message += " takes no arguments";
        } else {
            message += " takes ";
            message += plural(spec.count, "argument");
            message += " (";
            message += spec.usage;
            message += ")";
        }
        message += ", got ";
        message += std::to_string(got);
        return message;
    };

    if (spec.args == Args::NameAndText) {
        command.name = std::string(nextWord(rest));
        if (command.name.empty()) {
            return std::string(spec.word) + " needs a NAME (" + std::string(spec.usage) + ")";
        }
        command.text = std::string(trim(rest));
        return {};
    }

    // One slot more than the largest count in the table. Further words are counted but not stored,
    // so the message still gives the true number.
    std::string_view words[6];
    int got = 0;
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        if (got < 6) words[got] = word;
        ++got;
    }
    if (got != spec.count) return countError(got);
    if (spec.args == Args::Word) {
        command.text = std::string(words[0]);
        return {};
    }
    // `got` equals spec.count here, which keeps both indexes within their arrays.
    for (int i = 0; i < got; ++i) {
        if (!parseNumber(words[i], command.number[i])) {
            // Built by appending: gcc 12 at -O3 misreads `"\"" + std::string(...)` (-Wrestrict).
            std::string error = "\"";
            error.append(words[i]);
            error += "\" is not a number";
            return error;
        }
    }
    // The runner uses this number as an array index without checking it again, so fractions and
    // values outside the range must stop here.
    if (spec.kind == Kind::Finger) {
        const double n = command.number[0];
        if (n != std::floor(n) || n < 1 || n > ScriptCommand::kFingers)
            return "finger: N must be a whole number from 1 to " +
                   std::to_string(ScriptCommand::kFingers);
    }
    if (spec.durationIndex >= 0) {
        const double seconds = command.number[spec.durationIndex];
        if (seconds < 0 || seconds > kMaxSeconds) {
            return std::string(spec.word) + ": the duration must be 0 to " +
                   std::to_string(int(kMaxSeconds)) + " seconds";
        }
    }
    return {};
}

}  // namespace

// Rounds to the nearest frame: 0.5 s gives 30, 0.04 s is 2.4 and gives 2, and 0.008 s is 0.48 and
// gives none.
long ScriptParser::framesFor(double seconds) {
    return std::lround(seconds * 60.0);
}

ScriptParser::Result ScriptParser::parse(std::string_view text, std::string_view fileName) {
    Result result;
    int lineNumber = 0;
    // The second condition lets an empty text count as one blank line, which yields no commands
    // and no error.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline uses up all that is left, which ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        std::string_view rest = trim(withoutComment(line));
        const std::string_view word = nextWord(rest);
        if (word.empty()) continue;
        if (word == "native") rest = nativeArguments(line);

        const CommandSpec* spec = nullptr;
        for (const CommandSpec& candidate : kCommands)
            if (candidate.word == word) spec = &candidate;

        std::string error;
        ScriptCommand command;
        if (!spec) {
            error = "unknown command \"" + std::string(word) + "\"";
        } else {
            command.kind = spec->kind;
            command.line = lineNumber;
            error = parseArguments(*spec, rest, command);
        }
        if (!error.empty()) {
            // Commands read before the error are dropped, so a caller cannot run half a script.
            result.commands.clear();
            result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace driver
