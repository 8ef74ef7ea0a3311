#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Appends `value` as a JSON string literal, quotes included: control characters escaped,
/// bytes that are not UTF-8 replaced by U+FFFD so the text stays valid JSON.
void appendJsonString(std::string& out, std::string_view value);

/// `value` as a JSON string literal.
inline std::string jsonString(std::string_view value) {
    std::string out;
    appendJsonString(out, value);
    return out;
}

}  // namespace engine
