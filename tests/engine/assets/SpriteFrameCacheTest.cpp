/*
 * Tests how atlas property lists turn into named sprite frames and who keeps them alive. The tests
 * write small plist files next to two blank pictures in a scratch folder, load them through the
 * shared frame cache, and read back frames, missing-file reports and log lines, the last two
 * gathered by a trace sink. Frames hold a reference to their texture and the cache holds one to
 * each frame, so counts are checked where frames are added, replaced or dropped. Cache, asset
 * directory and sink are shared by the process, and the fixture resets them after each test.
 */
#include "engine/assets/SpriteFrameCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// The metadata goes in after the frames dict and brings its own key, or is empty for a file that
// names no texture.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict>" + metadata + "</dict></plist>";
}

std::string metadata(const char* texture) {
    return std::string("<key>metadata</key><dict><key>format</key><integer>2</integer>") +
           "<key>textureFileName</key><string>" + texture + "</string></dict>";
}

// The same two frames in the two string layouts.
const std::string kFormat2 = plist(
    "<key>eye.png</key><dict><key>frame</key><string>{{2,4},{30,20}}</string>"
    "<key>offset</key><string>{-1.5,2}</string><key>rotated</key><true/>"
    "<key>sourceSize</key><string>{35,26}</string></dict>"
    "<key>ear.png</key><dict><key>frame</key><string>{{40, 0}, {8, 9}}</string>"
    "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
    "<key>sourceSize</key><string>{8,9}</string></dict>",
    metadata("atlas.png"));
// ear.png leaves out offset and source size here, though the format 2 text spells them out; equal
// frames then require defaults of no offset and the size of the rect. The metadata says format 2
// here too, so only the keys of each frame tell the layouts apart.
const std::string kFormat3 = plist(
    "<key>eye.png</key><dict><key>aliases</key><array><string>eye_alias.png</string></array>"
    "<key>spriteOffset</key><string>{-1.5,2}</string>"
    "<key>spriteSize</key><string>{30,20}</string>"
    "<key>spriteSourceSize</key><string>{35,26}</string>"
    "<key>textureRect</key><string>{{2,4},{30,20}}</string>"
    "<key>textureRotated</key><true/></dict>"
    "<key>ear.png</key><dict><key>textureRect</key><string>{{40,0},{8,9}}</string>"
    "<key>textureRotated</key><false/></dict>",
    metadata("atlas.png"));

struct Sink : engine::TraceSink {
    std::vector<std::string> missing, logs;
    void onMissing(std::string_view file) override { missing.emplace_back(file); }
    void onLog(std::string_view text) override { logs.emplace_back(text); }
};

class SpriteFrameCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs tests side by side.
        assets_ = fs::path(testing::TempDir()) / ("frame-assets-" + std::to_string(::getpid()));
        fs::create_directories(assets_);
        previous_ = engine::FileUtils::instance().assetDirectory();
        engine::FileUtils::instance().setAssetDirectory(assets_.string());
        const engine::Image atlas{64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)};
        ASSERT_TRUE(engine::PngCodec::write((assets_ / "atlas.png").string(), atlas));
        ASSERT_TRUE(engine::PngCodec::write((assets_ / "parts.png").string(), atlas));
        // Missing files are reported once until this reset, so without it a report from an earlier
        // test could swallow one expected here.
        engine::resetMissingFileReports();
        engine::setTraceSink(&sink_);
    }
    void TearDown() override {
        // Frames go before textures, since each frame holds a reference to its texture; the sink
        // is a member of the fixture and must be unhooked before it is destroyed.
        cache().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::setTraceSink(nullptr);
        engine::resetMissingFileReports();
        engine::FileUtils::instance().setAssetDirectory(previous_);
        fs::remove_all(assets_);
    }
    static SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
    void write(const char* name, const std::string& text) { std::ofstream(assets_ / name) << text; }

    fs::path assets_;
    std::string previous_;
    Sink sink_;
};

