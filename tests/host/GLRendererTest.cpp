/*
 * Draws small scenes without a window and reads the pixels back, once for each GL profile. A test
 * fills a DrawList with quads, frame() renders it and returns an image, and single pixels are
 * compared with colours worked out by hand. Design coordinates run upwards from the bottom left,
 * while image rows count from the top, so many checks turn y round. The renderer is shared between
 * tests: settings such as the quad path, idle budget and target warming have to be put back, and
 * its running totals are compared with a reading taken earlier in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GLTestSupport.h"
#include "host/GLRenderer.h"

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::DrawList;
using engine::Image;
using engine::Rect;
using host::GLProfile;
using hosttest::pixel;
using hosttest::quadOver;

// Opaque colours, so they read the same whether or not alpha is premultiplied.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
// Blue is the usual background where a test must tell a pixel nobody drew from one drawn black.
constexpr engine::Color4F kBlackClear{0, 0, 0, 1}, kBlueClear{0, 0, 1, 1};

using Path = host::GLRenderer::QuadPath;
// The ways of submitting quads. A context may lack some of them, so ask canDraw before choosing
// one.
constexpr Path kPaths[] = {Path::Indexed, Path::Instanced, Path::Quads};

class GLRendererTest : public testing::TestWithParam<GLProfile> {
protected:
    // Half the design size each way: one output pixel covers two design units, which is why many
    // checks below halve their coordinates.
    void SetUp() override { open(384, 512); }
    // The renderer is shared: whatever path a test chose, the next starts with the default.
    void TearDown() override {
        // TearDown also runs when SetUp failed or skipped, and then there is no renderer to
        // restore.
        if (renderer) renderer->setQuadPath(defaultPath);
    }

    // Output of `width` x `height` pixels showing the 768 x 1024 design canvas.
    void open(int width, int height) {
        // Null means that the profile has no context here. That fails the run for ES2, which is
        // required, and skips the test for the other profiles.
        renderer = hosttest::sharedRenderer(GetParam(), width, height);
        // FAIL and GTEST_SKIP return from open() alone. After SetUp the framework holds back the
        // test body, but a test that calls open() itself has to check renderer before going on.
        if (!renderer && GetParam() == GLProfile::ES2)
            FAIL() << "headless frames need an ES context";
        if (!renderer) GTEST_SKIP() << "no " << host::profileName(GetParam()) << " context here";
        // Noted before the test chooses a path. A test that opens another size should do so first,
        // or its own choice could be taken for the default.
        defaultPath = renderer->quadPath();
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a failed
    // read the caller still gets an image, whose pixels mean nothing.
    Image frame(const DrawList& list, engine::Color4F clear = kBlackClear) {
        renderer->drawFrame(list, clear);
        Image image;
        EXPECT_TRUE(renderer->readFrame(image));
        return image;
    }

    // Borrowed from the shared support code and not deleted here; null when there is no context.
    host::GLRenderer* renderer = nullptr;
    Path defaultPath = Path::Indexed;
};

struct PlacementCase {
    int width, height;
};
// Scales of 1, 0.5 and 0.75. Each puts the edges at 256, 512 and 768 on whole pixels, so the
// checks at the border are exact.
constexpr PlacementCase kOutputs[] = {{768, 1024}, {384, 512}, {576, 768}};

TEST_P(GLRendererTest, QuadLandsWhereTheDesignCanvasIsStretchedOntoTheOutput) {
    for (const PlacementCase& output : kOutputs) {
        SCOPED_TRACE(testing::Message() << output.width << "x" << output.height);
        open(output.width, output.height);
        // Reached with null when open() failed or skipped, since its return does not end this
        // test.
        if (!renderer) return;
        DrawList list;
        list.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({256, 512, 256, 256}, kRed));
        const Image image = frame(list, kBlueClear);
        ASSERT_EQ(image.width, output.width);
        ASSERT_EQ(image.height, output.height);
        // Design x 256..512, y 512..768 (y up) in output pixels, rows counted from the top.
        const float s = output.width / 768.0f;
        // At 576 x 768 the scale is 0.75, so the quad spans columns 192 to 383 and, counted from
        // the top, rows 192 to 383.
        const int left = int(256 * s), right = int(512 * s);
        const int top = output.height - int(768 * s), bottom = output.height - int(512 * s);
        EXPECT_COLOR_NEAR(pixel(image, left, top), kRed);
        EXPECT_COLOR_NEAR(pixel(image, right - 1, bottom - 1), kRed);
        // One pixel outside an edge must still be background. Together with the pixels just
        // inside, this catches a shift or a size that is off by one.
        EXPECT_COLOR_NEAR(pixel(image, left - 1, top), kBlue);
        EXPECT_COLOR_NEAR(pixel(image, right, bottom - 1), kBlue);
        EXPECT_COLOR_NEAR(pixel(image, left, top - 1), kBlue);
        EXPECT_COLOR_NEAR(pixel(image, left, bottom), kBlue);
    }
}

struct ModulationCase {
    const char* what;
    Color4B texel;   // premultiplied
    Color4B vertex;  // tint with opacity premultiplied
    engine::Color4F clear;
    Color4B expected;
};
// Texel times vertex colour gives the source, and the background keeps 1 minus the source alpha.
// In the tint and opacity row, green is 200 * 128 / 255 = 100, alpha is 128, and blue keeps 255 -
// 128 = 127 of the clear colour.
constexpr ModulationCase kModulations[] = {
    {"plain", kWhite, kWhite, kBlackClear, kWhite},
    {"tinted red", kWhite, {255, 0, 0, 255}, kBlackClear, kRed},
    {"half opacity over black", kWhite, {128, 128, 128, 128}, kBlackClear, {128, 128, 128, 255}},
    {"tint and opacity over blue",
     {0, 200, 100, 255},
     {64, 128, 0, 128},
     kBlueClear,
     {0, 100, 127, 255}},
    {"half transparent texel over blue", {128, 0, 0, 128}, kWhite, kBlueClear, {128, 0, 127, 255}},
    {"transparent texel leaves the background", {0, 0, 0, 0}, kWhite, kBlueClear, kBlue},
};

TEST_P(GLRendererTest, VertexColourTintsAndFadesThePremultipliedTexture) {
    for (const ModulationCase& c : kModulations) {
        SCOPED_TRACE(c.what);
        auto texture = hosttest::solidTexture(8, 8, c.texel);
        DrawList list;
        list.addQuad(texture.get(), BlendFunc::premultiplied(),
                     quadOver({0, 0, 384, 512}, c.vertex));
        const Image image = frame(list, c.clear);
        // The middle of the quad: column 96 is design x 192, and row 384 of 512 is design y 256.
        EXPECT_COLOR_NEAR(pixel(image, 96, 384), c.expected);
    }
}

struct OrientationCase {
    const char* what;
    bool vertical;         // halves top/bottom instead of left/right
    // u0 and v0 belong to the quad's top left corner, u1 and v1 to its bottom right. Swapping a
    // pair mirrors the picture on that axis.
    float u0, u1, v0, v1;  // texture coordinates at the quad's top-left and bottom-right
    Color4B nearCorner;    // at the quad's top-left
    Color4B farCorner;     // at the quad's bottom-right
};
// The first colour is the left or the top half of the texture. With u0 = 1 the quad's left edge
// samples the right half, so green comes first.
constexpr OrientationCase kOrientations[] = {
    {"left half first", false, 0, 1, 0, 1, kRed, kGreen},
    {"u swapped mirrors", false, 1, 0, 0, 1, kGreen, kRed},
    {"v = 0 is the top row", true, 0, 1, 0, 1, kRed, kGreen},
    {"v swapped turns upside down", true, 0, 1, 1, 0, kGreen, kRed},
};

TEST_P(GLRendererTest, TextureCoordinatesPickTheImageTheRightWayRound) {
    for (const OrientationCase& c : kOrientations) {
        SCOPED_TRACE(c.what);
        auto texture = hosttest::splitTexture(16, 16, kRed, kGreen, c.vertical);
        DrawList list;
        list.addQuad(texture.get(), BlendFunc::premultiplied(),
                     quadOver({0, 0, 768, 1024}, kWhite, c.u0, c.u1, c.v0, c.v1));
        const Image image = frame(list);
        // Opposite corners, a little inside the border, so one pair of samples tells the halves
        // apart whether they lie side by side or one above the other.
        EXPECT_COLOR_NEAR(pixel(image, 10, 10), c.nearCorner);
        EXPECT_COLOR_NEAR(pixel(image, image.width - 10, image.height - 10), c.farCorner);
    }
}

struct EraseCase {
    const char* what;
    Color4B brush;  // premultiplied
    // The share that 1 - brush alpha leaves of 255: a brush alpha of 128 leaves 127.
    uint8_t alphaLeft;
};
constexpr EraseCase kErasers[] = {
    {"opaque brush clears alpha", kWhite, 0},
    {"half brush halves alpha", {128, 128, 128, 128}, 127},
    {"colour of the brush does not matter", {0, 0, 255, 255}, 0},
};

TEST_P(GLRendererTest, AlphaOnlyMaskWithEraseBlendChangesAlphaAndNothingElse) {
    for (const EraseCase& c : kErasers) {
        SCOPED_TRACE(c.what);
        // Wider than high, so swapped dimensions would show in the size checks after reading back.
        hosttest::TexturePtr target(engine::Texture2D::createRenderTarget(64, 32));
        auto brush = hosttest::solidTexture(4, 4, c.brush);
        DrawList erase;
        // The blend multiplies what is there by 1 - source alpha and adds nothing. It would scale
        // the colours too, so the mask lets only alpha be written.
        erase.addQuad(brush.get(), {engine::gl::kZero, engine::gl::kOneMinusSrcAlpha},
                      quadOver({0, 0, 32, 32}, kWhite), {false, false, false, true});
        // The target is cleared first to 0.2, 0.4, 0.6, which are the bytes 51, 102, 153 expected
        // below.
        renderer->drawIntoTarget(*target, erase, true, {0.2f, 0.4f, 0.6f, 1});
        Image image;
        ASSERT_TRUE(renderer->readTarget(*target, image));
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 32);
        EXPECT_COLOR_NEAR(pixel(image, 5, 5), (Color4B{51, 102, 153, c.alphaLeft}));
        // Column 50 lies outside the brush, which covers the left 32 columns, so it keeps full
        // alpha.
        EXPECT_COLOR_NEAR(pixel(image, 50, 5), (Color4B{51, 102, 153, 255}));
    }
}

TEST_P(GLRendererTest, RenderTargetKeepsItsPixelsBetweenPassesAndShowsUprightAsTexture) {
    hosttest::TexturePtr target(engine::Texture2D::createRenderTarget(64, 64));
    DrawList lower;  // target pixels, origin bottom-left
    lower.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({0, 0, 64, 32}, kRed));
    renderer->drawIntoTarget(*target, lower, true, {0, 0, 0, 0});
    DrawList upperRight;
    upperRight.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({32, 32, 32, 32}, kGreen));
    // No clearing this time: the red from the first pass has to survive.
    renderer->drawIntoTarget(*target, upperRight, false, {});

    Image read;
    ASSERT_TRUE(renderer->readTarget(*target, read));
    EXPECT_COLOR_NEAR(pixel(read, 10, 50), kRed);  // rows from the top: bottom half
    EXPECT_COLOR_NEAR(pixel(read, 50, 10), kGreen);
    // Neither pass drew here, so it is still the transparent clear colour.
    EXPECT_COLOR_NEAR(pixel(read, 10, 10), (Color4B{0, 0, 0, 0}));

    DrawList show;
    show.addQuad(target.get(), BlendFunc::premultiplied(), quadOver({0, 0, 768, 1024}, kWhite));
    const Image image = frame(show, kBlueClear);
    EXPECT_COLOR_NEAR(pixel(image, 20, image.height - 20), kRed);
    EXPECT_COLOR_NEAR(pixel(image, image.width - 20, 20), kGreen);
    // The target's empty quarter lets the background through, so its alpha is carried over as well
    // as its colours.
    EXPECT_COLOR_NEAR(pixel(image, 20, 20), kBlue);
}

TEST_P(GLRendererTest, NestedClipsIntersectAndPoppingRestoresTheOuterOne) {
    DrawList list;
    const engine::Quad everything = quadOver({0, 0, 768, 1024}, kRed);
    list.pushClip({0, 0, 400, 400});
    // Overlaps the outer clip only in 200..400 on both axes; the part beyond 400 must stay cut
    // off.
    list.pushClip({200, 200, 400, 400});
    list.addQuad(nullptr, BlendFunc::premultiplied(), everything);  // 200..400 squared
    list.popClip();
    list.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({0, 0, 100, 100}, kGreen));
    // Lies wholly outside the outer clip, so it shows only if popping the inner clip dropped the
    // outer one too.
    list.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({500, 0, 100, 100}, kGreen));
    list.popClip();
    list.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({700, 900, 68, 124}, kWhite));
    const Image image = frame(list, kBlueClear);
    // With this output, at(300, 300) reads column 150 and row 512 - 1 - 150 = 361.
    const auto at = [&](float x, float y) {  // design point (y up) to output pixel
        return pixel(image, int(x / 2), image.height - 1 - int(y / 2));
    };
    EXPECT_COLOR_NEAR(at(300, 300), kRed);
    EXPECT_COLOR_NEAR(at(150, 300), kBlue);    // inside the outer clip only
    EXPECT_COLOR_NEAR(at(450, 300), kBlue);    // inside the inner clip only
    EXPECT_COLOR_NEAR(at(50, 50), kGreen);     // back in the outer clip
    EXPECT_COLOR_NEAR(at(550, 50), kBlue);     // outside it
    EXPECT_COLOR_NEAR(at(730, 1000), kWhite);  // no clip left
}

TEST_P(GLRendererTest, NewVersionOfATextureIsUploadedAgain) {
    auto texture = hosttest::solidTexture(4, 4, kRed);
    DrawList list;
    list.addQuad(texture.get(), BlendFunc::premultiplied(), quadOver({0, 0, 768, 1024}, kWhite));
    EXPECT_COLOR_NEAR(pixel(frame(list), 5, 5), kRed);
    EXPECT_FALSE(texture->hasPixels()) << "decoded pixels are dropped once on the GPU";
    // A new source makes the copy on the GPU stale, although the texture object and its size stay
    // the same.
    texture->setSource(4, 4, [](Image& image) {
        image.width = image.height = 4;
        image.rgba.assign(64, 0);
        // Sets green and alpha of each of the 16 texels: bytes 1 and 3, then 5 and 7, up to 61 and
        // 63. The rest stay 0, which gives opaque green.
        for (size_t i = 1; i < 64; i += 4) image.rgba[i] = image.rgba[i + 2] = 255;
        return true;
    });
    EXPECT_COLOR_NEAR(pixel(frame(list), 5, 5), kGreen);
}

TEST_P(GLRendererTest, TextureWithoutPixelsIsSkippedAndNotAskedAgainEachFrame) {
    int asked = 0;
    // The loader counts its calls and reports failure, as for a picture file that cannot be read.
    hosttest::TexturePtr missing(new engine::Texture2D("missing.png", 8, 8, [&](Image&) {
        ++asked;
        return false;
    }));
    DrawList list;
    // Tinted red so that drawing it as a plain colour instead of skipping it would show.
    list.addQuad(missing.get(), BlendFunc::premultiplied(), quadOver({0, 0, 768, 1024}, kRed));
    list.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({0, 0, 100, 100}, kGreen));
    Image image;
    // Several frames, because a failed load must be remembered and not tried again with every
    // draw.
    for (int i = 0; i < 3; ++i) image = frame(list, kBlueClear);
    EXPECT_EQ(asked, 1);
    EXPECT_COLOR_NEAR(pixel(image, 200, 100), kBlue);
    // The quad after the missing one is still drawn, so a failure does not end the list.
    EXPECT_COLOR_NEAR(pixel(image, 10, image.height - 10), kGreen);
}

TEST_P(GLRendererTest, DestroyedTextureFreesItsSlotForTheNext) {
    {
        // Drawn once so that it reaches the GPU, then destroyed at the end of the block. If its
        // upload were still tied to a reused slot, the next texture would come out red.
        auto first = hosttest::solidTexture(4, 4, kRed);
        DrawList list;
        list.addQuad(first.get(), BlendFunc::premultiplied(), quadOver({0, 0, 768, 1024}, kWhite));
        frame(list);
    }
    auto second = hosttest::solidTexture(4, 4, kGreen);
    DrawList list;
    list.addQuad(second.get(), BlendFunc::premultiplied(), quadOver({0, 0, 768, 1024}, kWhite));
    EXPECT_COLOR_NEAR(pixel(frame(list), 5, 5), kGreen);
}

// Full-screen pictures drawn in turn (an animation's frames): only the budget's worth of
// those the last frame did not draw stays on the GPU; one dropped is decoded again, right.
TEST_P(GLRendererTest, BigPicturesNotDrawnLatelyGoBeyondTheBudgetAndComeBackWhenDrawn) {
    constexpr int kSide = 512;  // 1 MB of pixels: a big picture
    constexpr size_t kBytes = size_t(kSide) * kSide * 4;
    const Color4B colours[] = {kRed, kGreen, kBlue};
    // Decodes per picture. The loaders refer to this array, so it is declared before the pictures
    // and outlives them.
    int decodes[3] = {};
    std::vector<hosttest::TexturePtr> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.emplace_back(new engine::Texture2D(
            "frame", kSide, kSide, [&decodes, i, colour = colours[i]](Image& image) {
                ++decodes[i];
                image.width = image.height = kSide;
                image.rgba.resize(kBytes);
                for (size_t p = 0; p < kBytes; p += 4) {
                    image.rgba[p] = colour.r;
                    image.rgba[p + 1] = colour.g;
                    image.rgba[p + 2] = colour.b;
                    image.rgba[p + 3] = colour.a;
                }
                return true;
            }));
    }
    auto small = hosttest::solidTexture(4, 4, kWhite);
    // Readings taken before these pictures are drawn, since the shared renderer may hold textures
    // from elsewhere.
    const size_t bytesBefore = renderer->bigTextureBytes();
    const uint64_t residentBefore = renderer->textureWork().residentBytes;
    // Room for exactly one big picture that the last frame did not draw.
    renderer->setIdleBudget(kBytes);
    // Draws one big picture and the small one, so the other two big pictures are idle in that
    // frame.
    const auto show = [&](int index) {
        DrawList list;
        list.addQuad(pictures[size_t(index)].get(), BlendFunc::premultiplied(),
                     quadOver({0, 0, 768, 1024}, kWhite));
        list.addQuad(small.get(), BlendFunc::premultiplied(), quadOver({0, 0, 8, 8}, kWhite));
        return pixel(frame(list), 100, 100);
    };
    // After the third call picture 2 is drawn and pictures 1 and 0 are idle. Together those two
    // are over the budget, so 0, unused the longest, goes.
    for (int i = 0; i < 3; ++i) EXPECT_COLOR_NEAR(show(i), colours[i]);
    EXPECT_EQ(renderer->bigTextureBytes() - bytesBefore, 2 * kBytes)
        << "the one drawn and one idle; the oldest went";
    EXPECT_EQ(renderer->textureWork().residentBytes - residentBefore, 2 * kBytes + 4 * 4 * 4)
        << "all that is on the GPU, small pictures too";
    EXPECT_TRUE(renderer->isUploaded(*pictures[1]));
    EXPECT_TRUE(renderer->isUploaded(*small)) << "small pictures are not counted";
    EXPECT_FALSE(renderer->isUploaded(*pictures[0]));
    // Picture 0 has to be decoded a second time. That leaves 2 and 1 idle, and now 1 is the older
    // one and goes, while 2 stays for the next call.
    EXPECT_COLOR_NEAR(show(0), kRed);
    EXPECT_EQ(decodes[0], 2);
    EXPECT_COLOR_NEAR(show(2), kBlue);
    EXPECT_EQ(decodes[2], 1) << "drawn lately: kept";
    EXPECT_FALSE(renderer->isUploaded(*pictures[1]));

    // What a frame draws stays, whatever the budget.
    renderer->setIdleBudget(0);
    DrawList both;
    for (const auto& picture : pictures)
        both.addQuad(picture.get(), BlendFunc::premultiplied(),
                     quadOver({0, 0, 768, 1024}, kWhite));
    frame(both);
    for (const auto& picture : pictures) EXPECT_TRUE(renderer->isUploaded(*picture));
    // Put back by hand: TearDown restores only the quad path.
    renderer->setIdleBudget(host::GLRenderer::kDefaultIdleBudgetBytes);
    pictures.clear();
    EXPECT_EQ(renderer->bigTextureBytes(), bytesBefore) << "a destroyed picture counts no more";
    // Has to go as well before the totals can match, because residentBytes counts small pictures
    // too.
    small.reset();
    EXPECT_EQ(renderer->textureWork().residentBytes, residentBefore);
}

struct BatchCase {
    const char* what;
    int quads;
    int textures;  // quads cycle through this many textures
    // At 8 the quads just touch, so runs of one texture may be joined without changing the
    // picture. At 4 each covers half of the one before and the order matters.
    float step;    // design units from one 8 x 8 quad to the next: below 8 they overlap
    size_t drawCalls;
    size_t indexedDrawCalls;  // 16-bit indices split a run beyond 16384 quads
};
// Twelve quads with two alternating textures need 2 calls when side by side and 12 when
// overlapping. For 20000 quads the indexed path needs two, as 16384 quads of 4 vertices use up the
// 65536 values of a 16-bit index.
constexpr BatchCase kBatches[] = {
    {"many quads, one texture", 5000, 1, 8, 1, 1},
    {"textures alternating side by side: one call a texture", 12, 2, 8, 2, 2},
    {"textures alternating, each over the last: kept in order", 12, 2, 4, 12, 12},
    {"beyond 16-bit indices", 20000, 1, 8, 1, 2},
};

TEST_P(GLRendererTest, OneDrawCallPerRunOnceRunsApartOnlyByWhatTheyDoNotOverlapMerge) {
    // Pairs each batch with each path this context can draw, so a path it lacks is left out rather
    // than failed.
    for (const auto& [c, path] : [this] {
             std::vector<std::pair<BatchCase, Path>> cases;
             for (Path path : kPaths)
                 if (renderer->canDraw(path))
                     for (const BatchCase& c : kBatches) cases.push_back({c, path});
             return cases;
         }()) {
        SCOPED_TRACE(testing::Message() << c.what << ", " << host::GLRenderer::pathName(path));
        // Stays set after the loop; TearDown puts the default back.
        renderer->setQuadPath(path);
        std::vector<hosttest::TexturePtr> textures;
        for (int t = 0; t < c.textures; ++t)
            textures.push_back(hosttest::solidTexture(2, 2, t == 0 ? kRed : kGreen));
        DrawList list;
        for (int q = 0; q < c.quads; ++q) {
            // Fills rows of 96 and starts again at the bottom after 128 rows, or 12288 quads. The
            // case of 20000 therefore draws over itself, which does no harm with a single texture.
            const float x = float(q % 96) * c.step, y = float(q / 96 % 128) * 8;
            list.addQuad(textures[q % c.textures].get(), BlendFunc::premultiplied(),
                         quadOver({x, y, 8, 8}, kWhite));
        }
        const Image image = frame(list, kBlueClear);
        EXPECT_EQ(renderer->lastDrawCalls(),
                  path == Path::Indexed ? c.indexedDrawCalls : c.drawCalls);
        // Each quad shows where nothing later covers it: all of the last one, the left
        // part of the others (output pixels are half design units).
        for (int q : {0, c.quads / 2, c.quads - 1}) {
            const Color4B colour = q % c.textures == 0 ? kRed : kGreen;
            // A pixel that the next quad leaves free. With a step of 4, quad 6 begins at output
            // column 12 and quad 7 at 14, so column 13 still shows quad 6.
            const int x = int(float(q % 96) * c.step / 2) + 1, y = (q / 96 % 128) * 4 + 2;
            SCOPED_TRACE(testing::Message() << "quad " << q);
            EXPECT_COLOR_NEAR(pixel(image, x, image.height - 1 - y), colour);
        }
    }
}

// Every texel its own colour, so a shifted or blended sample shows.
hosttest::TexturePtr gradientTexture(int side) {
    // The side must be at least 2, because the ramps divide by side - 1.
    return hosttest::TexturePtr(new engine::Texture2D("gradient", side, side, [side](Image& image) {
        image.width = image.height = side;
        image.rgba.resize(size_t(side) * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint8_t* p = &image.rgba[(size_t(y) * side + x) * 4];
                // Red grows with x and green with y. For a side of 8 one step is about 36, enough
                // to tell neighbours apart.
                p[0] = uint8_t(x * 255 / (side - 1)), p[1] = uint8_t(y * 255 / (side - 1));
                // Blue flips between 0 and 255 from texel to texel, so even a slight blend of
                // neighbours changes it. Alpha stays full, so premultiplying changes nothing.
                p[2] = uint8_t((x + y) % 2 * 255), p[3] = 255;
            }
        return true;
    }));
}

struct FilterCase {
    const char* what;
    Rect rect;      // design units, drawn 1:1 onto the 768 x 1024 output
    bool mirrored;  // u runs right to left
    // Set only where the size matches and the position is whole; half a pixel of shift is enough
    // to need filtering.
    bool exact;     // every pixel one texel, untouched
};
constexpr FilterCase kFilters[] = {
    {"own size at a whole position", {100, 200, 8, 8}, false, true},
    {"mirrored at a whole position", {300, 40, 8, 8}, true, true},
    {"half a pixel to the side", {100.5f, 200, 8, 8}, false, false},
    {"twice its size", {100, 200, 16, 16}, false, false},
};

TEST_P(GLRendererTest, PicturesAtTheirOwnSizeShowTheirTexelsAndOthersAreFiltered) {
    // Full design size, so one design unit is one pixel and a picture can be shown at its own
    // size.
    open(768, 1024);
    if (!renderer) return;
    auto texture = gradientTexture(8);
    // Copied before the first frame, because the texture gives up its decoded pixels once they are
    // on the GPU.
    const Image texels = [&] {
        Image image;
        texture->pixels();
        image = *texture->pixels();
        return image;
    }();
    for (const FilterCase& c : kFilters) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.addQuad(texture.get(), BlendFunc::premultiplied(),
                     quadOver(c.rect, kWhite, c.mirrored ? 1 : 0, c.mirrored ? 0 : 1));
        const Image image = frame(list);
        // The output pixel over texel (tx, ty), counting from the picture's top left.
        const int left = int(std::ceil(c.rect.minX())), top = 1024 - int(c.rect.maxY());
        // 1 for pictures at their own size and 2 for the stretched one, where every second output
        // pixel is compared.
        const float scale = c.rect.size.width / 8;
        int matches = 0;
        for (int ty = 0; ty < 8; ++ty)
            for (int tx = 0; tx < 8; ++tx) {
                // In a mirrored picture the leftmost pixel shows texel 7.
                const int sx = c.mirrored ? 7 - tx : tx;
                const Color4B want = pixel(texels, sx, ty);
                const Color4B got = pixel(image, left + int(tx * scale), top + int(ty * scale));
                // An exact comparison without tolerance: a channel that is off by one already
                // counts as filtered.
                matches += got == want;
            }
        if (c.exact)
            EXPECT_EQ(matches, 64) << "texels shown one to one, unblended";
        else
            EXPECT_LT(matches, 64) << "filtered: neighbouring texels blend";
    }
}

// A quad turned by `degrees` about its centre: not an upright rectangle.
engine::Quad turned(const Rect& rect, float degrees, Color4B color) {
    engine::Quad q = quadOver(rect, color);
    const float c = std::cos(degrees * 3.14159265f / 180),
                s = std::sin(degrees * 3.14159265f / 180);
    const float cx = rect.midX(), cy = rect.midY();
    // Moves only the corner positions. Texture coordinates and colours stay with their corners, so
    // the picture turns along.
    for (engine::Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        // Both offsets are taken before x is overwritten, since the new y needs the old x. With y
        // up, positive degrees turn anticlockwise: at 90 a corner at (1, 0) from the centre goes
        // to (0, 1).
        const float dx = v->x - cx, dy = v->y - cy;
        v->x = cx + dx * c - dy * s;
        v->y = cy + dx * s + dy * c;
    }
    return q;
}

TEST_P(GLRendererTest, EveryPathDrawsTheSameFrameToTheByte) {
    open(768, 1024);
    if (!renderer) return;
    auto gradient = gradientTexture(8);
    auto split = hosttest::splitTexture(16, 16, kRed, kGreen, true);
    hosttest::TexturePtr target(engine::Texture2D::createRenderTarget(64, 64));
    DrawList into;
    into.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({0, 0, 64, 32}, kRed));
    // Starts a quarter of a pixel off and is stretched, so drawing into a target is compared with
    // filtering at work as well.
    into.addQuad(gradient.get(), BlendFunc::premultiplied(),
                 quadOver({10.25f, 30, 40, 24}, kWhite));
    // Premultiplied, so no channel is above the alpha of 128.
    const Color4B faded{100, 60, 30, 128};
    DrawList list;
    // Texels one to one, mirrored, between pixels, stretched, tinted, turned, solid, clipped,
    // the target (stored bottom-up), overlapping runs of two textures, an erasing blend.
    list.addQuad(gradient.get(), BlendFunc::premultiplied(), quadOver({100, 200, 8, 8}, kWhite));
    list.addQuad(gradient.get(), BlendFunc::premultiplied(),
                 quadOver({300, 40, 8, 8}, kWhite, 1, 0));
    list.addQuad(gradient.get(), BlendFunc::premultiplied(),
                 quadOver({100.37f, 300.81f, 37.5f, 21.25f}, kWhite));
    list.addQuad(split.get(), BlendFunc::premultiplied(), quadOver({400, 400, 333, 171}, faded));
    list.addQuad(split.get(), BlendFunc::premultiplied(), turned({200, 600, 150, 90}, 33, kWhite));
    list.addQuad(nullptr, BlendFunc::premultiplied(), quadOver({0, 900, 768, 30.5f}, faded));
    list.pushClip({50, 50, 300, 120});
    list.addQuad(split.get(), BlendFunc::premultiplied(),
                 quadOver({0, 0, 768, 1024}, kWhite, 0, 1, 1, 0));
    list.popClip();
    list.addQuad(target.get(), BlendFunc::premultiplied(), quadOver({500, 700, 128, 128}, kWhite));
    // The step of 17.5 is less than the width of 24, so neighbours overlap and the two textures
    // cannot be gathered into two runs. It also puts every second quad half a pixel off.
    for (int i = 0; i < 40; ++i)
        list.addQuad((i % 2 ? gradient : split).get(), BlendFunc::premultiplied(),
                     quadOver({float(20 + i * 17.5f), float(800 + i % 3), 24, 24}, kWhite));
    // Changes nothing but alpha, which the comparison below covers along with the colours.
    list.addQuad(split.get(), {engine::gl::kZero, engine::gl::kOneMinusSrcAlpha},
                 quadOver({600, 100, 60, 60}, kWhite),
                 engine::ColorMask{false, false, false, true});

    // The target is drawn again by the same path before it is shown, so a difference in either
    // pass ends up in the frame.
    const auto frameBy = [&](Path path) {
        renderer->setQuadPath(path);
        renderer->drawIntoTarget(*target, into, true, {0, 0, 0, 0});
        return frame(list, kBlueClear);
    };
    const Image indexed = frameBy(Path::Indexed);
    int compared = 0;
    for (Path path : {Path::Instanced, Path::Quads}) {
        if (!renderer->canDraw(path)) continue;
        SCOPED_TRACE(host::GLRenderer::pathName(path));
        const Image other = frameBy(path);
        // If the renderer had gone back to another path, the comparison could be of one path with
        // itself and prove nothing.
        ASSERT_EQ(renderer->quadPath(), path);
        // Counts whole pixels of four bytes, so the message tells how far the frames differ.
        size_t differing = 0;
        for (size_t i = 0; i < indexed.rgba.size(); i += 4)
            differing += std::memcmp(&indexed.rgba[i], &other.rgba[i], 4) != 0;
        EXPECT_EQ(differing, 0u);
        ++compared;
    }
    // Every desktop or ES 3 context here has a second path to compare with.
    if (renderer->versionString().find("OpenGL ES 2") == std::string::npos) {
        EXPECT_GT(compared, 0);
    }
}

TEST_P(GLRendererTest, StatesDrawnOnScreenArePreparedForTargetsOnceAndChangeNoPixels) {
    renderer->setWarmsTargets(true);
    auto red = hosttest::solidTexture(4, 4, kRed);
    auto green = hosttest::solidTexture(8, 8, kGreen);
    hosttest::TexturePtr target(engine::Texture2D::createRenderTarget(32, 32));
    DrawList into;
    into.addQuad(red.get(), BlendFunc::premultiplied(), quadOver({0, 0, 16, 16}, kWhite));
    renderer->drawIntoTarget(*target, into, true, {0, 0, 0, 0});
    // The target's content before any warming, to be compared byte for byte at the end.
    Image before;
    ASSERT_TRUE(renderer->readTarget(*target, before));

    DrawList list;
    // Three quads with three textures, one of them with the erasing blend and one showing a render
    // target. By two filters each, that makes the 6 states counted below.
    list.addQuad(red.get(), BlendFunc::premultiplied(), quadOver({0, 0, 100, 100}, kWhite));
    list.addQuad(green.get(), {engine::gl::kZero, engine::gl::kOneMinusSrcAlpha},
                 quadOver({200, 0, 100, 100}, kWhite));
    list.addQuad(target.get(), BlendFunc::premultiplied(), quadOver({400, 0, 100, 100}, kWhite));
    const Image shown = frame(list, kBlueClear);
    // The shared renderer may have warmed states in earlier tests, so only the increase is
    // checked.
    const size_t warmedBefore = renderer->warmedStates();
    EXPECT_EQ(renderer->statesToWarm(), 6u) << "each texture's state by both filters";
    int warmed = 0;
    while (renderer->warmTargets()) ++warmed;
    EXPECT_EQ(warmed, 6);
    EXPECT_EQ(renderer->warmedStates(), warmedBefore + 6);
    // The same list again must give the same bytes, and as its states are known by now it adds
    // nothing to the waiting ones.
    EXPECT_EQ(frame(list, kBlueClear).rgba, shown.rgba);
    EXPECT_EQ(renderer->statesToWarm(), 0u) << "prepared once";
    Image after;
    ASSERT_TRUE(renderer->readTarget(*target, after));
    EXPECT_EQ(after.rgba, before.rgba) << "warming draws into a target of its own";
    // Turned off for the tests that follow as well as for the last check, where a new texture
    // would otherwise add states.
    renderer->setWarmsTargets(false);
    auto blue = hosttest::solidTexture(2, 2, kBlue);
    list.addQuad(blue.get(), BlendFunc::premultiplied(), quadOver({600, 0, 100, 100}, kWhite));
    frame(list, kBlueClear);
    EXPECT_EQ(renderer->statesToWarm(), 0u) << "nothing noted for a host that does not warm";
}

// Runs each test above once per profile. Profiles without a context here are skipped, except ES2,
// which fails.
INSTANTIATE_TEST_SUITE_P(Contexts, GLRendererTest,
                         testing::Values(GLProfile::ES2, GLProfile::Compatibility, GLProfile::Core),
                         [](const testing::TestParamInfo<GLProfile>& info) {
                             // Becomes the end of the test's name, so it may hold only letters,
                             // digits and underscores.
                             return std::string(host::profileName(info.param));
                         });

}  // namespace
