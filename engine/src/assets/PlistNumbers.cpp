#include "engine/assets/PlistNumbers.h"

#include <charconv>

#include "engine/assets/PlistValue.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// Shortest text of a number that reads back the same: for messages.
std::string numberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// How a value was written, cut short: a damaged file may hold a page of text there.
std::string shownValue(const PlistValue& value) {
    switch (value.type()) {
        case PlistValue::Type::Integer:
        case PlistValue::Type::Real:
        case PlistValue::Type::Bool:
            return numberText(value.asNumber());
        case PlistValue::Type::Array:
            return "an array";
        case PlistValue::Type::Dict:
            return "a dictionary";
        default:
            return "\"" + value.asString().substr(0, 40) + "\"";
    }
}

// A bool counts as 0 or 1; text must be wholly a finite number.
bool numberOf(const PlistValue& value, double& out) {
    switch (value.type()) {
        case PlistValue::Type::Integer:
        case PlistValue::Type::Real:
        case PlistValue::Type::Bool:
            out = value.asNumber();
            return true;
        case PlistValue::Type::String:
            return parseNumberText(value.asString(), out);
        default:
            return false;
    }
}

}  // namespace

double PlistNumbers::read(std::string_view key, double fallback, double low, double high) {
    const PlistValue* value = dict_.find(key);
    if (!value || !ok()) return fallback;
    double number = 0;
    if (!numberOf(*value, number)) {
        error_ = std::string(key) + "=" + shownValue(*value) + " is not a number";
        return fallback;
    }
    if (!numberInRange(number, low, high)) {
        error_ = std::string(key) + "=" + shownValue(*value) + " is out of range (" +
                 numberText(low) + " to " + numberText(high) + ")";
        return fallback;
    }
    return number;
}

}  // namespace engine
