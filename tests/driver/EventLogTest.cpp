/*
 * Checks the lines the event log writes: their exact text for trace events and settings, and their
 * fields once parsed back as JSON for scene dumps and frame statistics. Each test gives the log a
 * stream in memory, makes it write, then takes the text from that stream. Expected times and frame
 * numbers come from the shared Director, so a test must not step its clock between writing a line
 * and building the text to compare. The Director, the settings and the autorelease pool are shared
 * by the whole program, which is why tests reset or drain the ones they use.
 */
#include "driver/EventLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "driver/FrameStats.h"
#include "driver/FrameStatsHeap.h"
#include "driver/JsonValue.h"
#include "driver/LogCheck.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/storage/Settings.h"

namespace {

using driver::EventLog;
using driver::JsonValue;

// The log's lines as written, read back through a memory stream.
class LogCapture {
public:
    // Members are set up in the order they are declared, which matters here: the stream writes
    // through the addresses of buffer_ and size_, so these get their initial values first, and log
    // needs file_ already open.
    LogCapture() : file_(open_memstream(&buffer_, &size_)), log(file_) {}
    // Closing comes first, since the stream may still write to the buffer while it closes; the
    // buffer is then the caller's to free.
    ~LogCapture() {
        std::fclose(file_);
        std::free(buffer_);
    }
    // A memory stream brings buffer_ and size_ up to date only when flushed or closed, so reading
    // without the flush could miss text. Returns all that was written since construction, not just
    // the latest line.
    std::string text() {
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* file_;

public:
    EventLog log;
};

// Builds the start that an event line should have at the Director's present time and frame. Time
// has three decimals, so 1/60 of a second reads 0.017. Call it before the clock moves on from the
// event being checked.
std::string prefix() {
    const engine::Director& director = engine::Director::instance();
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", director.totalTime());
    return std::string("{\"t\":") + t + ",\"frame\":" + std::to_string(director.frameCount()) +
           ",\"ev\":";
}

// One call on the log and the line it should give. The text in rest begins with the event's quoted
// name and includes the closing brace, but not the newline.
struct TraceCase {
    std::function<void(EventLog&)> emit;
    const char* rest;  // the line after "ev":
};

TEST(EventLogTest, EveryTraceEventHasItsFieldsInOrder) {
    engine::Director::instance().reset();
    // Steps the clock once before any event is written; it then stands still for all the cases, so
    // prefix() fits each of them.
    engine::Director::instance().mainLoop(1.0 / 60);
    const TraceCase cases[] = {
        {[](EventLog& l) { l.onScene("SplashActivity"); }, R"("scene","name":"SplashActivity"})"},
        {[](EventLog& l) { l.onEffect("tap \"1\".ogg", 7, true); },
         R"("effect","file":"tap \"1\".ogg","id":7,"loop":true})"},
        {[](EventLog& l) { l.onEffectStop(7); }, R"("effect_stop","id":7})"},
        {[](EventLog& l) { l.onEffectsStopAll(); }, R"("effects_stop_all"})"},
        {[](EventLog& l) { l.onMusic("main_Back ground score.ogg", true); },
         R"("music","file":"main_Back ground score.ogg","loop":true})"},
        {[](EventLog& l) { l.onMusicPause(); }, R"("music_pause"})"},
        {[](EventLog& l) { l.onMusicResume(); }, R"("music_resume"})"},
        {[](EventLog& l) { l.onMusicStop(); }, R"("music_stop"})"},
        {[](EventLog& l) { l.onVolume(10.0f, 0.3f); }, R"("volume","music":10,"effects":0.3})"},
        {[](EventLog& l) {
             // The last argument is JSON text already and goes into the line as it stands: ["a"]
             // stays an array and is not quoted again.
             l.onPlatform("com/quorbit/pelvaro/Pelvaro", "hideMore", "()V", R"(["a"])");
         },
         R"("platform","class":"com/quorbit/pelvaro/Pelvaro","method":"hideMore","signature":"()V","args":["a"]})"},
        {[](EventLog& l) { l.onPlatform("C", "m", "()V", ""); },
         R"("platform","class":"C","method":"m","signature":"()V","args":[]})"},
        {[](EventLog& l) { l.onStore("Scale_Ratio", "1.0"); },
         R"("store","key":"Scale_Ratio","value":1.0})"},
        {[](EventLog& l) { l.onMissing("none.png"); }, R"("missing","file":"none.png"})"},
        {[](EventLog& l) { l.onLog("a\tb\nc"); }, R"("log","text":"a\tb\nc"})"},
    };
    for (const TraceCase& c : cases) {
        // A fresh capture for each case, so that the text read back is that one line and nothing
        // before it.
        LogCapture capture;
        c.emit(capture.log);
        const std::string line = capture.text();
        EXPECT_EQ(line, prefix() + c.rest + "\n");
        // Matching the text does not prove that it is JSON, so the line is also parsed, without
        // its newline.
        EXPECT_TRUE(JsonValue::parse(line.substr(0, line.size() - 1))) << line;
        EXPECT_FALSE(capture.log.hasFailed());
    }
}

TEST(EventLogTest, TimeAndFrameFollowTheVirtualClock) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    LogCapture capture;
    // Both starting values are read after the reset, so the test does not depend on what the reset
    // sets them to.
    const uint64_t start = director.frameCount();
    const double startTime = director.totalTime();
    for (int i = 0; i < 90; ++i) director.mainLoop(1.0 / 60);
    capture.log.onMusicStop();
    const auto event = JsonValue::parse(capture.text());
    ASSERT_TRUE(event);
    EXPECT_EQ(event->find("frame")->asNumber(), double(start + 90));
    // 90 steps of 1/60 second make 1.5 seconds. The tolerance is half of the last printed decimal,
    // the most that rounding to 0.001 can add.
    EXPECT_NEAR(event->find("t")->asNumber(), startTime + 1.5, 0.0005);
}

