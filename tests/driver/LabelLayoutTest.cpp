/*
 * Checks driver::LabelLayout by feeding it hand-made screen dumps and looking at the report it
 * returns, where empty text means nothing was found. Small builders write nodes as JSON,
 * checkScreen wraps them in a full-screen scene and layer, LogCheck::read parses that single log
 * line, and LabelLayout::check judges the events. One table covers letter contrast against
 * pictures written to a temporary folder, another covers boxes: labels against each other, their
 * pictures and the screen. Node order matters in both, since later siblings are drawn over earlier
 * ones.
 */
#include "driver/LabelLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/assets/PngCodec.h"
#include "engine/render/Texture2D.h"

#include "driver/LogCheck.h"

namespace {

using driver::JsonValue;
using driver::LabelLayout;
using driver::LogCheck;

// Siblings are written one after another, each ending in a comma; a list drops the last one.
std::string list(std::string nodes) {
    // The guard is needed because pop_back on an empty string is undefined, and a node without
    // children passes an empty list.
    if (!nodes.empty()) nodes.pop_back();
    return nodes;
}

// One node of a dump with its field (`text` or `image`), followed by a comma.
std::string node(const char* type, const char* field, const char* value, double wx, double wy,
                 double w, double h, double scale = 1, const std::string& children = "", int z = 0,
                 bool visible = true) {
    // snprintf cuts a longer head instead of writing past the buffer, so long texts or file names
    // need a larger size here. Children are added afterwards as a std::string and don't count
    // towards it.
    char head[400];
    std::snprintf(head, sizeof head,
                  R"({"type":"%s","tag":-1,"z":%d,"x":0,"y":0,"wx":%g,"wy":%g,"w":%g,"h":%g,)"
                  R"("sx":%g,"sy":%g,"rot":0,"visible":%s,"opacity":255,"%s":"%s","actions":0,)",
                  type, z, wx, wy, w, h, scale, scale, visible ? "true" : "false", field, value);
    return std::string(head) + R"("children":[)" + list(children) + "]},";
}
std::string label(const char* text, double wx, double wy, double w, double h, int z = 0) {
    return node("Label", "text", text, wx, wy, w, h, 1, "", z);
}
std::string picture(const char* file, double wx, double wy, double w, double h,
                    const std::string& children = "", double scale = 1) {
    return node("Sprite", "image", file, wx, wy, w, h, scale, children);
}

// `fits` is true when the report must be empty; `what` only names the case in a failure message.
struct LayoutCase {
    const char* what;
    std::string nodes;
    bool fits;
};

// Places the nodes in a 768x1024 scene centred on (384, 512), so the screen spans x 0..768 and y
// 0..1024. The layer's class, Board, is the name that reports give the screen.
std::string checkScreen(const std::string& nodes, const std::string& assetDir = {}) {
    // The whole dump has to stay on one line, because the log is read line by line. The raw pieces
    // join without breaks, and only the last, ordinary literal adds the line break that
    // LogCheck::read demands.
    const std::string line =
        R"({"t":1.000,"frame":60,"ev":"dump","tree":{"type":"Scene","tag":-1,"z":0,"x":0,"y":0,)"
        R"("wx":384,"wy":512,"w":768,"h":1024,"sx":1,"sy":1,"rot":0,"visible":true,)"
        R"("opacity":255,"actions":0,"children":[{"type":"Layer","class":"Board","tag":-1,)"
        R"("z":0,"x":0,"y":0,"wx":384,"wy":512,"w":768,"h":1024,"sx":1,"sy":1,"rot":0,)"
        R"("visible":true,"opacity":255,"actions":0,"children":[)" +
        list(nodes) + "]}]}}\n";
    std::vector<JsonValue> events;
    std::string error;
    EXPECT_TRUE(LogCheck::read(line, events, error)) << error;
    return LabelLayout::check(events, assetDir);
}

// A label in a colour, as dumps give it for the contrast check.
std::string coloured(const char* text, const char* color, double wx, double wy, double w,
                     double h) {
    // The colour goes in just before the first "actions" key, giving
    // `"text":"00","color":"#ffffff","actions":0`. A label has no children, so that key is its
    // own. If node stopped writing it, find would return npos and insert would throw.
    std::string l = label(text, wx, wy, w, h);
    return l.insert(l.find(R"(,"actions")"), std::string(R"(,"color":")") + color + "\"");
}

// A folder of small pictures: flat fills, one with its left half dark, one see-through.
class LabelContrastTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the pictures are written afresh; create_directories
    // accepts a folder that is already there.
    void SetUp() override {
        dir_ = ::testing::TempDir() + "label-contrast";
        std::filesystem::create_directories(dir_);
        fill("cream.png", [](int) { return std::array<uint8_t, 4>{255, 248, 232, 255}; });
        fill("night.png", [](int) { return std::array<uint8_t, 4>{10, 14, 28, 255}; });
        // Columns 0..7 of 16 are dark. Drawn 320 wide around x 384, the dark half covers 224..384
        // and the light half 384..544.
        fill("half.png", [](int x) {
            return x < 8 ? std::array<uint8_t, 4>{10, 14, 28, 255}
                         : std::array<uint8_t, 4>{255, 248, 232, 255};
        });
        fill("clear.png", [](int) { return std::array<uint8_t, 4>{0, 0, 0, 0}; });
    }
    // `pixel` maps a column to its RGBA bytes. It isn't given the row, so all rows are alike and
    // turning a picture upside down changes nothing.
    template <class Pixel>
    void fill(const char* name, Pixel pixel) {
        engine::Image image;
        image.width = 16, image.height = 8;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                for (uint8_t v : pixel(x)) image.rgba.push_back(v);
        // A failed ASSERT leaves only this function, so SetUp goes on with the next picture. The
        // failure is still fatal to the test: GoogleTest skips the body after a fatal failure in
        // SetUp.
        ASSERT_TRUE(engine::PngCodec::write(dir_ + "/" + name, image));
    }
    std::string dir_;
};

