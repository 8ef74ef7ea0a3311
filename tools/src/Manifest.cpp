/*
 * Turns the text manifest into a list of entries, one for each well-formed line. A line is peeled
 * from the left through a string_view: the kind, then for a picture its size and optional flag,
 * then the quoted name. A line that breaks a rule adds one numbered message and is dropped, and
 * reading goes on, so one run reports every bad line. Callers have to look at errors as well as
 * entries, since both can be filled.
 */
#include "Manifest.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace assetgen {

namespace {

struct KindWord {
    const char* word;
    Kind kind;
};
constexpr KindWord kKinds[] = {
    {"image", Kind::Image},   {"particle", Kind::Particle}, {"font", Kind::Font},
    {"ttf", Kind::Ttf},       {"music", Kind::Music},       {"voice", Kind::Voice},
    {"effect", Kind::Effect},
};

// Both halves must be digits to their ends, so 64x64x2 fails: the first x splits it and the second
// number stops at its own x. Zero, negative, overflowing and over-4096 sides fail too.
bool parseSize(std::string_view token, int& w, int& h) {
    auto x = token.find('x');
    if (x == std::string_view::npos || x == 0 || x + 1 >= token.size()) return false;
    auto wPart = token.substr(0, x), hPart = token.substr(x + 1);
    auto [pw, ew] = std::from_chars(wPart.data(), wPart.data() + wPart.size(), w);
    auto [ph, eh] = std::from_chars(hPart.data(), hPart.data() + hPart.size(), h);
    return ew == std::errc() && eh == std::errc() && pw == wPart.data() + wPart.size() &&
           ph == hPart.data() + hPart.size() && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

std::string_view skipSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Cuts the next blank-delimited word off the front of s; an empty result means nothing was left.
// The view points into the caller's text.
std::string_view nextWord(std::string_view& s) {
    s = skipSpace(s);
    size_t n = 0;
    while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
    auto word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

}  // namespace

const char* kindName(Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.word;
    return "?";
}

Manifest parseManifest(std::istream& in) {
    Manifest m;
    std::unordered_set<std::string> seen;
    std::string text;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        m.errors.push_back("line " + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::string_view rest = skipSpace(text);
        if (rest.empty() || rest.front() == '#') continue;

        Entry e;
        e.line = lineNo;
        auto word = nextWord(rest);
        bool known = false;
        for (const auto& k : kKinds) {
            if (word == k.word) {
                e.kind = k.kind;
                known = true;
            }
        }
        if (!known) {
            fail("unknown kind '" + std::string(word) + "'");
            continue;
        }
        rest = skipSpace(rest);
        if (e.kind == Kind::Image) {
            if (!parseSize(nextWord(rest), e.width, e.height)) {
                fail("a picture needs its size as WxH");
                continue;
            }
            rest = skipSpace(rest);
            // The blank after plain is part of the test, so the word cannot be run into the quoted
            // name.
            if (rest.starts_with("plain ") || rest.starts_with("plain\t")) {
                e.plain = true;
                nextWord(rest);
                rest = skipSpace(rest);
            }
        }
        if (rest.empty() || rest.front() != '"') {
            fail("the file name must be quoted");
            continue;
        }
        auto close = rest.find('"', 1);
        if (close == std::string_view::npos || close == 1) {
            fail("unterminated or empty file name");
            continue;
        }
        e.name = std::string(rest.substr(1, close - 1));
        rest = skipSpace(rest.substr(close + 1));
        if (!rest.empty() && rest.front() != '#') {
            fail("unexpected text after the file name");
            continue;
        }
        // Checked last, so a line dropped for another fault does not claim its name. A name must
        // be unique across kinds too.
        if (!seen.insert(e.name).second) {
            fail("'" + e.name + "' is listed twice");
            continue;
        }
        m.entries.push_back(std::move(e));
    }
    return m;
}

Manifest readManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Manifest m;
        m.errors.push_back("cannot open manifest " + path);
        return m;
    }
    return parseManifest(in);
}

}  // namespace assetgen
