/*
 * Decodes strings into code points with decodeUtf8 and compares them with lists written by hand,
 * for valid text and for malformed sequences.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<char32_t> decodeAll(std::string_view text) {
    std::vector<char32_t> codes;
    // The loop has no step of its own: decodeUtf8 moves pos, and must do so on bad bytes too, or
    // the loop would never end.
    for (size_t pos = 0; pos < text.size();) codes.push_back(engine::decodeUtf8(text, pos));
    return codes;
}

TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
    constexpr char32_t R = engine::kReplacementCharacter;
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> codes;
    };
    // Bad bytes are replaced one for one, not once per sequence: "a" and two bytes of a cut
    // character give three codes. A valid byte after a bad lead is kept, as "(" is.
    const Case cases[] = {
        {"ascii", "Az", {'A', 'z'}},
        {"two to four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"overlong slash", "\xc0\xaf!", {R, R, '!'}},
        {"surrogate", "\xed\xa0\x80", {R, R, R}},
        {"beyond unicode", "\xf4\x90\x80\x80", {R, R, R, R}},
        {"cut short", "a\xe2\x82", {'a', R, R}},
        {"stray continuation",
         "\x80"
         "b",
         {R, 'b'}},
        {"lead without continuation", "\xc3(", {R, '('}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.text), c.codes) << c.what;
}

}  // namespace