// The mirrored case passes scale -1, which node writes to both sx and sy. The dark half then
// covers x 384..544, and the label at 430..490 lies wholly on it; unmirrored, it would stand on
// cream.
TEST_F(LabelContrastTest, LettersMustStandOutFromThePicturesUnderThem) {
    const LayoutCase cases[] = {
        {"white on cream",
         picture("cream.png", 384, 512, 320, 160) + coloured("0:60", "#ffffff", 384, 512, 100, 50),
         false},
        {"white on night",
         picture("night.png", 384, 512, 320, 160) + coloured("0:60", "#ffffff", 384, 512, 100, 50),
         true},
        {"green on night",
         picture("night.png", 384, 512, 320, 160) +
             coloured("YOUR SCORE", "#5e8800", 384, 512, 200, 50),
         true},
        // Half the letters over the light half of the picture.
        {"white across dark and light",
         picture("half.png", 384, 512, 320, 160) + coloured("0:60", "#ffffff", 384, 512, 300, 50),
         false},
        // A see-through picture shows what is under it: night, then the screen's black.
        {"through a clear picture",
         picture("cream.png", 384, 512, 320, 160) + picture("clear.png", 384, 512, 320, 160) +
             coloured("00", "#ffffff", 384, 512, 60, 50),
         false},
        {"over nothing but the screen", coloured("00", "#ffffff", 384, 512, 60, 50), true},
        // Mirrored: the dark half is now on the right, under the label.
        {"a mirrored picture",
         picture("half.png", 384, 512, 320, 160, "", -1) +
             coloured("0", "#ffffff", 460, 512, 60, 50),
         true},
        {"a black shadow under white letters",
         picture("night.png", 384, 512, 320, 160) + coloured("37", "#000000", 382, 510, 60, 50) +
             coloured("37", "#ffffff", 384, 512, 60, 50),
         true},
        {"a label the dump gives no colour",
         picture("cream.png", 384, 512, 320, 160) + label("0:60", 384, 512, 100, 50), true},
    };
    for (const LayoutCase& c : cases) {
        const std::string report = checkScreen(c.nodes, dir_);
        EXPECT_EQ(report.empty(), c.fits) << c.what << "\n" << report;
    }
    const std::string report = checkScreen(
        picture("cream.png", 384, 512, 320, 160) + coloured("0:60", "#ffffff", 384, 512, 100, 50),
        dir_);
    // The ratio agrees with the WCAG contrast formula: white has luminance 1 and this cream about
    // 0.942, so 1.05 / 0.992 gives 1.06.
    EXPECT_NE(report.find("\"0:60\" on \"cream.png\" stands out 1.06 : 1"), std::string::npos)
        << report;
}

