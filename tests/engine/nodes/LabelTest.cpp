/*
 * Checks labels drawn with a named font: their size, their texture and the quad they add to the
 * draw list. The content size comes from the measured text, or from a box given at creation, and
 * the texture gets its pixels only when they are asked for. Measures depend on the font file in
 * use, so the tests compare labels with each other or with textRect, not with fixed numbers.
 */
#include "engine/EngineTestFixture.h"
#include "engine/nodes/Label.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Label;
using engine::Size;
using enginetest::EngineTest;

using LabelTest = EngineTest;

TEST_F(LabelTest, TheSizeIsTheMeasuredTextAndGrowsWithIt) {
    Label* one = Label::create("1", "Arial", 40);
    Label* more = Label::create("1234", "Arial", 40);
    Label* bigger = Label::create("1", "Arial", 80);
    Label* twoLines = Label::create("1\n2", "Arial", 40);
    const Size s = one->getContentSize();
    EXPECT_GT(s.width, 0);
    EXPECT_GT(s.height, 0);
    EXPECT_GT(more->getContentSize().width, 2 * s.width);
    EXPECT_EQ(more->getContentSize().height, s.height);
    // Twice the font size or twice the lines should about double the height; 1.5 leaves room for
    // rounding and for the font's own line spacing.
    EXPECT_GT(bigger->getContentSize().height, 1.5f * s.height);
    EXPECT_GT(twoLines->getContentSize().height, 1.5f * s.height);
    EXPECT_EQ(Label::create("", "Arial", 40)->getContentSize(), Size());
    EXPECT_EQ(one->text(), "1");
}

TEST_F(LabelTest, TheTextureIsRemadeOnlyWhenTheTextChanges) {
    Label* label = Label::create("Score", "Arial", 40);
    // Kept to show that a new text refills this same texture object, so a pointer taken earlier
    // still names the label's texture.
    engine::Texture2D* texture = label->getTexture();
    const uint32_t version = texture->version();
    const float width = label->getContentSize().width;
    label->setString("Score");
    // Setting an equal string must not count as a change, or the texture would be remade for
    // nothing.
    EXPECT_EQ(texture->version(), version);
    label->setString("Score 100");
    EXPECT_EQ(label->getTexture(), texture);
    EXPECT_NE(texture->version(), version);
    EXPECT_GT(label->getContentSize().width, width);
    EXPECT_EQ(texture->pixelsWide(), int(label->getContentSize().width));
}

TEST_F(LabelTest, PixelsAreMadeOnlyWhenAskedForAndMatchTheSize) {
    Label* label = Label::create("Play", "Arial", 50);
    scene->addChild(label);
    // Frames run with the label in the scene must not bring the pixels into being; the pixels()
    // call below does.
    frames(2);
    EXPECT_FALSE(label->getTexture()->hasPixels());
    const engine::Image* image = label->getTexture()->pixels();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, int(label->getContentSize().width));
    EXPECT_EQ(image->height, int(label->getContentSize().height));
    bool inked = false;
    // Starts at 3 and steps by 4 to read only alpha bytes. One clearly opaque pixel is enough to
    // prove that text was drawn.
    for (size_t i = 3; i < image->rgba.size(); i += 4) inked = inked || image->rgba[i] > 128;
    EXPECT_TRUE(inked);
}

TEST_F(LabelTest, OneTintedQuadOverTheText) {
    Label* label = Label::create("Level 1", "Arial", 40);
    label->setPosition(384, 512);
    label->setColor({0, 0, 255});
    scene->addChild(label);
    engine::Director::instance().buildDrawList();
    const engine::DrawList& list = engine::Director::instance().drawList();
    ASSERT_EQ(list.quadCount(), 1u);
    const engine::Quad& q = list.quads()[0];
    const Size s = label->getContentSize();
    // Centred on its position by the default anchor.
    EXPECT_FLOAT_EQ(q.bl.x, 384 - s.width / 2);
    EXPECT_FLOAT_EQ(q.tr.y, 512 + s.height / 2);
    // At full opacity premultiplying changes nothing, so the label's colour reaches the quad as it
    // was set.
    EXPECT_EQ(q.tl.color, (engine::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(list.commands()[0].texture, label->getTexture());
}

TEST_F(LabelTest, DimensionsGiveTheBoxAndAlignTheTextInIt) {
    struct Case {
        Label::Alignment alignment;
        float expectedX;  // of the text's left edge, as a share of the free width
    };
    const Case cases[] = {{Label::Alignment::Left, 0},
                          {Label::Alignment::Center, 0.5f},
                          {Label::Alignment::Right, 1}};
    for (const Case& c : cases) {
        Label* label = Label::create("Hi", "Arial", 30, {300, 100}, c.alignment);
        // The box sets the content size, however little of it the text fills.
        EXPECT_EQ(label->getContentSize(), Size(300, 100));
        const engine::Rect r = label->textRect();
        // If the text were 40 wide, 260 would be free and the left edge would lie at 0, 130 or
        // 260.
        EXPECT_FLOAT_EQ(r.minX(), (300 - r.size.width) * c.expectedX);
        EXPECT_FLOAT_EQ(r.maxY(), 100);  // at the top
    }
}

}  // namespace
