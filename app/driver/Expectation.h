#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace driver {

class JsonValue;

/// One expected (or forbidden) event of a scenario: the event word and the fields it must
/// have. A field's pattern matches a string by glob (`*` any run of characters), a number
/// numerically (or as a range `A..B`), true/false/null as written, an array or object by its
/// compact JSON; `*` alone matches any value that is present. For `dump`, the fields must
/// all hold for one node somewhere in the tree.
struct Expectation {
    struct Field {
        std::string key;
        std::string pattern;
    };

    std::string ev;
    std::vector<Field> fields;
    bool forbidden = false;  ///< `expect-not`: no such event between the expected ones around it
    int line = 0;            ///< line in the scenario file
    std::string source;      ///< as written, for messages

    /// Whether a log event (one parsed line) is what this expects.
    bool matches(const JsonValue& event) const;
    /// Whether one value fits one pattern.
    static bool valueMatches(const JsonValue& value, std::string_view pattern);
    /// Glob match with `*` for any run of characters.
    static bool glob(std::string_view pattern, std::string_view text);
};

}  // namespace driver
