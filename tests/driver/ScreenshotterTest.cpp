/*
 * Checks the pixels that Screenshotter produces while the Director has no renderer. One test
 * writes the running scene to a PNG file and decodes it again; the others read back a
 * RenderTexture with and without the pixel provider that a Screenshotter installs. Where no
 * offscreen GL can be had, the tests that need pixels are skipped instead of failing.
 */
#include "driver/Screenshotter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/PngCodec.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using driver::Screenshotter;
using engine::Director;

class ScreenshotterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);  // headless: nothing rasterised by frames
        // The process id keeps test processes that run at the same time out of each other's
        // directory, which TearDown deletes.
        dir =
            std::filesystem::temp_directory_path() / ("pelvaro-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Director::instance().reset();
        std::filesystem::remove_all(dir);
    }

    // The pixel at (x, y) counted from the top-left, as RGBA.
    static engine::Color4B pixel(const engine::Image& image, int x, int y) {
        // Rows follow one another from the top with four bytes a pixel: (48, 8) in an image 96
        // wide is pixel 8 * 96 + 48 = 816, at byte 3264.
        const uint8_t* p = &image.rgba[size_t(y * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::filesystem::path dir;
};

TEST_F(ScreenshotterTest, TheFrameIsWrittenAsItStandsAtTheFrameSize) {
    engine::Scene* scene = engine::Scene::create();
    // Green over the bottom half of the canvas, on the default black.
    scene->addChild(engine::LayerColor::create({0, 255, 0, 255}, 768, 512));
    Director::instance().runWithScene(scene);
    // An eighth of 768 by 1024, so the green layer of 512 units covers the lower 64 of 128 rows.
    // Rows 8 and 120 lie well away from the edge between the colours.
    Screenshotter shots(96, 128);
    const std::string path = (dir / "frame.png").string();
    if (!shots.take(path)) GTEST_SKIP() << "no offscreen GL here";
    engine::Image image;
    ASSERT_TRUE(engine::PngCodec::decode(path, image));
    EXPECT_EQ(image.width, 96);
    EXPECT_EQ(image.height, 128);
    EXPECT_EQ(pixel(image, 48, 120), (engine::Color4B{0, 255, 0, 255}));  // bottom
    EXPECT_EQ(pixel(image, 48, 8), (engine::Color4B{0, 0, 0, 255}));      // top
}

TEST_F(ScreenshotterTest, RenderTexturesDrawnHeadlessGetTheirPixels) {
    engine::RenderTexture* rt = engine::RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    // The test holds its own reference until it has read the pixels. GTEST_SKIP returns from the
    // test, so that path has to release it as well.
    rt->retain();
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    ASSERT_GT(rt->pendingPassCount(), 0u);  // kept, since frames draw nothing headless

    Screenshotter shots(64, 64);
    // The pass was recorded before the provider existed; readPixels can still have it drawn now
    // because it was kept.
    shots.installPixelProvider();
    engine::Image image;
    if (!rt->readPixels(image)) {
        rt->release();
        GTEST_SKIP() << "no offscreen GL here";
    }
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(pixel(image, 3, 3), (engine::Color4B{255, 0, 0, 255}));
    rt->release();
}

TEST_F(ScreenshotterTest, WithoutItRenderTexturesHaveNoPixelsHeadless) {
    engine::RenderTexture* rt = engine::RenderTexture::create(8, 8);
    rt->retain();
    {
        // The block destroys the screenshotter before anything is drawn, so a provider left behind
        // would be called on a dead object.
        Screenshotter shots(64, 64);
        shots.installPixelProvider();
    }
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    engine::Image image;
    EXPECT_FALSE(rt->readPixels(image));  // the provider left with its screenshotter
    rt->release();
}

}  // namespace