TEST_F(SpriteFrameCacheTest, BothAtlasLayoutsGiveTheSameFrames) {
    for (const std::string* text : {&kFormat2, &kFormat3}) {
        // Cached frames win over newly read ones, so without clearing, the second round would
        // check the first layout's frames again.
        cache().removeSpriteFrames();
        write("atlas.plist", *text);
        ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));

        SpriteFrame* eye = cache().spriteFrameByName("eye.png");
        ASSERT_NE(eye, nullptr);
        EXPECT_EQ(eye->texture(), engine::TextureCache::instance().textureForKey("atlas.png"));
        // Width and height are kept as written even though the frame is rotated; nothing is
        // swapped on reading.
        EXPECT_EQ(eye->rect(), Rect(2, 4, 30, 20));
        EXPECT_TRUE(eye->isRotated());
        EXPECT_EQ(eye->offset(), Vec2(-1.5f, 2));
        EXPECT_EQ(eye->originalSize(), Size(35, 26));

        SpriteFrame* ear = cache().spriteFrameByName("ear.png");
        ASSERT_NE(ear, nullptr);
        EXPECT_EQ(ear->rect(), Rect(40, 0, 8, 9));
        EXPECT_FALSE(ear->isRotated());
        EXPECT_EQ(ear->offset(), Vec2());
        EXPECT_EQ(ear->originalSize(), Size(8, 9));
    }
    EXPECT_NE(cache().spriteFrameByName("eye_alias.png"), nullptr);  // format 3 aliases
    EXPECT_EQ(cache().spriteFrameByName("nose.png"), nullptr);
    EXPECT_TRUE(sink_.missing.empty());
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheTextureIsNamedAfterThePlist) {
    write("parts.plist", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}"
                               "</string></dict>",
                               ""));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("parts.plist"));
    // parts.plist gives parts.png: only the ending changes, and SetUp() wrote that picture so that
    // it can load.
    EXPECT_EQ(cache().spriteFrameByName("a")->texture()->name(), "parts.png");
}

TEST_F(SpriteFrameCacheTest, AtlasesThatCannotLoadAreReportedOnce) {
    write("broken.plist", "<plist><dict><key>frames</key>");
    write("noframes.plist", "<plist><dict><key>other</key><true/></dict></plist>");
    write("lost.plist", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}"
                              "</string></dict>",
                              metadata("lost.png")));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(cache().addSpriteFramesWithFile("absent.plist"));
        EXPECT_FALSE(cache().addSpriteFramesWithFile("broken.plist"));
        EXPECT_FALSE(cache().addSpriteFramesWithFile("noframes.plist"));
        EXPECT_FALSE(cache().addSpriteFramesWithFile("lost.plist"));
    }
    // Three plists are reported under their own name, as absent, cut short or without a frames
    // dict. lost.plist itself reads well, so the name given is that of the picture it asks for.
    EXPECT_EQ(sink_.missing, (std::vector<std::string>{"absent.plist", "broken.plist",
                                                       "noframes.plist", "lost.png"}));
    EXPECT_EQ(cache().frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, EntriesThatAreNoFramesAreSkippedWithOneLogLine) {
    write("atlas.plist",
          plist("<key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
                "<key>plain</key><string>not a frame</string>"
                "<key>shapeless</key><dict><key>rotated</key><true/></dict>",
                metadata("atlas.png")));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
    EXPECT_EQ(cache().frameCount(), 1u);
    EXPECT_NE(cache().spriteFrameByName("good"), nullptr);
    // Two entries are skipped, plain for being a string and shapeless for having no rect, yet they
    // share one line.
    EXPECT_EQ(sink_.logs.size(), 1u);
}

