/*
 * Plays the same two scenes with and without decoding workers and compares the logs of scenes,
 * missing files and uploaded pixels, frame by frame. Further tests take pixels straight from the
 * pool's tickets, follow an animation as it asks for its next picture, and count workers under a
 * narrowed set of cores. Pool, director and texture cache are shared by the process, so the tests
 * that draw hook up a local renderer, start the pool, play some frames, then stop the pool and
 * unhook the renderer before it goes out of scope.
 */
#include "engine/assets/DecodeAhead.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/assets/DecodeTicket.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TestAssets.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace {

using engine::DecodeAhead;
using engine::Director;
using engine::Image;

uint64_t gFirstFrame = 0;  // frames counted from the start of a run

// Counts from gFirstFrame, so two runs that begin at different frame counts still write equal log
// lines; without the subtraction the comparison of whole logs could fail on the numbers alone.
std::string frameNow() {
    return std::to_string(Director::instance().frameCount() - gFirstFrame);
}

// Uploads as the GL renderer does: the pixels of each texture on its first draw, then drops
// them; notes what it got, so two runs can be compared picture by picture.
class UploadingRenderer : public engine::NullRenderer {
public:
    explicit UploadingRenderer(std::vector<std::string>& log) : log_(log) {}
    void drawFrame(const engine::DrawList& list, engine::Color4F) override {
        for (const engine::DrawCommand& command : list.commands()) {
            engine::Texture2D* texture = command.texture;
            // The id goes into the set before the pixels are looked at, so a texture without
            // pixels is logged as nothing once and not again on later frames.
            if (!texture || !uploaded_.insert(texture->id()).second) continue;
            const Image* image = texture->pixels();
            // An order-sensitive checksum: bytes 1, 2 give 1 * 31 + 2 = 33 while 2, 1 give 63, so
            // swapped pixels or channels show. It wraps at 32 bits, which is well defined for
            // unsigned numbers.
            uint32_t sum = 0;
            if (image)
                for (uint8_t byte : image->rgba) sum = sum * 31 + byte;
            log_.push_back(frameNow() + " drew " + texture->name() +
                           (image ? " " + std::to_string(sum) : " nothing"));
            texture->releasePixels();
        }
    }

private:
    std::vector<std::string>& log_;
    std::set<uint64_t> uploaded_;
};

struct EventNotes : engine::TraceSink {
    explicit EventNotes(std::vector<std::string>& log) : log_(log) {}
    void onScene(std::string_view name) override { note("scene", name); }
    void onMissing(std::string_view file) override { note("missing", file); }
    void note(const char* what, std::string_view name) {
        log_.push_back(frameNow() + " " + what + " " + std::string(name));
    }
    std::vector<std::string>& log_;
};

engine::Scene* sceneShowing(std::initializer_list<const char*> files) {
    engine::Scene* scene = engine::Scene::create();
    for (const char* file : files)
        if (engine::Sprite* sprite = engine::Sprite::create(file)) scene->addChild(sprite);
    return scene;
}

class DecodeAheadTest : public testing::Test {
protected:
    void SetUp() override {
        assets_.png("ball.png", 40, 30, {200, 10, 10, 255});
        assets_.png("card.png", 16, 64, {10, 200, 10, 128});
        assets_.png("wide.png", 300, 20, {10, 10, 200, 255});
        for (const char* broken : {"torn.png", "torn2.png"}) {
            // A sound header over a body cut short: only decoding finds it out.
            assets_.png(broken, 50, 50, {1, 2, 3, 255});
            // 60 bytes keep the 8-byte signature and the 25-byte header chunk (33 in all) and cut
            // into what follows, so the size can still be read.
            std::filesystem::resize_file(
                std::filesystem::path(engine::FileUtils::instance().assetDirectory()) / broken, 60);
        }
    }
    void TearDown() override {
        DecodeAhead::instance().stop();
        Director::instance().reset();
    }

