/*
 * Checks the parser for text bitmap font descriptions and the text measuring built on it. One
 * sample font serves the reading and measuring tests; the others feed short damaged or odd texts
 * to a new font object each time. A successful parse fills the header, pages, glyphs and kerning
 * that lookups and measuring then use, while a refused one must give an error message and leave no
 * glyphs behind.
 */
#include "engine/assets/BitmapFontConfig.h"

#include <gtest/gtest.h>

#include <string>

using engine::BitmapFontConfig;
using engine::Rect;
using engine::Size;

namespace {

// Mixes forms the parser must accept: quoted and bare file names, a space inside quotes, padded
// columns, CRLF line ends, a negative size and a line of unknown kind.
constexpr const char* kFont =
    "info face=\"Round Hand Bold\" size=-32 bold=1 italic=0 charset=\"\" unicode=1 "
    "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=40 base=31 scaleW=256 scaleH=128 pages=2 packed=0\r\n"
    "page id=0 file=\"round hand_0.png\"\r\n"
    "page id=1 file=round_1.png\r\n"
    "chars count=4\r\n"
    "char id=65   x=2  y=3  width=20 height=28 xoffset=-1 yoffset=4 xadvance=19 page=0 chnl=15\r\n"
    "char id=86   x=30 y=3  width=21 height=28 xoffset=0  yoffset=4 xadvance=20 page=0 chnl=15\r\n"
    "char id=32   x=0  y=0  width=0  height=0  xoffset=0  yoffset=0 xadvance=8  page=0 chnl=15\r\n"
    "char id=233  x=60 y=0  width=16 height=31 xoffset=1  yoffset=1 xadvance=17 page=1 chnl=15\r\n"
    "glyphs of a newer generator are ignored\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=86 amount=-3\r\n";

TEST(BitmapFontConfig, ReadsTheHeaderPagesGlyphsAndKerning) {
    BitmapFontConfig font;
    ASSERT_TRUE(font.parse(kFont)) << font.error();
    EXPECT_EQ(font.face(), "Round Hand Bold");
    // The sample says size=-32; the sign is dropped.
    EXPECT_EQ(font.fontSize(), 32);
    EXPECT_EQ(font.lineHeight(), 40);
    EXPECT_EQ(font.base(), 31);
    EXPECT_EQ(font.pageSize(), Size(256, 128));
    EXPECT_EQ(font.pages(), (std::vector<std::string>{"round hand_0.png", "round_1.png"}));
    EXPECT_EQ(font.glyphCount(), 4u);

    const BitmapFontConfig::Glyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(2, 3, 20, 28));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 19);
    // Glyphs are looked up by code point, and 233 is the one glyph here on the second page.
    EXPECT_EQ(font.glyph(233)->page, 1);
    EXPECT_EQ(font.glyph('Z'), nullptr);
    EXPECT_EQ(font.kerning('A', 'V'), -3);
    // Kerning depends on order: the sample lists 65 before 86, and the reverse pair gets 0.
    EXPECT_EQ(font.kerning('V', 'A'), 0);
}

// The width is that of the widest line and the height is 40 per line. "AV" is 19 + 20 − 3 = 36
// wide. A newline at the end opens another line, so "AAA\nA\n" is 120 high, but empty text has no
// height at all.
TEST(BitmapFontConfig, MeasuresAdvancesKerningAndLines) {
    BitmapFontConfig font;
    ASSERT_TRUE(font.parse(kFont));
    struct Case {
        const char* text;
        Size size;
    };
    const Case cases[] = {
        {"", {0, 0}},
        {"A", {19, 40}},
        {"AV", {19 + 20 - 3, 40}},
        {"VA", {20 + 19, 40}},
        {"A V", {19 + 8 + 20, 40}},  // no kerning across the space
        {"A\nAAA", {3 * 19, 80}},
        {"AAA\nA\n", {3 * 19, 120}},
        {"A?~A", {2 * 19, 40}},  // characters the font lacks take no room
        {"\xc3\xa9"
         "A",
         {17 + 19, 40}},  // UTF-8
        {"\xff"
         "A",
         {19, 40}},  // a stray byte is skipped
    };
    for (const Case& c : cases) EXPECT_EQ(font.measure(c.text), c.size) << c.text;
}

