/*
 * Checks what a texture streamer shows when a frame has no time left for uploads. Each test builds
 * its own streamer over the shared renderer, sets a deadline with beginFrame, hands a draw list to
 * drawFrame, and then reads the middle pixel back to see which picture is on screen. Deadlines lie
 * 60 ahead of now() for ample time, or 1 behind it for none, so the outcome does not hang on how
 * fast the machine is.
 */
#include "host/TextureStreamer.h"

#include <gtest/gtest.h>

#include "GLTestSupport.h"

namespace {

using engine::Color4B;
using engine::DrawList;
using engine::Image;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
constexpr engine::Color4F kBlackClear{0, 0, 0, 1};

class TextureStreamerTest : public testing::Test {
protected:
    void SetUp() override {
        renderer = hosttest::sharedRenderer(host::GLProfile::ES2, 96, 128);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use renderer
        // without a null check.
        if (!renderer) FAIL() << "headless frames need an ES context";
    }
    static DrawList coveredBy(engine::Texture2D* texture) {
        DrawList list;
        list.addQuad(texture, engine::BlendFunc::premultiplied(),
                     hosttest::quadOver({0, 0, 768, 1024}, {255, 255, 255, 255}));
        return list;
    }
    Color4B centre() {
        Image image;
        EXPECT_TRUE(renderer->readFrame(image));
        // The middle of the 96 by 128 frame, so it reads the same spot whichever way up the rows
        // are stored.
        return hosttest::pixel(image, 48, 64);
    }
    host::GLRenderer* renderer = nullptr;
};

TEST_F(TextureStreamerTest, AFrameOutOfTimeKeepsTheLastPictureAFewFramesThenDraws) {
    host::TextureStreamer streamer(*renderer);
    // This black frame gives the streamer a picture to hold. Without it the late frame below would
    // be drawn at once, as the next test shows.
    streamer.beginFrame(host::TextureStreamer::now() + 60);
    streamer.drawFrame(DrawList{}, kBlackClear);
    EXPECT_FALSE(streamer.heldLastFrame());
    EXPECT_COLOR_NEAR(centre(), kBlack);

    hosttest::TexturePtr red = hosttest::solidTexture(64, 64, kRed);
    hosttest::TexturePtr green = hosttest::solidTexture(8, 8, kGreen);
    DrawList list;
    list.addQuad(red.get(), engine::BlendFunc::premultiplied(),
                 hosttest::quadOver({0, 0, 768, 1024}, {255, 255, 255, 255}));
    list.addQuad(green.get(), engine::BlendFunc::premultiplied(),
                 hosttest::quadOver({0, 0, 10, 10}, {255, 255, 255, 255}));
    // Called once for the whole loop: the deadline stays in the past for each drawFrame that
    // follows, including the one after the loop.
    streamer.beginFrame(host::TextureStreamer::now() - 1);  // no time left for uploads
    for (int i = 0; i < host::TextureStreamer::kMaxHeldFrames; ++i) {
        SCOPED_TRACE(i);
        streamer.drawFrame(list, kBlackClear);
        EXPECT_TRUE(streamer.heldLastFrame());
        EXPECT_TRUE(red->hasPixels() && green->hasPixels()) << "pixels taken in the frame";
        EXPECT_FALSE(renderer->isUploaded(*red));
        EXPECT_COLOR_NEAR(centre(), kBlack);  // the last picture stays
    }
    // One call past kMaxHeldFrames with the same list and the same spent deadline, so the limit
    // alone forces the upload and the drawing.
    streamer.drawFrame(list, kBlackClear);
    EXPECT_FALSE(streamer.heldLastFrame()) << "held no longer than the limit";
    EXPECT_TRUE(renderer->isUploaded(*red));
    EXPECT_FALSE(red->hasPixels()) << "no decoded pixels kept once uploaded";
    EXPECT_COLOR_NEAR(centre(), kRed);
}

TEST_F(TextureStreamerTest, TheFirstFrameOutOfTimeStillDrawsForThereIsNoPictureToKeep) {
    host::TextureStreamer streamer(*renderer);
    hosttest::TexturePtr red = hosttest::solidTexture(64, 64, kRed);
    const DrawList list = coveredBy(red.get());
    streamer.beginFrame(host::TextureStreamer::now() - 1);
    streamer.drawFrame(list, kBlackClear);
    EXPECT_FALSE(streamer.heldLastFrame());
    EXPECT_COLOR_NEAR(centre(), kRed);
}

TEST_F(TextureStreamerTest, AFrameWithTimeUploadsAndDrawsAtOnce) {
    host::TextureStreamer streamer(*renderer);
    hosttest::TexturePtr green = hosttest::solidTexture(16, 16, kGreen);
    const DrawList list = coveredBy(green.get());
    streamer.beginFrame(host::TextureStreamer::now() + 60);
    streamer.drawFrame(list, kBlackClear);
    EXPECT_FALSE(streamer.heldLastFrame());
    EXPECT_COLOR_NEAR(centre(), kGreen);
    // Shows that the green picture came through an upload the streamer itself counted.
    EXPECT_GT(streamer.textureWork().uploads, 0u);
}

}  // namespace
