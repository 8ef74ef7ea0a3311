// The browser build's stand-ins for the floating-point <charconv> functions must give what
// the desktop's library gives: the event log's numbers are written with them, and one script
// must give one log on every host.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#define WEB_CHARCONV_ONLY_FUNCTIONS
#include "../../web/compat/FloatCharconv.h"

namespace {

// The reference side: the library's shortest text that reads back as the same value. to_chars adds
// no terminating zero, so the string is cut at the returned pointer.
template <typename T>
std::string native(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T>
std::string standIn(T value) {
    char buffer[64];
    const auto result = web_charconv::shortest(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Copies the bits with memcpy, as reading them through a cast pointer would break the aliasing
// rules. A four-byte type takes the low 32 bits.
template <typename T>
T fromBits(uint64_t bits) {
    T value;
    if constexpr (sizeof(T) == 4) {
        const uint32_t narrow = uint32_t(bits);
        std::memcpy(&value, &narrow, 4);
    } else {
        std::memcpy(&value, &bits, 8);
    }
    return value;
}

// Holds both zeros, whole and fractional values, large and small powers of ten, and the smallest
// and largest finite doubles, where digit generation and the choice of notation are most easily
// wrong.
constexpr double kValues[] = {
    0.0,   -0.0,  1.0,      -1.0,        0.1,         0.5,   1.5,      10.0,
    100.0, 1e21,  1e22,     123456789.0, 1e-5,        1e-7,  0.001,    3.0e-4,
    2.5,   60.0,  1.0 / 3,  16.6667,     1234.5,      1e100, 4.9e-324, 1.7976931348623157e308,
    0.016, 768.0, -1000000, 1e6,         1000000.125, 5e-324};

TEST(FloatCharconv, ShortestTextIsTheLibrarysForTabledAndScatteredValues) {
    for (double value : kValues) {
        EXPECT_EQ(standIn(value), native(value)) << value;
        // The float needs its own run because fewer digits identify it: 0.1 as a float is written
        // 0.1, but widened to double it would need many more digits.
        EXPECT_EQ(standIn(float(value)), native(float(value))) << value;
    }
    // Bit patterns spread over every exponent.
    uint64_t state = 88172645463325252ull;
    // The three shifts form an xorshift generator. Its start is fixed, so every run tests the same
    // patterns and a failure can be repeated, and a state that is not zero never becomes zero.
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double d = fromBits<double>(state);
        // The shift takes bits 11 to 42, so the float is not merely the low half of the double
        // just tested.
        const float f = fromBits<float>(state >> 11);
        // Patterns that are not a number are left out; infinities stay in.
        if (!std::isnan(d)) {
            EXPECT_EQ(standIn(d), native(d)) << state;
        }
        if (!std::isnan(f)) {
            EXPECT_EQ(standIn(f), native(f)) << state;
        }
    }
}

TEST(FloatCharconv, PrintedFormsAreTheLibrarys) {
    // Covers a fixed count of decimals, a fixed count of significant digits and the exponent form,
    // with the precision given instead of the shortest text.
    for (double value : kValues) {
        for (auto [format, precision] :
             {std::pair{std::chars_format::fixed, 3}, std::pair{std::chars_format::general, 6},
              std::pair{std::chars_format::scientific, 2}}) {
            // The largest double has 309 digits before the point, so with three decimals it needs
            // 313 characters, well within 400.
            char mine[400], theirs[400];
            const auto a =
                web_charconv::printed(mine, mine + sizeof mine, value, format, precision);
            const auto b = std::to_chars(theirs, theirs + sizeof theirs, value, format, precision);
            EXPECT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr)) << value;
        }
    }
}

TEST(FloatCharconv, ParsingAcceptsWhatTheLibraryAcceptsAndStopsWhereItStops) {
    const char* texts[] = {"1",   "-2.5", "0.125", "1e3",   "1.5e-3x", "12abc", ".5",   "5.",
                           "+1",  " 1",   "0x10",  "1e",    "1e+",     ".",     "-",    "",
                           "inf", "-inf", "nan",   "1e400", "abc",     "007",   "1.2.3"};
    for (const char* text : texts) {
        const char* end = text + std::strlen(text);
        // Both results start from the same marker, and they are compared further down only when
        // the library reports success.
        double mine = 42, theirs = 42;
        const auto a = web_charconv::parse(text, end, mine, std::chars_format::general);
        const auto b = std::from_chars(text, end, theirs);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        // The stopping point matters as much as the value: 12abc stops after 2 characters, 1.5e-3x
        // after 6, and 1e after 1 because the exponent has no digits. A leading plus or space is
        // refused at offset 0.
        EXPECT_EQ(a.ptr - text, b.ptr - text) << '"' << text << '"';
        // NaN is not equal even to itself, so for it only the error code and the stopping point
        // are compared.
        if (b.ec == std::errc() && !std::isnan(theirs)) {
            EXPECT_EQ(mine, theirs) << text;
        }
        // Float is parsed on its own since rounding to double first and then to float can give a
        // different last bit.
        float narrow = 42;
        float narrowTheirs = 42;
        const auto c = web_charconv::parse(text, end, narrow, std::chars_format::general);
        const auto d = std::from_chars(text, end, narrowTheirs);
        EXPECT_EQ(c.ec, d.ec) << '"' << text << '"';
        if (d.ec == std::errc() && !std::isnan(narrowTheirs)) {
            EXPECT_EQ(narrow, narrowTheirs);
        }
    }
}

}  // namespace
