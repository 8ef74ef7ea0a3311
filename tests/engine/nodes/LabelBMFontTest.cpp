/*
 * Lays out bitmap-font text and checks glyph rectangles, label sizes, draw quads and what is
 * reported when a font can't be used. The fixture writes the font text and its page picture as
 * temporary assets, and the tests create labels by file name and compare them with numbers worked
 * out from that font. Font offsets run down from the line's top while label coordinates run up, so
 * a glyph's bottom is line top − yoffset − height: for A, 40 − 5 − 30 = 5.
 */
#include <string>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/assets/BitmapFontConfig.h"
#include "engine/core/Trace.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/TestAssets.h"
#include "engine/render/DrawList.h"

namespace {

using engine::LabelBMFont;
using enginetest::EngineTest;

// Page 128 × 64. "A" is 20 × 30 at (0, 0); "B" 18 × 25 at (20, 0); lines 40 apart.
constexpr const char* kFont =
    "info face=\"Test\" size=32\n"
    "common lineHeight=40 base=30 scaleW=128 scaleH=64 pages=1\n"
    "page id=0 file=\"glyphs.png\"\n"
    "char id=65 x=0 y=0 width=20 height=30 xoffset=1 yoffset=5 xadvance=22 page=0\n"
    "char id=66 x=20 y=0 width=18 height=25 xoffset=0 yoffset=10 xadvance=20 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n"
    "kerning first=65 second=66 amount=-2\n";

class LabelBMFontTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The font names glyphs.png as its page, so both files are written before a test creates a
        // label.
        assets.text("test.fnt", kFont);
        assets.png("glyphs.png", 128, 64);
    }
    enginetest::TempAssets assets;
};

struct GlyphCase {
    const char* text;
    engine::Size size;
    std::vector<engine::Rect> glyphs;  // in the label's space, y up
};

TEST_F(LabelBMFontTest, GlyphsAreLaidOutLeftToRightAndLineByLine) {
    // Widths are sums of advances and kerning, not of ink: "AB" is 22 − 2 + 20 = 40 wide though
    // B's picture ends at 38. In "A B" the space parts the pair, so no kerning applies and B
    // starts at 22 + 8 = 30.
    const GlyphCase cases[] = {
        // Line top at 40: A's picture 5 below it, 30 tall.
        {"A", {22, 40}, {{1, 5, 20, 30}}},
        // B follows A's advance of 22, pulled 2 closer by kerning.
        {"AB", {40, 40}, {{1, 5, 20, 30}, {20, 5, 18, 25}}},
        // Unknown characters take no room; a space only moves the pen.
        {"A?A", {44, 40}, {{1, 5, 20, 30}, {23, 5, 20, 30}}},
        {"A B", {50, 40}, {{1, 5, 20, 30}, {30, 5, 18, 25}}},
        // Two lines: the first sits above, each line 40 tall.
        {"B\nAA", {44, 80}, {{0, 45, 18, 25}, {1, 5, 20, 30}, {23, 5, 20, 30}}},
        {"", {0, 0}, {}},
    };
    for (const GlyphCase& c : cases) {
        LabelBMFont* label = LabelBMFont::create(c.text, "test.fnt");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        const auto& quads = label->glyphQuads();
        ASSERT_EQ(quads.size(), c.glyphs.size()) << c.text;
        for (size_t i = 0; i < quads.size(); ++i)
            EXPECT_EQ(quads[i].rect, c.glyphs[i]) << c.text << " #" << i;
    }
}

