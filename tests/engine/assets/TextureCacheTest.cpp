/*
 * Runs the shared texture cache against real PNG files in a temporary asset folder and checks
 * which textures it hands out, keeps and drops. The fixture points the global file utilities at
 * that folder, remembers the images it wrote for pixel comparison, and installs a trace sink that
 * collects missing-file names and log lines. Tests then ask the cache for names relative to the
 * folder and compare sizes, reference counts and the sink's lists. The cache, asset directory,
 * sink and missing-file memory are process-wide, so each test starts and ends by resetting them.
 */
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/assets/PngHeader.h"
#include "engine/core/Director.h"
#include "engine/core/FileStamp.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;
using engine::Image;
using engine::Texture2D;
using engine::TextureCache;

namespace {

// The views are copied into owned strings, because the tests read them long after the callbacks
// have returned.
struct Sink : engine::TraceSink {
    std::vector<std::string> missing, logs;
    void onMissing(std::string_view file) override { missing.emplace_back(file); }
    void onLog(std::string_view text) override { logs.emplace_back(text); }
};

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs tests side by side.
        assets_ = fs::path(testing::TempDir()) / ("texture-assets-" + std::to_string(::getpid()));
        fs::create_directories(assets_);
        previous_ = engine::FileUtils::instance().assetDirectory();
        engine::FileUtils::instance().setAssetDirectory(assets_.string());
        writePng("ball.png", 6, 4);
        writePng("card.png", 2, 3);
        // This file exists but has no PNG header, so it fails on reading rather than on lookup.
        std::ofstream(assets_ / "notes.png") << "not a picture";
        // A missing file is reported once per name, so without this reset a name used by an
        // earlier test in the same process would stay silent here.
        engine::resetMissingFileReports();
        engine::setTraceSink(&sink_);
    }
    void TearDown() override {
        cache().removeAllTextures();
        // The sink is a member of the fixture and must be unregistered before the fixture is
        // destroyed.
        engine::setTraceSink(nullptr);
        engine::resetMissingFileReports();
        engine::FileUtils::instance().setAssetDirectory(previous_);
        fs::remove_all(assets_);
    }
    static TextureCache& cache() { return TextureCache::instance(); }
    void writePng(const char* name, int width, int height) {
        Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
        // Bytes count up and every fourth is an opaque alpha: pixel 0 is 0, 1, 2, 255 and pixel 1
        // is 4, 5, 6, 255. Values wrap after 255 in larger images. Neighbouring pixels differ, so
        // shifted or swapped data would show.
        for (size_t i = 0; i < image.rgba.size(); ++i)
            image.rgba[i] = uint8_t(i % 4 == 3 ? 255 : i);
        // A failed assertion leaves only this helper, not the calling test. The image is
        // remembered only after a successful write, so images_ matches what is on disk.
        ASSERT_TRUE(engine::PngCodec::write((assets_ / name).string(), image));
        images_[name] = image;
    }

    fs::path assets_;
    std::string previous_;
    std::map<std::string, Image> images_;
    Sink sink_;
};

TEST_F(TextureCacheTest, AnImageKeepsItsSizeAndDecodesOnlyWhenAsked) {
    Texture2D* texture = cache().addImage("ball.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 6);
    EXPECT_EQ(texture->pixelsHigh(), 4);
    EXPECT_EQ(texture->name(), "ball.png");
    // The size is known at this point although nothing has been decoded; the pixels() call below
    // triggers that.
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(cache().addImage("ball.png"), texture);
    EXPECT_EQ(cache().textureForKey("ball.png"), texture);
    // Three lookups have not raised the count, so callers get a borrowed pointer and must retain
    // it to keep it.
    EXPECT_EQ(texture->referenceCount(), 1u);  // the cache's own

    const Image* pixels = texture->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->rgba, images_["ball.png"].rgba);
}

TEST_F(TextureCacheTest, MissingOrUnreadableFilesAreReportedOnceAndGiveNull) {
    // Nine failing calls must give three reports, one per name. The empty name counts as a name of
    // its own.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(cache().addImage("gone.png"), nullptr);
        EXPECT_EQ(cache().addImage("notes.png"), nullptr);
        EXPECT_EQ(cache().addImage(""), nullptr);
    }
    EXPECT_EQ(sink_.missing, (std::vector<std::string>{"gone.png", "notes.png", ""}));
    // A failed load leaves no entry behind, not even a null one.
    EXPECT_EQ(cache().textureCount(), 0u);
}