    // Two scenes, the second built in a frame as a tap handler builds it; returns the
    // events and uploads in order, each with its frame.
    std::vector<std::string> playWith(unsigned workers, bool* decodedAhead) {
        engine::TextureCache::instance().removeAllTextures();
        engine::resetMissingFileReports();
        Director& director = Director::instance();
        director.reset();
        gFirstFrame = director.frameCount();
        std::vector<std::string> log;
        UploadingRenderer renderer(log);
        EventNotes notes(log);
        engine::setTraceSink(&notes);
        director.setRenderer(&renderer);
        DecodeAhead::instance().start(workers);

        director.runWithScene(sceneShowing({"ball.png", "torn.png", "card.png"}));
        for (int i = 0; i < 2; ++i) director.mainLoop(1.0 / 60);
        // The flag looks at wide.png because only the second scene uses it, and before the next
        // mainLoop, since the renderer drops the pixels once they are drawn. With no workers the
        // texture has no ticket and the flag is false.
        director.replaceScene(sceneShowing({"card.png", "wide.png", "torn2.png", "ball.png"}));
        *decodedAhead =
            engine::TextureCache::instance().textureForKey("wide.png")->decodedAhead() != nullptr;
        for (int i = 0; i < 3; ++i) director.mainLoop(1.0 / 60);

        DecodeAhead::instance().stop();
        director.reset();
        director.setRenderer(nullptr);
        engine::setTraceSink(nullptr);
        engine::TextureCache::instance().removeAllTextures();
        return log;
    }

    enginetest::TempAssets assets_;
};

TEST_F(DecodeAheadTest, ScenesDrawnWithWorkersGiveTheSameEventsPixelsAndFrames) {
    // Each flag starts at the opposite of what is expected, so a run that did not set it would
    // fail the test.
    bool aheadWithout = true, aheadWith = false;
    const std::vector<std::string> without = playWith(0, &aheadWithout);
    const std::vector<std::string> with = playWith(3, &aheadWith);
    EXPECT_FALSE(aheadWithout);
    EXPECT_TRUE(aheadWith) << "the workers had the new scene's pictures";
    EXPECT_EQ(with, without);
    // The damaged files are reported on their first draw, as ever.
    EXPECT_NE(std::find(without.begin(), without.end(), "1 missing torn.png"), without.end());
    // Two loops ran before the scene was replaced, so the second scene's first draw is frame 3,
    // just as the first scene's is frame 1.
    EXPECT_NE(std::find(without.begin(), without.end(), "3 missing torn2.png"), without.end());
}

TEST_F(DecodeAheadTest, ATicketGivesTheDecodedPixelsOnceAndLeavesNothingHeld) {
    DecodeAhead& pool = DecodeAhead::instance();
    EXPECT_EQ(pool.queue("ball.png", 1), nullptr) << "no workers, no ticket";
    // ball.png alone decodes to 40 * 30 * 4 = 4800 bytes, so each picture here is over the budget,
    // and the takes of the sound ones below must still succeed.
    pool.start(2, 1);  // a budget of one byte: one picture at a time
    const std::string dir = engine::FileUtils::instance().assetDirectory() + "/";
    std::vector<std::shared_ptr<engine::DecodeTicket>> tickets;
    for (const char* file : {"ball.png", "card.png", "wide.png", "torn.png", "ball.png"})
        tickets.push_back(pool.queue(dir + file, 4));
    // The returned pointer dies at once, leaving a request whose pixels nobody will collect;
    // heldBytes() at the end must not count them.
    pool.queue(dir + "wide.png", 4);  // nobody keeps this one

    for (size_t i = 0; i < 3; ++i) {
        Image expected, got;
        ASSERT_TRUE(engine::PngCodec::decode(dir + std::string(i == 0   ? "ball.png"
                                                               : i == 1 ? "card.png"
                                                                        : "wide.png"),
                                             expected));
        ASSERT_TRUE(tickets[i]->take(got));
        EXPECT_EQ(got.rgba, expected.rgba);
        EXPECT_EQ(got.width, expected.width);
        Image again;
        EXPECT_FALSE(tickets[i]->take(again)) << "pixels are given once";
    }
    Image none;
    EXPECT_FALSE(tickets[3]->take(none));
    EXPECT_TRUE(none.rgba.empty()) << "a damaged file leaves the image alone";
    // Drops the second ball.png ticket, whose pixels were not taken; the pool is stopped next so
    // that no worker is still busy when heldBytes() is read.
    tickets.clear();  // the last one dropped untaken
    pool.stop();
    EXPECT_EQ(pool.heldBytes(), 0u);
}

// Told which picture comes next, it has the workers decode it again, as the window does for
// pictures its GPU let go of.
class ExpectingRenderer : public engine::NullRenderer {
public:
    void expectSoon(engine::Texture2D& texture) override {
        expected.push_back(texture.name());
        engine::TextureCache::instance().decodeAheadAgain(texture);
    }
    std::vector<std::string> expected;
};