class DumpLayer : public engine::Layer {
public:
    // Hands the new layer's first reference to the autorelease pool, so a caller that wants to
    // keep it must add it to a parent before the pool is drained.
    static DumpLayer* create() {
        auto* layer = new DumpLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // The name the dump is expected to show as this layer's class.
    const char* className() const override { return "HelloWorld_Main"; }
};

// Builds a scene with one layer holding two nodes, the first of which has a child, and checks the
// order of nodes, the order of fields and the screen position of the child's centre.
TEST(EventLogTest, DumpShowsTheTreeInDrawingOrderWithScreenCentres) {
    engine::Director::instance().reset();
    engine::Scene* scene = engine::Scene::create();
    DumpLayer* layer = DumpLayer::create();
    scene->addChild(layer);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    parent->setTag(5);
    layer->addChild(parent, 3);
    engine::Node* child = engine::Node::create();
    child->setPosition(10, 20);
    child->setContentSize({30, 40});
    // A hidden node still appears in the dump, with its visible field false.
    child->setVisible(false);
    child->setOpacity(128);
    child->setRotation(0);
    parent->addChild(child);
    engine::Node* front = engine::Node::create();
    front->setTag(9);
    layer->addChild(front, 1);  // added later, drawn first (lower z)

    LogCapture capture;
    capture.log.writeDump(scene);
    const std::string text = capture.text();
    const auto event = JsonValue::parse(text);
    ASSERT_TRUE(event) << text;
    const JsonValue& tree = *event->find("tree");
    EXPECT_EQ(tree.find("type")->asString(), "Scene");
    EXPECT_EQ(tree.find("class"), nullptr);  // only screen layers carry a class
    const JsonValue& dumpedLayer = tree.find("children")->items().at(0);
    EXPECT_EQ(dumpedLayer.find("class")->asString(), "HelloWorld_Main");
    const auto& layerChildren = dumpedLayer.find("children")->items();
    // Stops the test here if a node is missing, since the lines below index both.
    ASSERT_EQ(layerChildren.size(), 2u);
    EXPECT_EQ(layerChildren[0].find("tag")->asNumber(), 9);
    EXPECT_EQ(layerChildren[1].find("tag")->asNumber(), 5);
    EXPECT_EQ(layerChildren[1].find("z")->asNumber(), 3);

    const JsonValue& c = layerChildren[1].find("children")->items().at(0);
    const char* order[] = {"type", "tag", "z",  "x",   "y",       "wx",      "wy",      "w",
                           "h",    "sx",  "sy", "rot", "visible", "opacity", "actions", "children"};
    // The count is checked first because the loop indexes by it. Together they pin the whole field
    // list: one field added, dropped or moved fails the test.
    ASSERT_EQ(c.members().size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(c.members()[i].first, order[i]);
    // Centre (25, 40) in the parent, through its scale 2 and offset 100.
    EXPECT_EQ(c.find("wx")->asNumber(), 150);
    // Position plus half the size is the centre: 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40. The parent
    // then gives 25 * 2 + 100 = 150 and 40 * 2 + 0 = 80.
    EXPECT_EQ(c.find("wy")->asNumber(), 80);
    // Position and size stay in the node's own terms, untouched by the parent's scale of 2; only
    // wx and wy are screen values.
    EXPECT_EQ(c.find("x")->asNumber(), 10);
    EXPECT_EQ(c.find("w")->asNumber(), 30);
    EXPECT_EQ(c.find("h")->asNumber(), 40);
    EXPECT_FALSE(c.find("visible")->asBool());
    EXPECT_EQ(c.find("opacity")->asNumber(), 128);
    EXPECT_EQ(layerChildren[1].find("sx")->asNumber(), 2);
    engine::AutoreleasePool::instance().drain();  // the scene never ran: the pool holds it
}

// A node that shows words, as a label does, without needing a font.
class Words : public engine::Node {
public:
    static Words* create() {
        auto* node = new Words();
        node->autorelease();
        return node;
    }
    // Having text is what makes the dump give this node a colour when colours are asked for.
    std::string text() const override { return "0:60"; }
};

TEST(EventLogTest, DumpGivesTheLettersColourOnlyWhenAsked) {
    engine::Director::instance().reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* tinted = engine::Node::create();
    tinted->setColor({255, 128, 0});
    tinted->setCascadeColorEnabled(true);  // passes its colour down to the words
    scene->addChild(tinted);
    Words* words = Words::create();
    words->setColor({255, 255, 128});
    tinted->addChild(words);
    scene->addChild(Words::create());  // white, under a scene that does not tint

    // The same scene is dumped with colours off and then on, so the setting alone accounts for the
    // difference.
    for (bool asked : {false, true}) {
        LogCapture capture;
        capture.log.setDumpColors(asked);
        capture.log.writeDump(scene);
        std::vector<JsonValue> events;
        std::string error;
        ASSERT_TRUE(driver::LogCheck::read(capture.text(), events, error)) << error;
        const auto& children = events.at(0).find("tree")->find("children")->items();
        const JsonValue& inTint = children.at(0).find("children")->items().at(0);
        const JsonValue& plain = children.at(1);
        if (!asked) {
            EXPECT_EQ(inTint.find("color"), nullptr);
            continue;
        }
        ASSERT_NE(inTint.find("color"), nullptr);
        // The words' own colour times the tint passed down, channel by channel over 255: red 255 *
        // 255 / 255 = 255, green 255 * 128 / 255 = 128, blue 128 * 0 / 255 = 0, which is ff, 80,
        // 00.
        EXPECT_EQ(inTint.find("color")->asString(), "#ff8000");
        EXPECT_EQ(plain.find("color")->asString(), "#ffffff");
        EXPECT_EQ(children.at(0).find("color"), nullptr);  // no words, no colour
    }
    engine::AutoreleasePool::instance().drain();
}

TEST(EventLogTest, DumpOfNoSceneIsNull) {
    LogCapture capture;
    capture.log.writeDump(nullptr);
    // Looks only for the end of the line, so the time and frame before it do not matter.
    EXPECT_NE(capture.text().find(R"("ev":"dump","tree":null})"), std::string::npos);
}

TEST(EventLogTest, SettingShowsTheStoredTypeAndNullWhenNeverStored) {
    engine::Settings& settings = engine::Settings::instance();
    // The settings are one shared object, so values left by another test are cleared first, and
    // this test's own at the end.
    settings.reset();
    settings.setInteger("Best_Teddy", 12);
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.setBool("Ad_Gravity_Bottom", true);
    settings.setString("name", "a\"b");
    struct Case {
        const char* key;
        const char* value;
    };
    // The form of a value shows its stored type: an integer has no decimals, a float of one keeps
    // its ".0", and a string is quoted and escaped. The last key is never set above, so it reads
    // null.
    const Case cases[] = {{"Best_Teddy", "12"},
                          {"Scale_Ratio", "1.0"},
                          {"Ad_Gravity_Bottom", "true"},
                          {"name", R"("a\"b")"},
                          {"Best_Arknoid", "null"}};
    for (const Case& c : cases) {
        LogCapture capture;
        capture.log.writeSetting(c.key);
        EXPECT_EQ(capture.text(),
                  prefix() + R"("setting","key":")" + c.key + R"(","value":)" + c.value + "}\n");
    }
    settings.reset();
}

// Fills in just these four figures; the sample's other times keep their defaults, and a test that
// needs them sets them afterwards.
driver::FrameSample sampleOf(uint64_t frame, double updateMs, double drawListMs, size_t drawCalls) {
    driver::FrameSample sample;
    sample.frame = frame;
    sample.phases.updateMs = updateMs;
    sample.phases.drawListMs = drawListMs;
    sample.drawCalls = drawCalls;
    return sample;
}

// Feeds three frames whose sums are easy to follow. Updates add up to 1.5 + 0.5 + 1 = 3 and draw
// lists to 0.25 + 2 + 0.75 = 3. The whole frames take 1.75, 23.5 and 1.75 ms, 27 in all, so the
// second is the worst and the only one over 16 ms.
TEST(EventLogTest, StatsCarryTheFigures) {
    driver::FrameStats stats;
    stats.add(sampleOf(1, 1.5, 0.25, 3));
    driver::FrameSample slow = sampleOf(2, 0.5, 2.0, 7);
    slow.phases.renderMs = 20;
    slow.swapMs = 0.5;
    slow.aheadMs = 0.5;
    slow.pixelsMs = 4;  // parts of the renderer's time
    slow.uploadMs = 3;
    // The name marks this frame as the one that asked for a new scene; the frames added without a
    // name start no scene record.
    stats.add(slow, "Phase1");
    stats.add(sampleOf(3, 1.0, 0.75, 5));
    LogCapture capture;
    capture.log.writeStats(stats);
    const auto event = JsonValue::parse(capture.text());
    ASSERT_TRUE(event);
    const char* order[] = {"t",
                           "frame",
                           "ev",
                           "frames",
                           "update_ms_total",
                           "update_ms_worst",
                           "draw_ms_total",
                           "draw_ms_worst",
                           "max_draw_calls",
                           "peak_rss_kb",
                           "peak_textures_kb",
                           "frame_ms_total",
                           "frame_ms_worst",
                           "frames_over_16ms",
                           "held_frames",
                           "thread_cpu_ms",
                           "worst",
                           "totals",
                           "scenes"};
    ASSERT_EQ(event->members().size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(event->members()[i].first, order[i]);
    EXPECT_EQ(event->find("frames")->asNumber(), 3);
    EXPECT_EQ(event->find("update_ms_total")->asNumber(), 3);
    EXPECT_EQ(event->find("update_ms_worst")->asNumber(), 1.5);
    EXPECT_EQ(event->find("draw_ms_total")->asNumber(), 3);
    EXPECT_EQ(event->find("draw_ms_worst")->asNumber(), 2);
    EXPECT_EQ(event->find("max_draw_calls")->asNumber(), 7);
    // The process's real memory differs from run to run, so it is only checked to be there and
    // above zero.
    EXPECT_GT(event->find("peak_rss_kb")->asNumber(), 0);
    EXPECT_EQ(event->find("frame_ms_total")->asNumber(), 27);
    EXPECT_EQ(event->find("frame_ms_worst")->asNumber(), 23.5);
    EXPECT_EQ(event->find("frames_over_16ms")->asNumber(), 1);
    const JsonValue* worst = event->find("worst");
    ASSERT_TRUE(worst);
    EXPECT_EQ(worst->find("frame")->asNumber(), 2);
    EXPECT_EQ(worst->find("render_ms")->asNumber(), 20);
    EXPECT_EQ(worst->find("swap_ms")->asNumber(), 0.5);
    EXPECT_EQ(worst->find("pixels_ms")->asNumber(), 4);
    double parts = 0;  // the frame's parts in order add up to it
    for (const char* part : {"events_ms", "scene_ms", "input_ms", "update_ms", "draw_list_ms",
                             "render_ms", "release_ms", "swap_ms", "ahead_ms"})
        parts += worst->find(part)->asNumber();
    // Exact equality holds because the times used are sums of binary fractions such as 0.5. The
    // pixel and upload times are not among the parts: they lie within render_ms and would be
    // counted twice.
    EXPECT_EQ(parts, worst->find("ms")->asNumber());
    EXPECT_EQ(worst->find("draw_calls")->asNumber(), 7);
    const JsonValue* scenes = event->find("scenes");
    ASSERT_TRUE(scenes);
    ASSERT_EQ(scenes->items().size(), 1u);
    const JsonValue& change = scenes->items()[0];
    EXPECT_EQ(change.find("scene")->asString(), "Phase1");
    EXPECT_EQ(change.find("asked_frame")->asNumber(), 2);
    // The asking frame counts towards the scene's worst time, 23.5, but not towards its draw
    // calls: those are 5, from the third frame, and not its own 7.
    EXPECT_EQ(change.find("worst_ms")->asNumber(), 23.5);
    EXPECT_EQ(change.find("max_draw_calls")->asNumber(), 5)
        << "the asking frame drew the old scene";
}

TEST(EventLogTest, SceneChangesAreSummedUpByScreenSoALongRunKeepsAFewRecords) {
    driver::FrameStats stats;
    uint64_t frame = 1;
    // Two screens in turn, many times, one change made slow; then more screens than kept.
    for (int round = 0; round < 500; ++round) {
        for (const char* screen : {"Phase1", "MiniGames"}) {
            driver::FrameSample asking = sampleOf(frame++, 0, 0, 1);
            // The one slow frame of the whole run, so it must turn up as the worst of its screen.
            if (round == 321 && screen[0] == 'M') asking.phases.renderMs = 40;
            stats.add(asking, screen);
            for (int i = 0; i < 70; ++i)
                stats.add(sampleOf(frame++, 0, 0, screen[0] == 'P' ? 9 : 4));
        }
    }
    std::vector<driver::FrameStats::SceneChange> scenes = stats.sceneChanges();
    // A thousand changes leave two records, because changes to the same screen are merged by name.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].scene, "Phase1");
    EXPECT_EQ(scenes[0].changes, 500u);
    EXPECT_EQ(scenes[0].maxDrawCalls, 9u);
    EXPECT_EQ(scenes[1].changes, 500u);
    EXPECT_EQ(scenes[1].worst.totalMs(), 40);
    // Frames count from 1 and a round takes 2 * 71 = 142 of them. Round 321 therefore starts at 1
    // + 321 * 142 = 45583, and its second screen asks 71 frames later, at 45654.
    EXPECT_EQ(scenes[1].askedFrame, 1u + 321 * 142 + 71) << "the change with the worst frame";
    // Twice as many new names as there is room for, on top of the two already there, to drive the
    // list past its limit.
    for (size_t i = 0; i < 2 * driver::FrameStats::kMaxScenes; ++i)
        stats.add(sampleOf(frame++, 0, 0, 1), "Screen" + std::to_string(i));
    scenes = stats.sceneChanges();
    ASSERT_EQ(scenes.size(), driver::FrameStats::kMaxScenes);
    // The number of records is capped, but the sum of their changes is not allowed to fall:
    // changes to screens without a record of their own must still be counted in one that is kept.
    uint64_t changes = 0;
    for (const auto& scene : scenes) changes += scene.changes;
    EXPECT_EQ(changes, 1000u + 2 * driver::FrameStats::kMaxScenes) << "every change counted";
}

TEST(EventLogTest, OwnMemoryIsReportedAtItsPeakWithItsPartsWhereTheHeapIsMeasured) {
    driver::FrameStats stats;
    stats.add(sampleOf(1, 0, 0, 1));
    {
        LogCapture capture;
        capture.log.writeStats(stats);
        // With no measurement noted the field is absent, so it cannot be mistaken for a peak of 0.
        EXPECT_FALSE(JsonValue::parse(capture.text())->find("own_peak_kb")) << "not measured";
    }
    // The figures are heap, sound and textures in kilobytes, and the peak is judged by their sum:
    // 4200 here, then 5200, then 2600.
    stats.noteOwnMemory({1000, 200, 3000});
    stats.noteOwnMemory({5000, 100, 100});  // the peak: 5200
    stats.noteOwnMemory({500, 100, 2000});
    LogCapture capture;
    capture.log.writeStats(stats);
    const auto event = JsonValue::parse(capture.text());
    ASSERT_TRUE(event && event->find("own_peak_kb"));
    EXPECT_EQ(event->find("own_peak_kb")->asNumber(), 5200);
    EXPECT_EQ(event->find("own_peak_heap_kb")->asNumber(), 5000);
    // The parts come from the sample with the highest sum, not from each part's own highest: sound
    // is 100 although 200 was seen, and textures 100 although 3000 was.
    EXPECT_EQ(event->find("own_peak_sound_kb")->asNumber(), 100);
    EXPECT_EQ(event->find("own_peak_textures_kb")->asNumber(), 100);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // Checked only with glibc and without AddressSanitizer, which puts its own allocator in place
    // of glibc's.
    EXPECT_GT(driver::heapInUseBytes(), 0) << "this program's own heap, counted";
#endif
}

TEST(EventLogTest, AWriteThatFailsIsReported) {
    // Every write to this device fails as if the disk were full, but a buffered stream only
    // notices when it is flushed. A failure seen right after one short event thus also shows that
    // the text does not just wait in the buffer.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    {
        // The inner block ends the log's life before its stream is closed.
        EventLog log(full);
        log.onMusicStop();
        EXPECT_TRUE(log.hasFailed());
    }
    std::fclose(full);
}

}  // namespace