TEST(LabelLayoutTest, LabelsKeepApartAndInsideTheirPictures) {
    // The board spans x 104..664 and y 252..772, which holds the captions placed on it. These
    // labels carry no colour, so boxes alone decide the results.
    const std::string board = picture("board.png", 384, 512, 560, 520);
    const LayoutCase cases[] = {
        {"two captions a word apart",
         board + label("YOUR", 250, 620, 200, 40) + label("BEST", 500, 620, 200, 40), true},
        // The end board's captions in a wide font: their boxes only just touch.
        {"two captions touching",
         board + label("YOUR SCORE", 250, 620, 253, 41) + label("BEST SCORE", 500, 620, 244, 41),
         false},
        {"a caption over the value below it",
         board + label("YOUR SCORE", 250, 620, 200, 60) + label("00", 250, 570, 50, 60), false},
        {"a caption and the value under it",
         board + label("SCORE", 250, 620, 200, 40) + label("00", 250, 570, 50, 40), true},
        {"a clock in two pieces",
         picture("timer.png", 150, 940, 240, 90) + label("0:", 160, 940, 46, 63) +
             label("57", 210, 940, 62, 63),
         true},
        {"a shadow under its label",
         board + label("Level 1", 382, 600, 149, 47) + label("Level 1", 384, 602, 149, 47), true},
        {"a caption wider than its box",
         picture("timer.png", 150, 940, 200, 90) + label("Time left", 150, 940, 230, 60), false},
        {"a caption off the screen's edge", label("Game Over", 700, 600, 300, 80), false},
        // The board is scaled to half: so is the label, which then fits.
        {"scales above the label count",
         picture("board.png", 384, 512, 200, 100, label("wide text", 384, 512, 180, 60), 0.5),
         true},
        {"a hidden label is not checked",
         board + node("Label", "text", "hidden", 384, 512, 900, 60, 1, "", 0, false), true},
        // The last picture drawn under the label is its box, not a bigger one below.
        {"the topmost picture is the box",
         board + picture("button.png", 384, 400, 100, 60) + label("Go", 384, 400, 140, 40), false},
    };
    for (const LayoutCase& c : cases) {
        const std::string report = checkScreen(c.nodes);
        EXPECT_EQ(report.empty(), c.fits) << c.what << "\n" << report;
    }
}

TEST(LabelLayoutTest, ReportNamesTheScreenTheTextsAndTheirBoxes) {
    // Boxes are centre plus or minus half the size: the label spans 150 ± 115, or 35..265, and the
    // picture 150 ± 100, or 50..250. The text therefore sticks out by 15 on each side.
    const std::string report = checkScreen(picture("timer.png", 150, 940, 200, 90) +
                                           label("Time left", 150, 940, 230, 60));
    EXPECT_NE(report.find("log line 1 (Board)"), std::string::npos) << report;
    EXPECT_NE(report.find("\"Time left\" (x 35..265, y 910..970)"), std::string::npos) << report;
    EXPECT_NE(report.find("runs out of \"timer.png\" (x 50..250, y 895..985)"), std::string::npos)
        << report;
}

}  // namespace
