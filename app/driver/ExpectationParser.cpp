/*
 * Turns the text of an expect line into Expectation records. The text is cut at commas into
 * events, and each event into blank-separated tokens: the first picks a row of the event table,
 * and the others become named fields, flags or values filled in by position. Both cuts use
 * scanTopLevel(), which steps over quotes and brackets, so a JSON array or a quoted file name
 * stays in one piece. Patterns are only stored here; matching them against the log is left to
 * Expectation.
 */
#include "driver/ExpectationParser.h"

#include <algorithm>

namespace driver {
namespace {

// The views do not own their text, so rows must be built from string literals. The order of
// `fields` decides where bare values go, and a flag has to be listed in `fields` too or
// `flag=value` would be refused.
struct EventFields {
    std::string_view ev;
    std::vector<std::string_view> fields;
    std::vector<std::string_view> flags;  // boolean fields a bare word sets true
};

// Built on the first call and kept until the program ends, so the pointers from find() and the
// views given out by fieldsOf() stay valid.
const std::vector<EventFields>& events() {
    static const std::vector<EventFields> kEvents = {
        {"scene", {"name"}, {}},
        {"effect", {"file", "id", "loop"}, {"loop"}},
        {"effect_stop", {"id"}, {}},
        {"effects_stop_all", {}, {}},
        {"music", {"file", "loop"}, {"loop"}},
        {"music_pause", {}, {}},
        {"music_resume", {}, {}},
        {"music_stop", {}, {}},
        {"volume", {"music", "effects"}, {}},
        {"platform", {"class", "method", "signature", "args"}, {}},
        {"store", {"key", "value"}, {}},
        {"missing", {"file"}, {}},
        {"log", {"text"}, {}},
        // A dump is matched node by node: these are a node's fields.
        {"dump",
         {"type", "class", "tag", "z", "x", "y", "wx", "wy", "w", "h", "sx", "sy", "rot", "visible",
          "opacity", "image", "text", "actions"},
         {"visible"}},
        {"setting", {"key", "value"}, {}},
        {"stats",
         {"frames", "update_ms_total", "update_ms_worst", "draw_ms_total", "draw_ms_worst",
          "max_draw_calls", "peak_rss_kb", "peak_textures_kb", "own_peak_kb", "own_peak_heap_kb",
          "own_peak_sound_kb", "own_peak_textures_kb", "frame_ms_total", "frame_ms_worst",
          "frames_over_16ms", "held_frames", "thread_cpu_ms", "first_frame_ms", "wasm_memory_kb"},
         {}},
    };
    return kEvents;
}

const EventFields* find(std::string_view ev) {
    for (const EventFields& e : events())
        if (e.ev == ev) return &e;
    return nullptr;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool contains(const std::vector<std::string_view>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Walks `text` from `from` to the first character `stop` accepts outside quotes and brackets;
// returns its index, or the size of the text. `quoteOpen` tells whether a quote was left open.
template <class Stop>
size_t scanTopLevel(std::string_view text, size_t from, Stop stop, bool& quoteOpen) {
    // One depth counter serves both kinds of bracket. In `args=["a","b"],x` the comma inside the
    // array is passed over at depth 1, and the scan stops at the one after `]`.
    int depth = 0;
    bool quoted = false;
    size_t i = from;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Skips the escaped character, so `\"` does not end the quote.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket with none open does not get here; it is treated as an ordinary
            // character, which keeps the depth from going below 0.
            --depth;
        } else if (depth == 0 && stop(c)) {
            break;
        }
    }
    quoteOpen = quoted;
    // A backslash as the last character moves the index one past the end: for the three characters
    // `"a\` it reaches 4 and is brought back to 3.
    return std::min(i, text.size());
}

// Splits at commas outside quotes and brackets.
bool splitEvents(std::string_view text, std::vector<std::string_view>& parts, std::string& error) {
    const auto isComma = [](char c) { return c == ','; };
    size_t start = 0;
    for (;;) {
        bool quoteOpen = false;
        const size_t end = scanTopLevel(text, start, isComma, quoteOpen);
        if (quoteOpen) {
            error = "a quote is not closed";
            return false;
        }
        // Empty parts are kept, for `a,,b` as well as for a trailing comma, so that parse() can
        // report them instead of dropping them silently.
        parts.push_back(text.substr(start, end - start));
        if (end >= text.size()) return true;
        start = end + 1;
    }
}

// One blank-separated token, quotes and brackets kept whole.
std::string_view nextToken(std::string_view& rest) {
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    // Not looked at afterwards, since splitEvents() has already refused text with an open quote.
    // An empty token therefore just means that nothing is left.
    bool quoteOpen = false;
    const size_t i = scanTopLevel(rest, 0, isBlank, quoteOpen);
    const std::string_view token = rest.substr(0, i);
    rest.remove_prefix(i);
    return token;
}

// A quoted value without its quotes and escapes; other values as they are.
std::string valueText(std::string_view token, bool& quoted) {
    // Tells the caller whether quotes were there, because a quoted word must not be taken for a
    // flag.
    quoted = token.size() >= 2 && token.front() == '"' && token.back() == '"';
    if (!quoted) return std::string(token);
    std::string out;
    for (size_t i = 1; i + 1 < token.size(); ++i) {
        // Drops the backslash and keeps the next character as it is: `"a\"b"` gives a"b, and `\n`
        // gives the letter n, not a line break. The bound keeps the closing quote out of the
        // result.
        if (token[i] == '\\' && i + 2 < token.size()) ++i;
        out += token[i];
    }
    return out;
}

// Decides whether an `=` separates key and value. In `"a=b"` the text before the sign starts with
// a quote, so the token remains a plain value.
bool isKeyName(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= '0' && c <= '9')))
            return false;
    return true;
}

}  // namespace

