/*
 * Checks text measuring and drawing with real font files: the system's DejaVu fonts and a folder
 * of asset fonts made anew for each test. fontPath tells which file a name leads to, measure gives
 * a size, and rasterize fills an Image with premultiplied RGBA. TextMeasure and FileUtils are
 * shared instances, so SetUp points the asset directory at the folder and empties the font cache,
 * and TearDown puts the directory back. The DejaVu fonts must be installed at the paths below.
 */
#include "engine/core/TextMeasure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;
using engine::Image;
using engine::Size;
using engine::TextMeasure;

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class TextMeasureTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs tests side by side.
        assets_ = fs::path(testing::TempDir()) / ("text-assets-" + std::to_string(::getpid()));
        fs::create_directories(assets_ / "fonts");
        // Throws when the source font isn't installed, so the test fails here and not later with
        // odd measures.
        fs::copy_file(kDejaVuMono, assets_ / "fonts" / "Mono.ttf",
                      fs::copy_options::overwrite_existing);
        // The file exists but can't be opened as a font, which tests another fallback than a name
        // that isn't found.
        std::ofstream(assets_ / "fonts" / "Broken.ttf") << "not a font";
        previous_ = engine::FileUtils::instance().assetDirectory();
        engine::FileUtils::instance().setAssetDirectory(assets_.string());
        // Cleared after the directory changes, so that no font kept from an earlier test answers
        // for a name in this folder.
        text().clearCache();
    }
    void TearDown() override {
        text().clearCache();
        // The shared directory setting is given back before the folder it points to is deleted.
        engine::FileUtils::instance().setAssetDirectory(previous_);
        fs::remove_all(assets_);
    }
    static TextMeasure& text() { return TextMeasure::instance(); }

    // Leftmost and rightmost columns holding ink in the given rows.
    static std::pair<int, int> inkColumns(const Image& image, int firstRow, int lastRow) {
        // Starts crossed: rows without ink give {width, -1}, and the caller's check that left <=
        // right then fails.
        int left = image.width, right = -1;
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Alpha is the last of a pixel's four bytes: in an image 10 wide, x 2 and y 1 give
                // (10 + 2) × 4 + 3 = 51. The threshold skips the faint edges of glyphs.
                if (image.rgba[(size_t(y) * image.width + x) * 4 + 3] > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return {left, right};
    }

    fs::path assets_;
    std::string previous_;
};

TEST_F(TextMeasureTest, FontNamesResolveToAssetsThenSystemFontsThenDejaVu) {
    // A bare name, a path below the asset directory and a name with its extension all lead to one
    // file.
    EXPECT_EQ(text().fontPath("Mono"), (assets_ / "fonts" / "Mono.ttf").string());
    EXPECT_EQ(text().fontPath("fonts/Mono.ttf"), (assets_ / "fonts" / "Mono.ttf").string());
    EXPECT_EQ(text().fontPath("Mono.ttf"), (assets_ / "fonts" / "Mono.ttf").string());
    EXPECT_EQ(fs::path(text().fontPath("DejaVu Serif")).filename(), "DejaVuSerif.ttf");
    // A damaged asset font and an unknown name still give a font that opens.
    EXPECT_FALSE(text().fontPath("Broken").empty());
    EXPECT_NE(text().fontPath("Broken"), (assets_ / "fonts" / "Broken.ttf").string());
    EXPECT_FALSE(text().fontPath("No Such Font Family 1234").empty());
    EXPECT_GT(text().measure("Broken", 20, "abc").width, 0);
}

TEST_F(TextMeasureTest, TheAssetFontIsTheOneMeasured) {
    // Monospaced: narrow and wide letters take the same room; DejaVu Sans differs.
    EXPECT_EQ(text().measure("Mono", 24, "iiii"), text().measure("Mono", 24, "WWWW"));
    EXPECT_LT(text().measure(kDejaVuSans, 24, "iiii").width,
              text().measure(kDejaVuSans, 24, "WWWW").width);
}

TEST_F(TextMeasureTest, MeasuresGrowWithTextSizeAndLines) {
    const Size one = text().measure("Sans", 20, "Hello");
    EXPECT_GT(one.width, 20);
    EXPECT_GE(one.height, 20);
    EXPECT_LE(one.height, 30);
    EXPECT_GT(text().measure("Sans", 20, "Hello world").width, one.width);
    const Size doubled = text().measure("Sans", 40, "Hello");
    EXPECT_NEAR(doubled.width, 2 * one.width, 4);
    const Size lines = text().measure("Sans", 20, "Hello\nHi\nHello world");
    // The widest line alone sets the width, here the third.
    EXPECT_EQ(lines.width, text().measure("Sans", 20, "Hello world").width);
    EXPECT_NEAR(lines.height, 3 * one.height, 3);
    EXPECT_EQ(text().measure("Sans", 20, ""), Size());
    EXPECT_EQ(text().measure("Sans", 0, "Hello"), Size());
    EXPECT_EQ(text().measure("Sans", -5, "Hello"), Size());
}

