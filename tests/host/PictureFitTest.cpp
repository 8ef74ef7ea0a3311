#include "host/PictureFit.h"

#include <gtest/gtest.h>

namespace {

using host::PictureRect;

struct FitCase {
    int width, height;
    PictureRect expected;
};

TEST(PictureFitTest, TheDesignShapeFitsWholeAndCentredWithBarsWhereTheShapeDiffers) {
    const engine::Size design{768, 1024};
    const FitCase cases[] = {
        {768, 1024, {0, 0, 768, 1024}},  // the design's own shape: no bars
        {576, 768, {0, 0, 576, 768}},
        {900, 700, {187, 0, 525, 700}},   // wide: bars left and right
        {600, 1200, {0, 200, 600, 800}},  // tall: bars above and below
        {577, 768, {0, 0, 576, 768}},     // a pixel too wide: centred, rounding down
        {1, 1, {0, 0, 1, 1}},
        {0, -5, {0, 0, 1, 1}},  // a window being made: never an empty picture
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(host::fitPicture(c.width, c.height, design), c.expected);
    }
}

}  // namespace
