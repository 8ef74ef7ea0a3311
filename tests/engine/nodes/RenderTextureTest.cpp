/*
 * Drives a render texture through begin, visitNode and end against a renderer that only records
 * what it is handed, then looks at the recorded passes or the texture's own state. The central
 * rule is what happens to a pass afterwards: with a renderer that produces no pixels it is kept
 * for later replay, and with one that does it is drawn at once and dropped. The save tests build
 * on the same fixture and add a scratch writable folder. The renderer, the pixel provider and the
 * writable path are shared by the whole process, so each fixture puts back what it sets.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Layer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

// Remembers every pass it is handed; produces pixels only when told to.
class RecordingRenderer : public Renderer {
public:
    // One drawIntoTarget call. Commands are expanded to their quads, so masks[i] and textures[i]
    // both describe quad i. The pointers are plain ones and hold no reference.
    struct Pass {
        Texture2D* target;
        bool clear;
        Color4F clearColor;
        std::vector<ColorMask> masks;  // one per quad
        std::vector<Texture2D*> textures;
    };

    void drawFrame(const DrawList&, Color4F) override {}
    void drawIntoTarget(Texture2D& target, const DrawList& list, bool clear,
                        Color4F clearColor) override {
        Pass pass{&target, clear, clearColor, {}, {}};
        for (const DrawCommand& command : list.commands())
            for (uint32_t i = 0; i < command.quadCount; ++i) {
                pass.masks.push_back(command.mask);
                pass.textures.push_back(command.texture);
            }
        passes.push_back(pass);
        // Copied, so that a test can read the quads after the call has returned.
        lastList = list;
    }
    bool readTarget(Texture2D& target, Image& out) override {
        // Refusing here is what makes a save fail when no pixels exist; out is left as it was.
        if (!pixels) return false;
        out.width = target.pixelsWide();
        out.height = target.pixelsHigh();
        // Opaque white at the target's pixel size. The tests look at the size of a saved picture,
        // not at its content. Widening to size_t before multiplying keeps the product out of int
        // range trouble.
        out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 255);
        return true;
    }
    bool readFrame(Image&) override { return false; }
    // Read from a flag so that a test can switch from headless to drawing halfway through, with
    // passes already kept.
    bool producesPixels() const override { return pixels; }

    bool pixels = false;
    std::vector<Pass> passes;
    DrawList lastList;
};

constexpr ColorMask kAlphaOnly{false, false, false, true};

class RenderTextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::instance().setRenderer(&renderer);
        brushTexture = new Texture2D("brush.png", 8, 8, nullptr);
        brushTexture->release();  // held by the RefPtr
        brush = Sprite::createWithTexture(brushTexture.get());
        brush->setPosition(100, 50);
        rt = RenderTexture::create(768, 1024);
    }
    void TearDown() override {
        // The provider set by a test may capture that test's locals by reference, so it must not
        // outlive the test.
        RenderTexture::setPixelProvider(nullptr);
        // The Director was given the address of a fixture member, which is destroyed soon after
        // TearDown.
        Director::instance().setRenderer(nullptr);
        EngineTest::TearDown();
    }
    // A pass drawing the brush, with or without a clear first.
    void brushPass(bool clearFirst) {
        // The clear is opaque black, so the replay test can tell it from the transparent clear
        // that starts a history without one.
        if (clearFirst)
            rt->beginWithClear(0, 0, 0, 1);
        else
            rt->begin();
        rt->visitNode(brush.get());
        rt->end();
    }

    RecordingRenderer renderer;
    RefPtr<Texture2D> brushTexture;
    RefPtr<Sprite> brush;
    RefPtr<RenderTexture> rt;
};

TEST_F(RenderTextureTest, ShowsATransparentTargetThroughItsSpriteCentredOnIt) {
    ASSERT_NE(rt.get(), nullptr);
    Texture2D* target = rt->getTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_EQ(target->contentSize(), Size(768, 1024));
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getParent(), rt.get());
    EXPECT_EQ(rt->getSprite()->getTexture(), target);

    rt->setPosition(384, 512);  // where the film sits on a screen-sized layer
    DrawList list;
    rt->visit(list, VisitState{});
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.commands()[0].texture, target);
    const Quad& q = list.quads()[0];
    // The sprite is centred on the node: 384 - 768 / 2 = 0 and 512 - 1024 / 2 = 0, so the quad
    // starts at the origin.
    EXPECT_EQ(Rect(q.bl.x, q.bl.y, q.tr.x - q.bl.x, q.tr.y - q.bl.y), Rect(0, 0, 768, 1024));
    // Upright: v runs down the picture as for every texture; the renderer turns targets.
    EXPECT_EQ(q.tl.v, 0);
    EXPECT_EQ(q.bl.v, 1);

    // A zero or negative side gives no render texture, whichever side it is.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-4, 4}}) {
        EXPECT_EQ(RenderTexture::create(w, h), nullptr);
    }
}

TEST_F(RenderTextureTest, HeadlessPassesAreKeptUntilAClear) {
    struct Step {
        bool clearFirst;
        size_t kept;
    };
    // A plain pass adds to the kept ones, while a clearing pass replaces them, since nothing drawn
    // before it can still be seen. That gives 1, 2, back to 1, then 2 and 1 again.
    constexpr Step kSteps[] = {{false, 1}, {false, 2}, {true, 1}, {false, 2}, {true, 1}};
    for (const Step& step : kSteps) {
        brushPass(step.clearFirst);
        EXPECT_EQ(rt->pendingPassCount(), step.kept);
    }
    rt->clear(0, 0, 0, 0);  // a clear alone wipes what was kept too
    // The one left is the clear itself, which has to be kept so that a replay starts from its
    // colour.
    EXPECT_EQ(rt->pendingPassCount(), 1u);
    rt->begin();
    rt->end();  // an empty pass keeps nothing
    EXPECT_EQ(rt->pendingPassCount(), 1u);
}

TEST_F(RenderTextureTest, KeptPassesHoldTheirTexturesUntilDropped) {
    // Taken as a baseline, so the test depends only on the references that kept passes add.
    const unsigned before = brushTexture->referenceCount();
    brushPass(false);
    brushPass(false);
    EXPECT_EQ(brushTexture->referenceCount(), before + 2);  // one per kept pass
    rt->clear(0, 0, 0, 1);
    // The clear is kept as a pass too, but it draws no quads and so holds no texture.
    EXPECT_EQ(brushTexture->referenceCount(), before);
}

TEST_F(RenderTextureTest, ReplayDrawsTheKeptPassesFromATransparentStart) {
    brushPass(false);
    brushPass(false);
    for (int round = 0; round < 2; ++round) {  // the same every time it is asked
        SCOPED_TRACE(round);
        RecordingRenderer offscreen;
        // Replaying does not use up the kept passes, which is why the second round must see the
        // same two.
        rt->replayPending(offscreen);
        ASSERT_EQ(offscreen.passes.size(), 2u);
        // Neither pass was begun with a clear, yet the replay clears before the first so that it
        // does not depend on what the target held. Clearing before the second would wipe the
        // first.
        EXPECT_TRUE(offscreen.passes[0].clear);
        EXPECT_EQ(offscreen.passes[0].clearColor, (Color4F{0, 0, 0, 0}));
        EXPECT_FALSE(offscreen.passes[1].clear);
        for (const RecordingRenderer::Pass& pass : offscreen.passes) {
            EXPECT_EQ(pass.target, rt->getTexture());
            EXPECT_EQ(pass.textures, std::vector<Texture2D*>{brushTexture.get()});
        }
    }

    // This drops the two earlier passes, so the replay over all render textures finds one pass and
    // uses its own clear colour.
    brushPass(true);
    RecordingRenderer offscreen;
    RenderTexture::replayAllPending(offscreen);
    ASSERT_EQ(offscreen.passes.size(), 1u);
    EXPECT_TRUE(offscreen.passes[0].clear);
    EXPECT_EQ(offscreen.passes[0].clearColor, (Color4F{0, 0, 0, 1}));
}

TEST_F(RenderTextureTest, APixelRendererDrawsEachPassAtOnceAndNothingIsKept) {
    brushPass(false);  // headless: kept
    // The headless pass was handed to the renderer as well as kept. Forgetting it here makes the
    // counts below start from zero.
    renderer.passes.clear();
    renderer.pixels = true;
    brushPass(false);
    // The kept pass goes first, so switching renderers loses nothing.
    ASSERT_EQ(renderer.passes.size(), 2u);
    // This is the kept pass being replayed from transparent; the new one then draws over it
    // without a clear.
    EXPECT_TRUE(renderer.passes[0].clear);
    EXPECT_FALSE(renderer.passes[1].clear);
    EXPECT_EQ(rt->pendingPassCount(), 0u);
    brushPass(true);
    EXPECT_EQ(renderer.passes.size(), 3u);
    EXPECT_EQ(rt->pendingPassCount(), 0u);
}

TEST_F(RenderTextureTest, TheColourMaskCoversTheFollowingQuadsOfItsPassOnly) {
    rt->begin();
    rt->visitNode(brush.get());
    // Set between two visits of the same brush, so the quads of one pass differ only in their
    // mask.
    rt->setColorMask(kAlphaOnly);
    rt->visitNode(brush.get());
    rt->end();
    EXPECT_EQ(rt->getColorMask(), ColorMask{});
    ASSERT_FALSE(renderer.passes.empty());
    EXPECT_EQ(renderer.passes.back().masks, (std::vector<ColorMask>{ColorMask{}, kAlphaOnly}));

    // Another pass without setColorMask shows that the mask did not carry over from the pass
    // before.
    brushPass(false);
    EXPECT_EQ(renderer.passes.back().masks, std::vector<ColorMask>{ColorMask{}});
}

TEST_F(RenderTextureTest, NodesArePlacedByTheirTransformToTheirParent) {
    // The brush sits on a layer that is itself moved and squeezed on screen: the target is in
    // the layer's space, so neither counts.
    Layer* layer = Layer::create();
    layer->setPosition(1000, 0);
    layer->setScale(0.5f);
    layer->addChild(brush.get());
    brush->setScale(2);
    // Called without begin and end, visitNode still hands the renderer a list holding the node.
    rt->visitNode(brush.get());
    const DrawList& list = renderer.lastList;
    ASSERT_EQ(list.quadCount(), 1u);
    const Quad& q = list.quads()[0];
    // The 8 x 8 brush at scale 2 is 16 wide and centred on (100, 50), so it starts at 100 - 8 = 92
    // and 50 - 8 = 42. Counting the layer would have halved it and moved it past x = 1000.
    EXPECT_EQ(Rect(q.bl.x, q.bl.y, q.tr.x - q.bl.x, q.tr.y - q.bl.y), Rect(92, 42, 16, 16));
}

TEST_F(RenderTextureTest, IsCurrentBetweenBeginAndEnd) {
    EXPECT_EQ(RenderTexture::current(), nullptr);
    rt->begin();
    EXPECT_TRUE(rt->isDrawing());
    EXPECT_EQ(RenderTexture::current(), rt.get());
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    EXPECT_EQ(RenderTexture::current(), nullptr);
}

// Adds a writable folder of its own, named after the process id so that test processes running
// side by side do not share saved files.
class RenderTextureSaveTest : public RenderTextureTest {
protected:
    void SetUp() override {
        RenderTextureTest::SetUp();
        // Must be read before the path is replaced, as TearDown restores it from here.
        previous = FileUtils::instance().writablePath();
        dir = std::filesystem::temp_directory_path() / ("pelvaro-rt-" + std::to_string(getpid()));
        FileUtils::instance().setWritablePath(dir.string());
    }
    void TearDown() override {
        FileUtils::instance().setWritablePath(previous);
        // With an error code, remove_all reports a failure instead of throwing, so the base
        // TearDown below still runs.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        RenderTextureTest::TearDown();
    }
    bool savedPicture(int& width, int& height) const {
        // Reads the file back from disk, so it is false when nothing was saved.
        return PngCodec::readSize((dir / "Image_Save.png").string(), width, height);
    }
    std::filesystem::path dir;
    std::string previous;
};

TEST_F(RenderTextureSaveTest, SavesWhatAPixelRendererReadsBack) {
    renderer.pixels = true;
    brushPass(true);
    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    int width = 0, height = 0;
    ASSERT_TRUE(savedPicture(width, height));
    EXPECT_EQ(width, 768);
    EXPECT_EQ(height, 1024);
}

TEST_F(RenderTextureSaveTest, HeadlessItSavesOnlyThroughThePixelProvider) {
    brushPass(true);
    int width = 0, height = 0;
    // With neither a pixel renderer nor a provider the save reports failure and leaves no file
    // behind.
    EXPECT_FALSE(rt->saveToFile("Image_Save.png"));
    EXPECT_FALSE(savedPicture(width, height));

    RenderTexture* asked = nullptr;
    RenderTexture::setPixelProvider([&](RenderTexture& target, Image& out) {
        asked = &target;
        RecordingRenderer offscreen;
        offscreen.pixels = true;
        // The kept passes are the only record of the picture while headless, so the provider
        // replays them into a renderer that has pixels and reads the target from that one.
        target.replayPending(offscreen);
        return offscreen.readTarget(*target.getTexture(), out);
    });
    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    EXPECT_EQ(asked, rt.get());
    ASSERT_TRUE(savedPicture(width, height));
    EXPECT_EQ(width, 768);
}

}  // namespace