// Advances are kept by size and glyph once loaded: sizes asked in any order measure as a font
// just opened does.
TEST_F(TextMeasureTest, EachSizeMeasuresAsAFreshFontDoes) {
    // 20 and 33 come back after other sizes were used, so advances stored under the wrong size
    // would show as a different measure.
    const float sizes[] = {20, 33, 20, 7.5f, 33, 61};
    const char* const kText = "Level 12: WAVE\nwavy ii";
    std::vector<Size> fresh;
    for (float size : sizes) {
        text().clearCache();
        fresh.push_back(text().measure("Sans", size, kText));
    }
    // From here the cache isn't cleared between sizes, so later measures may use what earlier ones
    // left; the loop above emptied it each time.
    text().clearCache();
    for (size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(sizes[i]);
        EXPECT_EQ(text().measure("Sans", sizes[i], kText), fresh[i]);
    }
    EXPECT_LT(fresh[0].width, fresh[1].width);
}

TEST_F(TextMeasureTest, UnicodeAndBrokenBytesAreMeasuredWithoutFailing) {
    EXPECT_GT(text().measure("Sans", 20, "\xc3\xa9\xc3\xa8").width, 0);
    EXPECT_GT(text()
                  .measure("Sans", 20,
                           "a\xff\xfe"
                           "b")
                  .width,
              0);
    Image image;
    // The last three bytes begin a four-byte character that is cut short, after a valid euro sign
    // and a sharp s.
    EXPECT_TRUE(text().rasterize("Sans", 20, "\xe2\x82\xac \xc3\x9f \xf0\x9f\x98", image));
    EXPECT_GT(image.width, 0);
}

TEST_F(TextMeasureTest, RasterizedGlyphsArePremultipliedInTheirColour) {
    struct Case {
        engine::Color3B color;
    };
    const Case cases[] = {{{255, 255, 255}}, {{255, 0, 0}}, {{0, 128, 255}}};
    for (const Case& c : cases) {
        Image image;
        ASSERT_TRUE(text().rasterize("Sans", 32, "Tint\nme", image, c.color));
        const Size size = text().measure("Sans", 32, "Tint\nme");
        EXPECT_EQ(image.width, int(size.width));
        EXPECT_EQ(image.height, int(size.height));
        ASSERT_EQ(image.rgba.size(), size_t(image.width) * image.height * 4);
        int inked = 0;
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            const unsigned a = image.rgba[i + 3];
            inked += a > 0;
            // Adding 127 before the division rounds to the nearest value: colour 255 at alpha 100
            // gives 25627 / 255 = 100, where colour 128 gives 12927 / 255 = 50.
            EXPECT_EQ(image.rgba[i + 0], (c.color.r * a + 127) / 255);
            EXPECT_EQ(image.rgba[i + 1], (c.color.g * a + 127) / 255);
            EXPECT_EQ(image.rgba[i + 2], (c.color.b * a + 127) / 255);
        }
        // A fully transparent image would pass the colour checks above, since 0 matches 0
        // everywhere; this makes sure that glyphs were drawn.
        EXPECT_GT(inked, 100);
        EXPECT_LT(inked, int(image.rgba.size() / 4) / 2);  // mostly transparent
    }
}

TEST_F(TextMeasureTest, LinesLineUpAsAsked) {
    using Align = TextMeasure::Align;
    struct Case {
        Align align;
        bool nearLeft, nearRight;
    };
    const Case cases[] = {
        {Align::Left, true, false}, {Align::Center, false, false}, {Align::Right, false, true}};
    for (const Case& c : cases) {
        Image image;
        ASSERT_TRUE(text().rasterize("Sans", 30, "I\nWWWWWWWW", image, {255, 255, 255}, c.align));
        // Both lines are equally tall, so the upper half holds only the narrow "I", while the W's
        // below set the image width. A height of 70 gives rows 0 to 34.
        const int firstLineBottom = image.height / 2 - 1;
        const auto [left, right] = inkColumns(image, 0, firstLineBottom);
        ASSERT_LE(left, right);
        // The "I" must begin in the first quarter only when aligned left and end in the last
        // quarter only when aligned right; centred, it does neither.
        EXPECT_EQ(left < image.width / 4, c.nearLeft) << int(c.align);
        EXPECT_EQ(right > image.width * 3 / 4, c.nearRight) << int(c.align);
    }
}

TEST_F(TextMeasureTest, EmptyTextGivesAnEmptyPicture) {
    // Starts with 3 × 3 × 4 = 36 bytes of old content, to show that rasterize empties the image
    // even when there is nothing to draw.
    Image image{3, 3, std::vector<uint8_t>(36, 1)};
    EXPECT_TRUE(text().rasterize("Sans", 20, "", image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
}

}  // namespace
