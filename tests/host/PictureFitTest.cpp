#include "host/PictureFit.h"

#include <gtest/gtest.h>

namespace {

using host::FitMode;
using host::PictureRect;

struct FitCase {
    int width, height;
    FitMode mode;
    PictureRect expected;
};

TEST(PictureFitTest, PortraitFillsTheOutputExactlyLandscapeKeepsTheShapeBetweenBars) {
    const engine::Size design{768, 1024};
    const FitCase cases[] = {
        {768, 1024, FitMode::Auto, {0, 0, 768, 1024}},  // the design's own shape
        {390, 844, FitMode::Auto, {0, 0, 390, 844}},    // a phone: stretched, no bars
        {600, 1200, FitMode::Auto, {0, 0, 600, 1200}},
        {700, 700, FitMode::Auto, {0, 0, 700, 700}},    // square counts as portrait
        {900, 700, FitMode::Auto, {187, 0, 525, 700}},  // landscape: bars left and right
        {844, 390, FitMode::Auto, {275, 0, 293, 390}},  // the phone turned
        {900, 700, FitMode::Exact, {0, 0, 900, 700}},   // forced either way
        {600, 1200, FitMode::Keep, {0, 200, 600, 800}},
        {577, 768, FitMode::Keep, {0, 0, 576, 768}},  // a pixel too wide: rounding down
        {1, 1, FitMode::Keep, {0, 0, 1, 1}},
        {0, -5, FitMode::Auto, {0, 0, 1, 1}},  // a window being made: never an empty picture
        {0, -5, FitMode::Keep, {0, 0, 1, 1}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << int(c.mode));
        EXPECT_EQ(host::fitPicture(c.width, c.height, design, c.mode), c.expected);
    }
}

TEST(PictureFitTest, ModesAreNamedAsOnTheCommandLine) {
    EXPECT_EQ(host::fitModeNamed("auto"), FitMode::Auto);
    EXPECT_EQ(host::fitModeNamed("exact"), FitMode::Exact);
    EXPECT_EQ(host::fitModeNamed("keep"), FitMode::Keep);
    EXPECT_EQ(host::fitModeNamed("Exact"), std::nullopt);
    EXPECT_EQ(host::fitModeNamed(""), std::nullopt);
}

}  // namespace
