/*
 * Draws a small scene offscreen, saves it as PNG, decodes it again and probes single pixels, so
 * that drawing, readback, row order and the PNG round trip are checked together. A second test
 * covers a path that cannot be written.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include "GLTestSupport.h"
#include "engine/assets/PngCodec.h"
#include "host/OffscreenContext.h"
#include "host/PngWriter.h"

namespace {

using engine::Color4B;
using hosttest::pixel;

TEST(OffscreenContextTest, OpensOnFirstUseAndSavesTheFrameAsPng) {
    host::OffscreenContext context(192, 256);
    EXPECT_FALSE(context.isOpen()) << "nothing is opened before a picture is needed";

    auto texture = hosttest::splitTexture(32, 32, {255, 0, 0, 255}, {0, 0, 255, 255}, true);
    engine::DrawList list;
    // The 768 x 1024 design is drawn at a quarter of its size, so this quad covers columns 48 to
    // 143 and rows 64 to 191.
    list.addQuad(texture.get(), engine::BlendFunc::premultiplied(),
                 hosttest::quadOver({192, 256, 384, 512}, {255, 255, 255, 255}));
    list.addQuad(nullptr, engine::BlendFunc::premultiplied(),
                 hosttest::quadOver({0, 0, 768, 128}, {0, 128, 0, 128}));  // half-transparent
    engine::Image frame;
    ASSERT_TRUE(context.renderFrame(list, {1, 1, 0.5f, 1}, frame));
    EXPECT_TRUE(context.isOpen());

    const std::string path =
        testing::TempDir() + "pelvaro_" + std::to_string(getpid()) + "_offscreen_frame.png";
    ASSERT_TRUE(host::savePng(path, frame));
    engine::Image decoded;
    ASSERT_TRUE(engine::PngCodec::decode(path, decoded));
    ASSERT_EQ(decoded.width, 192);
    ASSERT_EQ(decoded.height, 256);
    struct Probe {
        int x, y;
        Color4B colour;
    };
    // Rows count from the top, so the strip at y 0 to 128 fills the last 32 rows. There red is 255
    // * (1 - 128/255) = 127, green 128 + 127 = 255 and blue about 64.
    const Probe probes[] = {
        {96, 80, {255, 0, 0, 255}},      // upper half of the picture
        {96, 170, {0, 0, 255, 255}},     // lower half
        {10, 10, {255, 255, 128, 255}},  // clear colour
        {10, 250, {127, 255, 64, 255}},  // green at half over the clear colour
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_COLOR_NEAR(pixel(decoded, p.x, p.y), p.colour);
    }
    std::remove(path.c_str());
}

TEST(OffscreenContextTest, WritingToAnUnwritablePlaceFails) {
    // Four pixels of four bytes, so the image itself is valid and only the path can fail.
    engine::Image image{2, 2, std::vector<uint8_t>(16, 255)};
    EXPECT_FALSE(host::savePng("/nonexistent-folder/x.png", image));
}

}  // namespace