TEST_F(TextureCacheTest, APictureBeyondTheCapsIsRefusedOnceWithALogLine) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::PngCodec::encode(images_["ball.png"], bytes));
    // The small picture's bytes now declare 16384 x 16384, which as 8-bit RGBA would need 16384 *
    // 16384 * 4 bytes, or 1 GiB. The test needs no such picture on disk.
    const std::vector<uint8_t> huge = enginetest::withHeaderSize(bytes, 16384, 16384);
    // The temporary stream closes at the end of the statement, so the whole file is written before
    // the cache reads it.
    std::ofstream(assets_ / "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge.data()), std::streamsize(huge.size()));
    EXPECT_EQ(cache().addImage("huge.png"), nullptr);
    EXPECT_EQ(cache().addImage("huge.png"), nullptr);
    EXPECT_EQ(sink_.missing, std::vector<std::string>{"huge.png"});
    ASSERT_EQ(sink_.logs.size(), 1u);
    EXPECT_NE(sink_.logs[0].find("huge.png"), std::string::npos) << sink_.logs[0];
    EXPECT_NE(sink_.logs[0].find("16384 x 16384"), std::string::npos) << sink_.logs[0];
}

// Sizes stay known across scene changes, but never past a change of the file: a picture
// redrawn, damaged, refused or gone is seen as on its first reading.
TEST_F(TextureCacheTest, AKnownSizeFollowsTheFileAndAFailureIsNotRemembered) {
    // The setting is static and would outlast this test, so the default is put back below after
    // the last read.
    engine::FileStamp::setSettleTime(std::chrono::nanoseconds(0));
    // Gives the size of a fresh load, or (-1, -1) for null. The size is copied out before the
    // cache is emptied, since the cache may hold the only reference to the texture. Clearing the
    // reports lets each failing call add its own entry to the sink.
    const auto sizeOf = [this](const char* file) {
        Texture2D* texture = cache().addImage(file);
        std::pair<int, int> size{-1, -1};
        if (texture) size = {texture->pixelsWide(), texture->pixelsHigh()};
        cache().removeAllTextures();  // as a scene change that no longer needs it
        engine::resetMissingFileReports();
        return size;
    };
    EXPECT_EQ(sizeOf("ball.png"), std::pair(6, 4));
    // The cache was emptied in between, so this is a new texture for an unchanged file.
    EXPECT_EQ(sizeOf("ball.png"), std::pair(6, 4));
    writePng("ball.png", 30, 20);
    EXPECT_EQ(sizeOf("ball.png"), std::pair(30, 20));

    std::ofstream(assets_ / "ball.png") << "not a picture";
    EXPECT_EQ(sizeOf("ball.png"), std::pair(-1, -1));
    EXPECT_EQ(sizeOf("ball.png"), std::pair(-1, -1));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::PngCodec::encode(images_["card.png"], bytes));
    const std::vector<uint8_t> huge = enginetest::withHeaderSize(bytes, 16384, 16384);
    std::ofstream(assets_ / "ball.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge.data()), std::streamsize(huge.size()));
    EXPECT_EQ(sizeOf("ball.png"), std::pair(-1, -1));
    // A good file under the same name loads again after three failed calls in a row.
    writePng("ball.png", 6, 4);
    EXPECT_EQ(sizeOf("ball.png"), std::pair(6, 4));
    fs::remove(assets_ / "ball.png");
    EXPECT_EQ(sizeOf("ball.png"), std::pair(-1, -1));
    engine::FileStamp::setSettleTime(engine::FileStamp::kDefaultSettleTime);

    // The four are two reads of the text file, one refused size and one removed file. Only the
    // refusal also writes a log line.
    EXPECT_EQ(sink_.missing, std::vector<std::string>(4, "ball.png"));  // the refusal too
    ASSERT_EQ(sink_.logs.size(), 1u);
    EXPECT_NE(sink_.logs[0].find("16384 x 16384"), std::string::npos) << sink_.logs[0];
}

TEST_F(TextureCacheTest, AFileDamagedAfterItsHeaderWasReadGivesNoPixels) {
    Texture2D* texture = cache().addImage("card.png");
    ASSERT_NE(texture, nullptr);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Cutting
    // at 40 keeps the size readable but breaks off inside the next chunk, so decoding must fail.
    fs::resize_file(assets_ / "card.png", 40);
    EXPECT_EQ(texture->pixels(), nullptr);
    // The second failure returns null again but adds no report.
    EXPECT_EQ(texture->pixels(), nullptr);
    EXPECT_EQ(sink_.missing, std::vector<std::string>{"card.png"});
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsThoseSomeoneRetains) {
    Texture2D* kept = cache().addImage("ball.png");
    Texture2D* dropped = cache().addImage("card.png");
    ASSERT_TRUE(kept && dropped);
    // The count is now 2, one for the cache and one for the test. A count of 1 marks a texture as
    // unused, which is the case for card.png.
    kept->retain();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey("ball.png"), kept);
    EXPECT_EQ(cache().textureForKey("card.png"), nullptr);
    EXPECT_EQ(kept->referenceCount(), 2u);

    // Unlike the call above, this drops retained entries too. The texture itself survives on the
    // test's reference, which must be released by hand.
    cache().removeAllTextures();
    EXPECT_EQ(cache().textureCount(), 0u);
    EXPECT_EQ(kept->referenceCount(), 1u);  // ours alone now
    kept->release();
}