TEST_F(LabelBMFontTest, EachGlyphIsOneQuadCutFromThePage) {
    LabelBMFont* label = LabelBMFont::create("AB", "test.fnt");
    // With the anchor at the corner, the label's own origin lands on (100, 200), so the quad's
    // corners are the glyph's plus that offset.
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 200);
    label->setColor({255, 0, 0});
    label->setOpacity(128);
    scene->addChild(label);
    engine::Director::instance().buildDrawList();
    const engine::DrawList& list = engine::Director::instance().drawList();
    ASSERT_EQ(list.quadCount(), 2u);
    ASSERT_EQ(list.commands().size(), 1u);  // one page, one draw
    EXPECT_EQ(list.commands()[0].texture->name(), "glyphs.png");
    const engine::Quad& b = list.quads()[1];
    // B: x 20..38, y 5..30 in the label, cut from x 20..38, y 0..25 of the 128 × 64 page.
    EXPECT_FLOAT_EQ(b.bl.x, 120);
    EXPECT_FLOAT_EQ(b.bl.y, 205);
    EXPECT_FLOAT_EQ(b.tr.x, 138);
    EXPECT_FLOAT_EQ(b.tr.y, 230);
    EXPECT_FLOAT_EQ(b.tl.u, 20.0f / 128);
    // v runs down from the page's top while y runs up, so the quad's top edge has the smaller v.
    EXPECT_FLOAT_EQ(b.tl.v, 0);
    EXPECT_FLOAT_EQ(b.br.u, 38.0f / 128);
    EXPECT_FLOAT_EQ(b.br.v, 25.0f / 64);
    // Red at half opacity, premultiplied.
    EXPECT_EQ(b.bl.color, (engine::Color4B{128, 0, 0, 128}));
}

TEST_F(LabelBMFontTest, SetStringRelaysAndTheSizeFollows) {
    LabelBMFont* label = LabelBMFont::create("0", "test.fnt");
    // The font has no "0", so the label exists but takes no width.
    EXPECT_EQ(label->getContentSize().width, 0);
    label->setString("AAA");
    EXPECT_EQ(label->text(), "AAA");
    EXPECT_EQ(label->glyphQuads().size(), 3u);
    // Three advances of 22 on one line.
    EXPECT_EQ(label->getContentSize(), (engine::Size{66, 40}));
}

class MissingRecorder : public engine::TraceSink {
public:
    // Stores a string of its own, since the view need not stay valid after the call.
    void onMissing(std::string_view file) override { missing.emplace_back(file); }
    std::vector<std::string> missing;
};

TEST_F(LabelBMFontTest, AMissingFontYieldsNoLabelAndIsReported) {
    MissingRecorder recorder;
    engine::setTraceSink(&recorder);
    EXPECT_EQ(LabelBMFont::create("0", "absent.fnt"), nullptr);
    // The repeated request fails again but adds no second report, as the single entry below shows.
    EXPECT_EQ(LabelBMFont::create("0", "absent.fnt"), nullptr);
    // The recorder is a local variable, so the sink must be taken away before the test returns.
    engine::setTraceSink(nullptr);
    EXPECT_EQ(recorder.missing, std::vector<std::string>{"absent.fnt"});
}

class RefusalRecorder : public MissingRecorder {
public:
    void onLog(std::string_view text) override { logs.emplace_back(text); }
    std::vector<std::string> logs;
};

TEST_F(LabelBMFontTest, AFontWithABadNumberYieldsNoLabelAndOneLineNamingFileAndKey) {
    assets.text("nan.fnt", "common lineHeight=1\npage id=nan file=\"a\"\n");
    RefusalRecorder recorder;
    engine::setTraceSink(&recorder);
    EXPECT_EQ(LabelBMFont::create("0", "nan.fnt"), nullptr);
    EXPECT_EQ(LabelBMFont::create("0", "nan.fnt"), nullptr);
    // Done before the checks, because a failing ASSERT leaves the function at once and the
    // recorder dies with it.
    engine::setTraceSink(nullptr);
    // A font that is there but refused is also reported as missing, once for both attempts.
    EXPECT_EQ(recorder.missing, std::vector<std::string>{"nan.fnt"});
    ASSERT_EQ(recorder.logs.size(), 1u);
    EXPECT_NE(recorder.logs[0].find("nan.fnt"), std::string::npos) << recorder.logs[0];
    EXPECT_NE(recorder.logs[0].find("page id=nan"), std::string::npos) << recorder.logs[0];
}

}  // namespace
