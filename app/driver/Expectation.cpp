/*
 * Decides whether one parsed log line is the event a scenario describes. The event word is
 * compared first, then each field's pattern is checked against the value under the same key, by
 * rules that depend on the value's JSON type. A `dump` event is treated differently: its time
 * fields are checked on the event, and the remaining ones are searched for in the node tree.
 */
#include "driver/Expectation.h"

#include <charconv>
#include <cmath>

#include "driver/JsonValue.h"

namespace driver {
namespace {

// Accepts the text only if all of it is one finite number. The plus sign is removed because
// from_chars does not take one, and the finite check turns away `inf` and `nan`, which it does
// take.
bool parseNumber(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(out);
}

// Log numbers carry six significant digits; compare at that grain.
bool sameNumber(double a, double b) {
    // The allowed gap is 1e-6 up to magnitude 1 and grows with the larger value beyond that: 500
    // and 500.0004 differ by 0.0004 where about 0.0005 is allowed, so they count as equal.
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

// A field that is absent fails whatever its pattern. An empty list fits any object, so an
// expectation with just the event word matches on the word alone.
bool fieldsMatch(const std::vector<Expectation::Field>& fields, const JsonValue& object) {
    for (const Expectation::Field& field : fields) {
        const JsonValue* value = object.find(field.key);
        if (!value || !Expectation::valueMatches(*value, field.pattern)) return false;
    }
    return true;
}

// Tests the node itself, then its children depth first. The full list is tried on each node, so
// fields found on two different nodes do not combine into a match.
bool anyNodeMatches(const std::vector<Expectation::Field>& fields, const JsonValue& node) {
    if (node.type() != JsonValue::Type::Object) return false;
    if (fieldsMatch(fields, node)) return true;
    if (const JsonValue* children = node.find("children"))
        for (const JsonValue& child : children->items())
            if (anyNodeMatches(fields, child)) return true;
    return false;
}

}  // namespace

bool Expectation::glob(std::string_view pattern, std::string_view text) {
    // Iterative matching with one back-track point: linear enough for log texts.
    size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; its place and the text position are kept in case
            // it has to take more.
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the latest star swallows one more character and the pattern resumes
            // after it. With `*ab` on `aab`, the first try fails at the second `a`; the star then
            // takes one `a` and the rest matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool Expectation::valueMatches(const JsonValue& value, std::string_view pattern) {
    if (pattern == "*") return true;
    switch (value.type()) {
        case JsonValue::Type::Null:
            return pattern == "null";
        case JsonValue::Type::Bool:
            return pattern == (value.asBool() ? "true" : "false");
        case JsonValue::Type::Number: {
            double expected = 0;
            if (parseNumber(pattern, expected)) return sameNumber(value.asNumber(), expected);
            // A range gets here because parseNumber stops at the second dot: `10..20` splits into
            // 10 and 20, both ends included. Both ends must be given, so `10..` matches nothing.
            const size_t dots = pattern.find("..");
            double low = 0, high = 0;
            if (dots != std::string_view::npos && parseNumber(pattern.substr(0, dots), low) &&
                parseNumber(pattern.substr(dots + 2), high)) {
                return value.asNumber() >= low - 1e-9 && value.asNumber() <= high + 1e-9;
            }
            return false;
        }
        case JsonValue::Type::String:
            return glob(pattern, value.asString());
        case JsonValue::Type::Array:
        case JsonValue::Type::Object: {
            const std::string actual = value.compact();
            // A pattern that is itself JSON is put through the same compact form as the value, so
            // its spacing does not matter. One that does not parse, such as `[*Main*]`, is used as
            // a glob on the compact text.
            if (const auto expected = JsonValue::parse(pattern))
                return expected->compact() == actual;
            return glob(pattern, actual);
        }
    }
    return false;
}

bool Expectation::matches(const JsonValue& event) const {
    const JsonValue* name = event.find("ev");
    if (!name || !name->isString() || name->asString() != ev) return false;
    if (ev != "dump") return fieldsMatch(fields, event);
    // The time belongs to the event; every other field to one node of the tree.
    std::vector<Field> nodeFields;
    for (const Field& field : fields) {
        if (field.key == "t" || field.key == "frame") {
            const JsonValue* value = event.find(field.key);
            if (!value || !valueMatches(*value, field.pattern)) return false;
        } else {
            nodeFields.push_back(field);
        }
    }
    const JsonValue* tree = event.find("tree");
    // Without node fields, any tree that is an object matches.
    return tree && anyNodeMatches(nodeFields, *tree);
}

}  // namespace driver