// A number that is not one (or not a sane one) is a damaged file: nothing of it is added.
TEST_F(SpriteFrameCacheTest, AnAtlasWithABadNumberIsRefusedNamingTheFrameAndKey) {
    struct Case {
        const char* entry;
        const char* named;  // what the log line must name
    };
    // The values fail in different ways: letters, too few numbers, nan, infinity, and finite
    // numbers far beyond any picture such as 1e30. The last three cases use a layout with a
    // separate key for each number, where width is enough to have the entry read as a frame.
    const Case cases[] = {
        {"<key>frame</key><string>{{a,b},{c,d}}</string>", "\"bad\": frame="},
        {"<key>frame</key><string>{{0,0},{4}}</string>", "frame="},
        {"<key>frame</key><string>{{nan,0},{4,4}}</string>", "frame="},
        {"<key>textureRect</key><string>{{0,0},{inf,4}}</string>", "textureRect="},
        {"<key>frame</key><string>{{0,0},{1e30,4}}</string>", "frame="},
        {"<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{1}</string>",
         "offset="},
        {"<key>width</key><string>nan</string>", "width="},
        {"<key>width</key><real>4</real><key>x</key><real>1e300</real>", "x="},
        {"<key>width</key><real>4</real><key>y</key><string>twelve</string>", "y="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        sink_.logs.clear();
        sink_.missing.clear();
        // Starts the once-only reporting anew; without it only the first case would produce a
        // report for damaged.plist.
        engine::resetMissingFileReports();
        write("damaged.plist",
              plist(std::string("<key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}"
                                "</string></dict><key>bad</key><dict>") +
                        c.entry + "</dict>",
                    metadata("atlas.png")));
        EXPECT_FALSE(cache().addSpriteFramesWithFile("damaged.plist"));
        EXPECT_FALSE(cache().addSpriteFramesWithFile("damaged.plist"));
        // good is sound and stands before bad, so a zero count shows that a damaged entry takes
        // its sound neighbours with it.
        EXPECT_EQ(cache().frameCount(), 0u);
        EXPECT_EQ(sink_.missing, std::vector<std::string>{"damaged.plist"});
        ASSERT_EQ(sink_.logs.size(), 1u);  // once, however often it is asked for
        EXPECT_NE(sink_.logs[0].find("damaged.plist"), std::string::npos) << sink_.logs[0];
        EXPECT_NE(sink_.logs[0].find(c.named), std::string::npos) << sink_.logs[0];
    }
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoAndAnAtlasCanBeReadAgain) {
    write("atlas.plist", kFormat3);
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
    ASSERT_EQ(cache().frameCount(), 3u);
    SpriteFrame* eye = cache().spriteFrameByName("eye.png");
    eye->retain();  // a sprite shows it

    cache().removeUnusedSpriteFrames();
    // eye.png now has two references, the cache's and the one taken above; ear.png had the cache's
    // alone and goes. The alias goes as well, so the use of eye.png does not keep it.
    EXPECT_EQ(cache().frameCount(), 1u);
    EXPECT_EQ(cache().spriteFrameByName("eye.png"), eye);

    // Reading the atlas again must not replace a frame in use, or a sprite holding the old one and
    // a later lookup would disagree.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));  // restores the others
    EXPECT_EQ(cache().frameCount(), 3u);
    EXPECT_EQ(cache().spriteFrameByName("eye.png"), eye);  // the cached one stays

    cache().removeSpriteFrames();
    EXPECT_EQ(cache().frameCount(), 0u);
    EXPECT_EQ(eye->referenceCount(), 1u);
    EXPECT_NE(eye->texture(), nullptr);  // the frame keeps its texture alive
    eye->release();
}

TEST_F(SpriteFrameCacheTest, AddedFramesAreRetainedAndReplaced) {
    engine::Texture2D* texture = engine::TextureCache::instance().addImage("atlas.png");
    // Each new frame starts with one reference, owned by this test until the release() calls
    // below.
    auto* first = new SpriteFrame(texture, Rect(0, 0, 4, 4));
    auto* second = new SpriteFrame(texture, Rect(4, 0, 4, 4));
    EXPECT_EQ(first->originalSize(), Size(4, 4));
    EXPECT_EQ(texture->referenceCount(), 3u);  // cache and both frames
    cache().addSpriteFrame(first, "tile");
    cache().addSpriteFrame(second, "tile");
    EXPECT_EQ(cache().spriteFrameByName("tile"), second);
    // Adding first under tile brought its count to 2; putting second in its place took the cache's
    // reference back, which leaves 1.
    EXPECT_EQ(first->referenceCount(), 1u);
    first->release();
    second->release();
    // With the test's references gone, first ended at its release() and second ends here; both let
    // go of the texture, whose count falls from 3 to 1.
    cache().removeSpriteFrameByName("tile");
    EXPECT_EQ(cache().frameCount(), 0u);
    EXPECT_EQ(texture->referenceCount(), 1u);
}

}  // namespace