// Replaces the contents of `fields` on success and leaves them alone for an unknown event. The `t`
// and `frame` members, which parse() accepts for every event, are not in the list.
bool ExpectationParser::fieldsOf(std::string_view ev, std::vector<std::string_view>& fields) {
    const EventFields* e = find(ev);
    if (!e) return false;
    fields = e->fields;
    return true;
}

// Each event is appended once it has been read completely. When a later one is wrong, those before
// it are already in `out`, so a caller must not take false to mean that `out` is unchanged.
bool ExpectationParser::parse(std::string_view text, int line, bool forbidden,
                              std::vector<Expectation>& out, std::string& error) {
    std::vector<std::string_view> parts;
    if (!splitEvents(text, parts, error)) return false;
    for (std::string_view part : parts) {
        Expectation expectation;
        expectation.forbidden = forbidden;
        expectation.line = line;
        // A copy to consume; `part` itself is still needed whole for the source text below.
        std::string_view rest = part;
        const std::string_view word = nextToken(rest);
        if (word.empty()) {
            error = "an empty event between commas";
            return false;
        }
        const EventFields* schema = find(word);
        if (!schema) {
            error = "no event \"" + std::string(word) + "\" in the log";
            return false;
        }
        expectation.ev = std::string(word);
        size_t nextPositional = 0;
        // A quoted empty value does not end the loop, because its token still holds the two
        // quotes.
        for (std::string_view token = nextToken(rest); !token.empty(); token = nextToken(rest)) {
            const size_t eq = token.find('=');
            bool quoted = false;
            if (eq != std::string_view::npos && isKeyName(token.substr(0, eq))) {
                const std::string_view key = token.substr(0, eq);
                // Every event has its time; bare values never fill it.
                if (!contains(schema->fields, key) && key != "t" && key != "frame") {
                    error = expectation.ev + " has no field \"" + std::string(key) + "\"";
                    return false;
                }
                // Named fields do not move nextPositional: in `effect id=3 a.ogg` the bare value
                // still goes to `file`.
                expectation.fields.push_back(
                    {std::string(key), valueText(token.substr(eq + 1), quoted)});
                continue;
            }
            const std::string value = valueText(token, quoted);
            // Quotes make the difference: `effect loop` expects loop=true, `effect "loop"` expects
            // a file called loop.
            if (!quoted && contains(schema->flags, value)) {
                expectation.fields.push_back({value, "true"});
                continue;
            }
            // Bare values fill the fields that are not flags, in the log's order.
            while (nextPositional < schema->fields.size() &&
                   contains(schema->flags, schema->fields[nextPositional]))
                ++nextPositional;
            // A dump takes bare flags, handled above, but no values by position. In `effect a.ogg
            // 3 b` the first two values fill file and id, loop is skipped as a flag, and the index
            // reaches the size 3, so `b` is refused.
            if (expectation.ev == "dump" || nextPositional >= schema->fields.size()) {
                error = "too many values for " + expectation.ev + " (use key=value)";
                return false;
            }
            expectation.fields.push_back({std::string(schema->fields[nextPositional++]), value});
        }
        // Trimmed source for messages.
        while (!part.empty() && isBlank(part.front())) part.remove_prefix(1);
        while (!part.empty() && isBlank(part.back())) part.remove_suffix(1);
        expectation.source = std::string(part);
        out.push_back(std::move(expectation));
    }
    return true;
}

}  // namespace driver
