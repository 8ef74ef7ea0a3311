#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

/// Reads `text` as one whole number of type T: blanks around it and a leading '+' are
/// allowed, nothing else. False for anything else, for a value beyond T's range and, for
/// floating-point types, for NaN and infinity (which every range check would let through).
/// `out` is only written on success.
template <class T>
bool parseNumberText(std::string_view text, T& out) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

/// True when `value` is a finite number from `low` to `high`; NaN never is.
inline bool numberInRange(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace engine