TEST_F(TextureCacheTest, ASceneChangeDropsWhatNoSceneUsesAndKeepsTheNewScenesPreloads) {
    writePng("old.png", 1, 1);
    writePng("pre.png", 1, 1);
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::Scene* first = engine::Scene::create();
    first->addChild(engine::Sprite::create("ball.png"));
    first->addChild(engine::Sprite::create("card.png"));
    director.runWithScene(first);
    cache().addImage("old.png");  // preloaded by the first scene, never shown
    // This frame separates the two preloads: old.png was asked for before it, pre.png comes after
    // it.
    director.mainLoop(1.0 / 60);

    // Built inside a frame, as a tap handler builds it: shows one picture of the first
    // scene and preloads one it will switch to later.
    engine::Scene* second = engine::Scene::create();
    second->addChild(engine::Sprite::create("card.png"));
    cache().addImage("pre.png");
    director.replaceScene(second);
    // replaceScene only queues the change, so both scenes' textures are still cached until the
    // next frame.
    EXPECT_NE(cache().textureForKey("ball.png"), nullptr) << "the first scene still shows it";
    director.mainLoop(1.0 / 60);
    EXPECT_EQ(cache().textureForKey("ball.png"), nullptr) << "shown by the old scene only";
    EXPECT_EQ(cache().textureForKey("old.png"), nullptr) << "asked for before the change";
    EXPECT_NE(cache().textureForKey("card.png"), nullptr) << "the new scene shows it";
    EXPECT_NE(cache().textureForKey("pre.png"), nullptr) << "the new scene's preload";

    // With this frame, pre.png becomes an older request that no sprite uses, so the next change
    // drops it just as it dropped old.png.
    director.mainLoop(1.0 / 60);
    director.replaceScene(engine::Scene::create());
    director.mainLoop(1.0 / 60);
    EXPECT_EQ(cache().textureCount(), 0u) << "a preload nobody used goes at the next change";
    director.reset();
}

TEST_F(TextureCacheTest, GeneratedTexturesAreRetainedAndReplaced) {
    // A new texture starts with one reference owned by the creator. addTexture takes another, so
    // after the release below the cache is the only owner.
    auto* first = new Texture2D("label", 10, 2, nullptr);
    auto* second = new Texture2D("label", 12, 2, nullptr);
    second->retain();  // to watch its count after removal
    cache().addTexture("label:1", first);
    first->release();  // the cache keeps it alive
    EXPECT_EQ(cache().textureForKey("label:1"), first);
    EXPECT_EQ(first->referenceCount(), 1u);

    // The cache held the last reference to the first texture, so that pointer must not be used
    // from here on.
    cache().addTexture("label:1", second);
    EXPECT_EQ(cache().textureForKey("label:1"), second);
    // The three references are the creator's, the extra retain and the cache's.
    EXPECT_EQ(second->referenceCount(), 3u);
    cache().addTexture("label:1", second);  // the same again changes nothing
    EXPECT_EQ(second->referenceCount(), 3u);

    cache().removeTextureForKey("label:1");
    EXPECT_EQ(cache().textureForKey("label:1"), nullptr);
    EXPECT_EQ(second->referenceCount(), 2u);
    // These two releases balance the creation and the extra retain; the cache has already given up
    // its own reference.
    second->release();
    second->release();
}

TEST_F(TextureCacheTest, TheDumpLogsEveryTextureAndATotal) {
    // Asking for the pixels decodes this texture, while the next one stays undecoded. That
    // difference is what the dump has to show.
    cache().addImage("ball.png")->pixels();
    cache().addImage("card.png");
    sink_.logs.clear();
    cache().dumpCachedTextureInfo();
    ASSERT_EQ(sink_.logs.size(), 3u);
    EXPECT_NE(sink_.logs[0].find("ball.png"), std::string::npos);
    EXPECT_NE(sink_.logs[0].find("decoded"), std::string::npos);
    EXPECT_NE(sink_.logs[1].find("card.png"), std::string::npos);
    EXPECT_NE(sink_.logs[1].find("size only"), std::string::npos);
    EXPECT_NE(sink_.logs[2].find("2 cached"), std::string::npos);
}

}  // namespace