TEST_F(DecodeAheadTest, BigAnimationFramesAreDecodedAsTheAnimationReachesThemOneAhead) {
    for (const char* file : {"wave1.png", "wave2.png", "wave3.png", "wave4.png"})
        assets_.png(file, 512, 512, {0, 0, 200, 255});  // a megabyte of pixels each
    // 8 * 8 * 4 = 256 bytes a fin against 512 * 512 * 4 = 1048576 a wave; the size is what makes
    // the two animations differ in how many frames are queued at once.
    for (const char* file : {"fin1.png", "fin2.png", "fin3.png"})
        assets_.png(file, 8, 8, {200, 0, 0, 255});
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.removeAllTextures();
    Director& director = Director::instance();
    director.reset();
    ExpectingRenderer renderer;
    director.setRenderer(&renderer);
    DecodeAhead::instance().start(2);

    engine::Animation* waves = engine::Animation::create(0.1f);
    for (const char* file : {"wave1.png", "wave2.png", "wave3.png", "wave4.png"})
        ASSERT_TRUE(waves->addSpriteFrameWithFileName(file));
    engine::Animation* fins = engine::Animation::create(0.1f);
    for (const char* file : {"fin1.png", "fin2.png", "fin3.png"})
        ASSERT_TRUE(fins->addSpriteFrameWithFileName(file));
    const auto ahead = [&cache](const char* file) {
        return cache.textureForKey(file)->decodedAhead() != nullptr;
    };
    EXPECT_TRUE(ahead("wave1.png") && ahead("wave2.png"));
    EXPECT_FALSE(ahead("wave3.png") || ahead("wave4.png")) << "not all of them at once";
    EXPECT_TRUE(ahead("fin1.png") && ahead("fin2.png") && ahead("fin3.png"));

    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* water = engine::Sprite::create("wave1.png");
    scene->addChild(water);
    water->runAction(engine::RepeatForever::create(engine::Animate::create(waves)));
    director.runWithScene(scene);
    // 8 / 60 is about 0.13 s: past the 0.1 s of the first frame and short of the 0.2 s at which
    // the third would show.
    for (int i = 0; i < 8; ++i) director.mainLoop(1.0 / 60);  // the second frame shows
    // One request per frame shown: wave2.png while wave1.png shows, then wave3.png once wave2.png
    // does.
    EXPECT_EQ(renderer.expected, (std::vector<std::string>{"wave2.png", "wave3.png"}));
    EXPECT_TRUE(ahead("wave3.png")) << "the next frame is on its way";
    EXPECT_FALSE(ahead("wave4.png"));

    // Pixels there or on their way: no second ticket.
    engine::Texture2D* second = cache.textureForKey("wave2.png");
    const engine::DecodeTicket* ticket = second->decodedAhead();
    cache.decodeAheadAgain(*second);
    EXPECT_EQ(second->decodedAhead(), ticket);
    DecodeAhead::instance().stop();
    // wave4.png has had no ticket so far, so a null afterwards means that none was made.
    cache.decodeAheadAgain(*cache.textureForKey("wave4.png"));
    EXPECT_FALSE(ahead("wave4.png")) << "no workers, nothing queued";

    director.reset();
    director.setRenderer(nullptr);
    cache.removeAllTextures();
}

// Narrows the affinity mask to one, two and three cores in turn and puts the first mask back at
// the end. The cases expect one worker fewer than the cores, but at least one: 1 gives 1, 2 gives
// 1, 3 gives 2.
TEST(DecodeAheadWorkersTest, CountTheCoresThisProcessMayUseNotTheMachines) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cpus;
    // Takes core numbers from the mask itself, because a container may allow, say, only cores 4 to
    // 6, and sched_setaffinity() fails for a mask with no allowed core.
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 3; ++cpu)
        if (CPU_ISSET(cpu, &all)) cpus.push_back(cpu);
    const struct {
        size_t cores;
        unsigned workers;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const auto& c : cases) {
        if (c.cores > cpus.size()) continue;
        SCOPED_TRACE(c.cores);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < c.cores; ++i) CPU_SET(cpus[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(DecodeAhead::suitableWorkers(), c.workers) << "one core stays with the game";
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
