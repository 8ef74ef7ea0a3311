// Emscripten 3.1's C++ library has the integer forms of std::from_chars / std::to_chars but
// not the floating-point ones the engine and the driver use. These fill them in, through
// the C library, with the standard's results: shortest round-trip text when no precision is
// given (fixed or scientific, whichever is shorter, fixed on a tie), printf's forms with
// one, and from_chars's strict syntax (no leading space or '+', no hexadecimal prefix).
// The browser build force-includes this header; no other build sees it.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace web_charconv {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix that from_chars's general syntax accepts; 0 when none.
inline size_t acceptedLength(const char* first, const char* last, std::chars_format format) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const auto matches = [&](const char* word) {
        const size_t n = std::strlen(word);
        if (size_t(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (matches("infinity")) return size_t(p + 8 - first);
    if (matches("inf")) return size_t(p + 3 - first);
    if (matches("nan")) return size_t(p + 3 - first);
    const char* start = p;
    while (p < last && isDigit(*p)) ++p;
    bool digits = p > start;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        while (p < last && isDigit(*p)) ++p;
        digits = digits || p > fraction;
        if (!digits) return 0;
    }
    if (!digits) return 0;
    if (format != std::chars_format::fixed && p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e < last && isDigit(*e)) ++e;
        if (e > exponent) p = e;
    }
    return size_t(p - first);
}

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value,
                             std::chars_format format) {
    const size_t length = acceptedLength(first, last, format);
    if (length == 0) return {first, std::errc::invalid_argument};
    char small[128];
    if (length >= sizeof small) return {first, std::errc::result_out_of_range};
    std::memcpy(small, first, length);
    small[length] = '\0';
    errno = 0;
    char* end = nullptr;
    const T parsed =
        sizeof(T) == sizeof(float) ? T(std::strtof(small, &end)) : T(std::strtod(small, &end));
    if (errno == ERANGE) return {first + length, std::errc::result_out_of_range};
    value = parsed;
    return {first + (end - small), std::errc()};
}

inline std::to_chars_result copyOut(char* first, char* last, const char* text, size_t length) {
    if (length > size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

// Shortest text that reads back as the same value.
template <typename T>
std::to_chars_result shortest(char* first, char* last, T value) {
    if (std::isnan(value))
        return copyOut(first, last, std::signbit(value) ? "-nan" : "nan",
                       std::signbit(value) ? 4 : 3);
    if (std::isinf(value))
        return copyOut(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    if (value == 0)
        return copyOut(first, last, std::signbit(value) ? "-0" : "0", std::signbit(value) ? 2 : 1);
    char scientific[64];
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        const T back = sizeof(T) == sizeof(float) ? T(std::strtof(scientific, nullptr))
                                                  : T(std::strtod(scientific, nullptr));
        if (back == value) break;
    }
    // scientific: [-]d[.ddd]e(+|-)XX; take its digits and exponent apart.
    const bool negative = scientific[0] == '-';
    const char* p = scientific + (negative ? 1 : 0);
    char mantissa[32];
    int count = 0;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) mantissa[count++] = *p;
    const int exponent = std::atoi(p + 1);
    while (count > 1 && mantissa[count - 1] == '0') --count;

    char sci[64];
    int s = 0;
    if (negative) sci[s++] = '-';
    sci[s++] = mantissa[0];
    if (count > 1) {
        sci[s++] = '.';
        for (int i = 1; i < count; ++i) sci[s++] = mantissa[i];
    }
    s += std::snprintf(sci + s, sizeof sci - size_t(s), "e%c%02d", exponent < 0 ? '-' : '+',
                       exponent < 0 ? -exponent : exponent);

    char fixed[400];
    int f = 0;
    if (negative) fixed[f++] = '-';
    if (exponent < 0) {
        fixed[f++] = '0';
        fixed[f++] = '.';
        for (int i = -1; i > exponent; --i) fixed[f++] = '0';
        for (int i = 0; i < count; ++i) fixed[f++] = mantissa[i];
    } else if (exponent + 1 > count) {
        // A whole number wider than its shortest digits: fixed notation shows its exact
        // digits (as long as the padded ones, and nearer the value).
        f += std::snprintf(fixed + f, sizeof fixed - size_t(f), "%.0f", std::fabs(double(value)));
    } else {
        for (int i = 0; i <= exponent; ++i) fixed[f++] = mantissa[i];
        if (count > exponent + 1) {
            fixed[f++] = '.';
            for (int i = exponent + 1; i < count; ++i) fixed[f++] = mantissa[i];
        }
    }
    return f <= s ? copyOut(first, last, fixed, size_t(f)) : copyOut(first, last, sci, size_t(s));
}

inline std::to_chars_result printed(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                          : format == std::chars_format::scientific ? "%.*e"
                                                                    : "%.*g";
    char text[400];
    const int length = std::snprintf(text, sizeof text, pattern, precision, value);
    if (length < 0 || size_t(length) >= sizeof text) return {last, std::errc::value_too_large};
    return copyOut(first, last, text, size_t(length));
}

}  // namespace web_charconv

// The desktop's test of these functions compares them with its own library's.
#ifndef WEB_CHARCONV_ONLY_FUNCTIONS
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return web_charconv::parse(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return web_charconv::parse(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_charconv::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_charconv::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return web_charconv::printed(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
    return web_charconv::printed(first, last, double(value), format, precision);
}

}  // namespace std
#endif