TEST(BitmapFontConfig, DamagedTextFailsAndLeavesNothing) {
    // Several cases put a valid common line before the bad one, so the line height of 40 already
    // read must be dropped again when the parse fails.
    const char* cases[] = {
        "",
        "info face=\"x\" size=12\n",  // no common line
        "common lineHeight=forty base=31\n",
        "common lineHeight=40\nchar id=65 x=1.5.2\n",
        "common lineHeight=40\npage id=9999 file=\"a.png\"\n",
        "common lineHeight=40\nkerning first=65 second= amount=1\n",
    };
    for (const char* text : cases) {
        BitmapFontConfig font;
        EXPECT_FALSE(font.parse(text)) << text;
        EXPECT_FALSE(font.error().empty()) << text;
        EXPECT_EQ(font.glyphCount(), 0u);
        EXPECT_EQ(font.lineHeight(), 0);
    }
}

// Each value must be a finite number in its range before it sizes or indexes anything:
// NaN passes every comparison, so a range test alone lets it through to a cast.
TEST(BitmapFontConfig, ANumberThatIsNotOneOrOutOfRangeRefusesTheFontNamingTheKey) {
    struct Case {
        const char* line;
        const char* named;
    };
    // The numbers sit just outside the limits or are not finite. Pages end at 255 and characters
    // at 1114111, the last Unicode code point. 1e39 is too large for a float, while 1e30 fits in
    // one but is still refused as an advance.
    const Case cases[] = {
        {"page id=nan file=\"a\"", "page id=nan"},
        {"page id=-nan file=\"a\"", "page id=-nan"},
        {"page id=inf file=\"a\"", "page id=inf"},
        {"page id=256 file=\"a\"", "page id=256"},
        {"page id=-1 file=\"a\"", "page id=-1"},
        {"char id=nan x=0", "char id=nan"},
        {"char id=1114112 x=0", "char id=1114112"},
        {"char id=65 page=300", "char page=300"},
        {"char id=65 page=nan", "char page=nan"},
        {"char id=65 xadvance=1e30", "char xadvance=1e30"},
        {"char id=65 width=infinity", "char width=infinity"},
        {"kerning first=nan second=66 amount=1", "kerning first=nan"},
        {"kerning first=65 second=66 amount=inf", "kerning amount=inf"},
        {"info size=nan", "info size=nan"},
        {"common lineHeight=1e39", "common lineHeight=1e39"},
    };
    for (const Case& c : cases) {
        // The valid common line comes first so that its absence cannot be the reason for the
        // refusal.
        const std::string text = std::string("common lineHeight=1\n") + c.line + "\n";
        BitmapFontConfig font;
        EXPECT_FALSE(font.parse(text)) << c.line;
        // The message must quote the kind of line, the key and the value as written, so that the
        // bad entry can be found in the font text.
        EXPECT_NE(font.error().find(c.named), std::string::npos) << font.error();
        EXPECT_TRUE(font.pages().empty()) << c.line;
        EXPECT_EQ(font.glyphCount(), 0u) << c.line;
    }
    BitmapFontConfig font;
    // The highest allowed values pass. The page list is indexed by id, so the single page 255
    // makes it 256 entries long.
    EXPECT_TRUE(
        font.parse("common lineHeight=1\npage id=255 file=\"a\"\nchar id=1114111 page=255\n"));
    EXPECT_EQ(font.pages().size(), 256u);
}

// The open quote swallows size=9 into the face name, so the size stays 0. The line break still
// ends it, and the common line after it is read as usual.
TEST(BitmapFontConfig, AnUnclosedQuoteRunsToTheEndOfTheLine) {
    BitmapFontConfig font;
    ASSERT_TRUE(font.parse("info face=\"Open size=9\ncommon lineHeight=10\n"));
    EXPECT_EQ(font.face(), "Open size=9");
    EXPECT_EQ(font.fontSize(), 0);
    EXPECT_EQ(font.lineHeight(), 10);
}

}  // namespace
