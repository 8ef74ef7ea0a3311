/*
 * Follows a particle system from its definition file to the quads it draws. Most tests write a
 * property list and a texture into a temporary asset folder, create a system from them, step it by
 * a fixed time, and then read its particle count, its parsed definition or its draw list. The
 * tests on bad files listen through a trace sink that has to be taken off again before it goes out
 * of scope. Missing-file reports, the file stamp's settle time and the random seed are shared by
 * the whole process, so tests that depend on them set them first.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/core/FileStamp.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/TestAssets.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::ParticleSystem;
using enginetest::EngineTest;
using Keys = std::map<std::string, std::string>;

// One frame at 60 a second, so the frame counts in these tests read as time: 60 steps are one
// second and 15 a quarter.
constexpr float kDt = 1.0f / 60.0f;

// A definition file: numbers become <real>, anything else <string>.
std::string plistText(const Keys& keys) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n";
    // The map gives each key once, in sorted order. Text is written without XML escaping, so keys
    // and values must not contain characters such as & or <.
    for (const auto& [key, value] : keys) {
        char* end = nullptr;
        std::strtod(value.c_str(), &end);
        // A value is a number if strtod reads it to its end. That includes "nan", "inf" and
        // "0x10", so the tests can put those into a <real> element, while "many" stops at once and
        // becomes a string. An empty value is a string too.
        const bool number = !value.empty() && *end == '\0';
        xml += "<key>" + key + "</key>" + (number ? "<real>" : "<string>") + value +
               (number ? "</real>\n" : "</string>\n");
    }
    return xml + "</dict></plist>\n";
}

// Still particles that live long: only emission changes the count.
Keys steadyKeys() {
    // 20 particles living 1 s give 20 a second, or one every three frames. A duration of -1 emits
    // until stopped, and a finish size of -1 keeps the start size.
    return {{"emitterType", "0"},      {"maxParticles", "20"},     {"duration", "-1"},
            {"particleLifespan", "1"}, {"startParticleSize", "8"}, {"finishParticleSize", "-1"},
            {"startColorRed", "1"},    {"startColorGreen", "0.5"}, {"startColorBlue", "0"},
            {"startColorAlpha", "1"},  {"finishColorRed", "1"},    {"finishColorGreen", "0.5"},
            {"finishColorBlue", "0"},  {"finishColorAlpha", "1"},  {"textureFileName", "dot.png"}};
}

// Updates the system directly, without a scene or the director, so exactly this much time passes.
void step(ParticleSystem* system, int frames) {
    for (int i = 0; i < frames; ++i) system->update(kDt);
}

// Visits with a default state, so the vertices come out in the space of the system's parent: a
// system at (100, 200) draws its resting particles there.
engine::DrawList drawn(ParticleSystem* system) {
    engine::DrawList list;
    system->visit(list, engine::VisitState{});
    return list;
}

struct MissingRecorder : engine::TraceSink {
    // Stores a copy of the text, so the record doesn't depend on the buffer behind the view.
    void onMissing(std::string_view file) override { missing.emplace_back(file); }
    std::vector<std::string> missing;
};

class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Opaque white, so the texture adds no colour of its own to the particles.
        assets.png("dot.png", 16, 16, {255, 255, 255, 255});
        // A fixed seed makes tests with variances repeat exactly from run to run.
        engine::seedRandom(1);
    }
    // Writes the file before creating the system, and replaces an earlier one of the same name.
    // Gives null if the definition is refused, which some tests rely on.
    ParticleSystem* load(const Keys& keys, const char* name = "fx.plist") {
        assets.text(name, plistText(keys));
        return ParticleSystem::create(name);
    }
    enginetest::TempAssets assets;
};

TEST_F(ParticleSystemTest, ReadsTheDefinitionFile) {
    Keys keys = steadyKeys();
    // Inserting into a map leaves existing keys as they are. The steady set already has
    // particleLifespan and duration, so their entries here change nothing, and the assignments
    // below set them.
    keys.insert({{"particleLifespan", "2"},
                 {"particleLifespanVariance", "0.5"},
                 {"angle", "90"},
                 {"angleVariance", "10"},
                 {"speed", "120"},
                 {"speedVariance", "30"},
                 {"gravityx", "5"},
                 {"gravityy", "-200"},
                 {"sourcePositionVariancex", "7"},
                 {"sourcePositionVariancey", "3"},
                 {"radialAcceleration", "4"},
                 {"radialAccelVariance", "1"},
                 {"tangentialAcceleration", "6"},
                 {"tangentialAccelVariance", "2"},
                 {"startColorVarianceAlpha", "0.25"},
                 {"finishParticleSizeVariance", "2"},
                 {"rotationStart", "15"},
                 {"rotationEndVariance", "45"},
                 {"duration", "0.75"}});
    keys["particleLifespan"] = "2";
    keys["duration"] = "0.75";
    keys["textureFileName"] = "some/folder/dot.png";  // looked up by its bare name
    ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    const ParticleSystem::Definition& d = system->definition();
    EXPECT_EQ(d.mode, ParticleSystem::EmitterMode::Gravity);
    EXPECT_EQ(d.maxParticles, 20);
    EXPECT_FLOAT_EQ(d.duration, 0.75f);
    EXPECT_FLOAT_EQ(d.lifespan, 2);
    EXPECT_FLOAT_EQ(d.lifespanVariance, 0.5f);
    EXPECT_FLOAT_EQ(d.angle, 90);
    EXPECT_FLOAT_EQ(d.angleVariance, 10);
    EXPECT_FLOAT_EQ(d.speed, 120);
    EXPECT_FLOAT_EQ(d.speedVariance, 30);
    EXPECT_EQ(d.gravity, engine::Vec2(5, -200));
    EXPECT_EQ(d.sourcePositionVariance, engine::Vec2(7, 3));
    EXPECT_FLOAT_EQ(d.radialAcceleration, 4);
    EXPECT_FLOAT_EQ(d.radialAccelerationVariance, 1);
    EXPECT_FLOAT_EQ(d.tangentialAcceleration, 6);
    EXPECT_FLOAT_EQ(d.tangentialAccelerationVariance, 2);
    EXPECT_EQ(d.startColor, (engine::Color4F{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(d.startColorVariance.a, 0.25f);
    EXPECT_FLOAT_EQ(d.startSize, 8);
    // The definition keeps the -1 as written; it isn't replaced by the start size when the file is
    // read.
    EXPECT_FLOAT_EQ(d.finishSize, -1);
    EXPECT_FLOAT_EQ(d.finishSizeVariance, 2);
    EXPECT_FLOAT_EQ(d.rotationStart, 15);
    EXPECT_FLOAT_EQ(d.rotationEndVariance, 45);
    EXPECT_EQ(d.textureFileName, "dot.png");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->name(), "dot.png");
    EXPECT_FLOAT_EQ(system->getDuration(), 0.75f);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);  // maxParticles / lifespan
    EXPECT_EQ(system->imageName(), "fx.plist");
}

TEST_F(ParticleSystemTest, ReadsTheRadiusEmitter) {
    Keys keys = steadyKeys();
    keys.insert({{"maxRadius", "100"},
                 {"maxRadiusVariance", "10"},
                 {"minRadius", "20"},
                 {"rotatePerSecond", "90"},
                 {"rotatePerSecondVariance", "5"}});
    // Assigned rather than inserted, because the steady set already has an emitterType and insert
    // would leave it at 0.
    keys["emitterType"] = "1";
    ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    const ParticleSystem::Definition& d = system->definition();
    EXPECT_EQ(d.mode, ParticleSystem::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(d.maxRadius, 100);
    EXPECT_FLOAT_EQ(d.maxRadiusVariance, 10);
    EXPECT_FLOAT_EQ(d.minRadius, 20);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 5);
}

// A source factor of 770 with 771 or 1 is drawn as 1, because the pixels are already multiplied by
// their alpha. The system reports the factors it draws with, not those in the file.
TEST_F(ParticleSystemTest, BlendFunctionsAreDrawnForPremultipliedPixels) {
    struct Case {
        const char* source;
        const char* destination;
        engine::BlendFunc drawn;
    };
    const Case cases[] = {
        {nullptr, nullptr, engine::BlendFunc::premultiplied()},  // not in the file
        {"1", "771", engine::BlendFunc::premultiplied()},
        {"770", "771", engine::BlendFunc::premultiplied()},
        {"770", "1", {1, 1}},  // additive
        {"1", "1", {1, 1}},
        {"774", "0", {774, 0}},  // anything else as the file says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source ? c.source : "absent");
        Keys keys = steadyKeys();
        if (c.source) keys["blendFuncSource"] = c.source;
        if (c.destination) keys["blendFuncDestination"] = c.destination;
        ParticleSystem* system = load(keys);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getBlendFunc(), c.drawn);
        // At 20 a second the first particle comes out on the third frame; before that there would
        // be no draw command to look at.
        step(system, 3);
        const engine::DrawList list = drawn(system);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.commands()[0].blend, c.drawn);
    }
}

TEST_F(ParticleSystemTest, AMissingOrBrokenFileGivesNoSystemAndIsReportedOnce) {
    MissingRecorder recorder;
    engine::setTraceSink(&recorder);
    assets.text("text.plist", "not a property list");
    assets.text("array.plist",
                "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><real>1</real></array>"
                "</plist>");
    // A folder by the file's name once threw out of the stream that read it.
    std::filesystem::create_directory(engine::FileUtils::instance().fullPath("folder.plist"));
    // Each file is tried twice without resetting the reports, and the list below has it once: the
    // second failure is silent. The cases are no file, text that isn't a property list, a list
    // whose root is an array, and a folder.
    for (const char* file : {"absent.plist", "text.plist", "array.plist", "folder.plist"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ParticleSystem::create(file), nullptr);
        EXPECT_EQ(ParticleSystem::create(file), nullptr);
    }
    engine::setTraceSink(nullptr);
    EXPECT_EQ(recorder.missing, (std::vector<std::string>{"absent.plist", "text.plist",
                                                          "array.plist", "folder.plist"}));
}

// Keeps the log lines next to the missing files, because a refused definition is reported in both
// ways.
struct RefusalRecorder : MissingRecorder {
    void onLog(std::string_view text) override { logs.emplace_back(text); }
    std::vector<std::string> logs;
};

// Numbers are checked before they size or convert anything: a count of two billion once
// asked for 216 GB, a NaN or negative blend factor is a float cast out of range.
TEST_F(ParticleSystemTest, ADefinitionWithABadNumberIsRefusedNamingFileAndKey) {
    struct Case {
        const char* key;
        const char* value;  // numbers are written as <real>, the rest as <string>
        // Text that the log line must contain. Where it is just the key, the test leaves the rest
        // of the wording open.
        const char* named;
    };
    // Values are printed in short form, so 2000000000 shows up as 2e+09. 10001 is one above the
    // limit, and the largest count allowed is tried after the loop.
    const Case cases[] = {
        {"maxParticles", "2000000000", "maxParticles=2e+09 is out of range"},
        {"maxParticles", "10001", "maxParticles=10001 is out of range"},
        {"maxParticles", "-1", "maxParticles=-1 is out of range"},
        {"maxParticles", "many", "maxParticles=\"many\" is not a number"},
        {"maxParticles", "0x10", "maxParticles"},
        {"maxParticles", "nan", "maxParticles"},  // <real>nan</real>: no plist number
        {"particleLifespan", "inf", "particleLifespan"},
        {"speed", "1e30", "speed=1e+30 is out of range"},
        {"emitterType", "2", "emitterType=2 is out of range"},
        {"blendFuncSource", "-1", "blendFuncSource=-1 is out of range"},
        {"blendFuncDestination", "4294967296", "blendFuncDestination"},
        {"startColorRed", "red", "startColorRed=\"red\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // A file is reported once until this reset. Each case writes the same bad.plist, so
        // without it the second case and those after it would record nothing.
        engine::resetMissingFileReports();
        RefusalRecorder recorder;
        engine::setTraceSink(&recorder);
        Keys keys = steadyKeys();
        keys[c.key] = c.value;
        EXPECT_EQ(load(keys, "bad.plist"), nullptr);
        // A second try is refused as well but adds no report, which is why one missing file and
        // one log line are expected for two attempts.
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
        engine::setTraceSink(nullptr);
        EXPECT_EQ(recorder.missing, std::vector<std::string>{"bad.plist"});
        ASSERT_EQ(recorder.logs.size(), 1u);
        EXPECT_NE(recorder.logs[0].find("bad.plist"), std::string::npos) << recorder.logs[0];
        EXPECT_NE(recorder.logs[0].find(c.named), std::string::npos) << recorder.logs[0];
    }
    Keys keys = steadyKeys();
    keys["maxParticles"] = "10000";
    ParticleSystem* largest = load(keys, "largest.plist");
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->getTotalParticles(), ParticleSystem::kMaxParticles);
}

// Scenes make many systems from a few files: a file is read once while it stays as it was, and
// whatever happens to it later is seen and reported as on its first reading.
TEST_F(ParticleSystemTest, AFileIsReadOnceWhileUnchangedAndEveryChangeIsSeen) {
    // With no settle time, a file written a moment ago may be kept at once. Under the default it
    // would be read again each time, and the read counts below would not hold.
    engine::FileStamp::setSettleTime(std::chrono::nanoseconds(0));
    RefusalRecorder recorder;
    engine::setTraceSink(&recorder);
    // Creates a system from the file as it stands and expects no further read, so it has to follow
    // a load that has just read the same contents. The texture must be the one the cache hands
    // out, shared rather than loaded again.
    const auto created = [](unsigned total) {
        SCOPED_TRACE(total);
        const size_t reads = ParticleSystem::definitionFilesRead();
        ParticleSystem* system = ParticleSystem::create("fx.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTotalParticles(), total);
        EXPECT_EQ(system->definition().textureFileName, "dot.png");
        EXPECT_EQ(system->getTexture(), engine::TextureCache::instance().addImage("dot.png"));
        EXPECT_EQ(ParticleSystem::definitionFilesRead(), reads);
    };
    Keys keys = steadyKeys();
    ASSERT_NE(load(keys), nullptr);
    created(20);
    created(20);

    keys["maxParticles"] = "5";  // another size: seen even within one timestamp tick
    ASSERT_NE(load(keys), nullptr);
    created(5);

    keys["maxParticles"] = "many";
    EXPECT_EQ(load(keys), nullptr);
    // Lets the second refusal be reported again, so that its log line can be compared with the
    // first.
    engine::resetMissingFileReports();
    EXPECT_EQ(ParticleSystem::create("fx.plist"), nullptr);  // refused again, not the old one
    ASSERT_EQ(recorder.logs.size(), 2u);
    EXPECT_EQ(recorder.logs[0], recorder.logs[1]);

    keys["maxParticles"] = "7";
    ASSERT_NE(load(keys), nullptr);
    std::filesystem::remove(engine::FileUtils::instance().fullPath("fx.plist"));
    engine::resetMissingFileReports();
    EXPECT_EQ(ParticleSystem::create("fx.plist"), nullptr);
    engine::setTraceSink(nullptr);
    engine::FileStamp::setSettleTime(engine::FileStamp::kDefaultSettleTime);
    // One report each for the first refusal, the repeated refusal and the removed file. Without
    // the two resets just the first would be here.
    EXPECT_EQ(recorder.missing, (std::vector<std::string>{"fx.plist", "fx.plist", "fx.plist"}));
}

// A file written just now could be rewritten within the same timestamp tick and keep its
// stamp: it is not kept until its stamp is old enough to tell.
TEST_F(ParticleSystemTest, AFileWrittenJustNowIsReadEveryTime) {
    ASSERT_NE(load(steadyKeys()), nullptr);
    const size_t reads = ParticleSystem::definitionFilesRead();
    ASSERT_NE(ParticleSystem::create("fx.plist"), nullptr);
    ASSERT_NE(ParticleSystem::create("fx.plist"), nullptr);
    // Both creations read the file again although it hasn't changed. This counts on the default
    // settle time being longer than the test takes.
    EXPECT_EQ(ParticleSystem::definitionFilesRead(), reads + 2);
}

TEST_F(ParticleSystemTest, TotalParticlesAreCappedWithALogLine) {
    ParticleSystem* system = load(steadyKeys());
    ASSERT_NE(system, nullptr);
    RefusalRecorder recorder;
    engine::setTraceSink(&recorder);
    // Cut down to the limit of 10000 rather than refused. The 50 set further down is more than the
    // file's 20 but within the limit, so it is taken as it is.
    system->setTotalParticles(2000000000u);
    engine::setTraceSink(nullptr);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxParticles);
    EXPECT_EQ(recorder.logs.size(), 1u);
    system->setTotalParticles(50);
    EXPECT_EQ(system->getTotalParticles(), 50u);
}

// At 10 a second one comes out every six frames: 1 after 6 frames, 5 after 30, 10 after 60. After
// 120 frames the first ones reach the end of their 2 s, and from then on deaths make room for
// births at 20.
TEST_F(ParticleSystemTest, EmitsAtItsRateAndNeverMoreThanMaxParticles) {
    Keys keys = steadyKeys();
    keys["particleLifespan"] = "2";  // 10 a second, each living 2 s
    ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    struct Case {
        int frames;  // total so far
        unsigned count;
    };
    int done = 0;
    // The loop carries on from the frames already done, so one system runs through all the cases.
    // The limit is checked after every frame, the count at each case with a tolerance of one for
    // rounding at a frame's edge.
    for (Case c : {Case{6, 1}, Case{30, 5}, Case{60, 10}, Case{120, 20}, Case{600, 20}}) {
        SCOPED_TRACE(c.frames);
        for (; done < c.frames; ++done) {
            system->update(kDt);
            ASSERT_LE(system->getParticleCount(), 20u);
        }
        EXPECT_NEAR(double(system->getParticleCount()), double(c.count), 1.0);
    }
}

TEST_F(ParticleSystemTest, StoppedItEmitsNoMoreAndDrainsToNothing) {
    ParticleSystem* system = load(steadyKeys());
    ASSERT_NE(system, nullptr);
    // Half a second at 20 a second leaves about 10 alive, none of them old enough to die.
    step(system, 30);
    const unsigned live = system->getParticleCount();
    ASSERT_GT(live, 5u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    step(system, 1);
    EXPECT_LE(system->getParticleCount(), live);
    step(system, 60);  // one lifespan
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Another second with nothing alive shows that emission stays off once the system has drained.
    step(system, 60);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ItsDurationEndsEmissionAndResetStartsOver) {
    Keys keys = steadyKeys();
    keys["duration"] = "0.5";
    ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    // Half a second is 30 frames, so the system is still active after 29 and stops on the next. By
    // then about 10 are out, and with a life of 1 s none has died.
    step(system, 29);
    EXPECT_TRUE(system->isActive());
    step(system, 1);
    EXPECT_FALSE(system->isActive());
    const unsigned emitted = system->getParticleCount();
    EXPECT_NEAR(double(emitted), 10.0, 1.0);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);  // a restart drops what was alive
    step(system, 29);
    EXPECT_TRUE(system->isActive());
    step(system, 1);
    EXPECT_FALSE(system->isActive());
    // Exactly the same count as before, so the reset also clears the time run so far and any part
    // of a particle still due.
    EXPECT_EQ(system->getParticleCount(), emitted);
}

TEST_F(ParticleSystemTest, AutoRemovalWaitsForTheLastParticle) {
    Keys keys = steadyKeys();
    keys["duration"] = "0.25";
    ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // Leaving the scene may drop the last other reference; this one lets the test still ask the
    // system for its count and parent afterwards.
    engine::RefPtr<ParticleSystem> keep(system);
    frames(1 + 15);  // the frame it was added in, then the duration
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene);
    frames(60);  // the last particle lived a second
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, StepsWithTheFramesOnceInARunningScene) {
    ParticleSystem* system = load(steadyKeys());
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    // One frame for being added and 30 that step it give about 10 particles. Stepped twice a
    // frame, it would have about 20.
    frames(31);
    EXPECT_NEAR(double(system->getParticleCount()), 10.0, 1.0);
    // Nothing else in the scene draws, so the frame's list has exactly one quad for each particle.
    EXPECT_EQ(engine::Director::instance().drawList().quadCount(), system->getParticleCount());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    Keys keys = steadyKeys();
    keys.insert({{"angleVariance", "180"},
                 {"speed", "100"},
                 {"speedVariance", "50"},
                 {"particleLifespanVariance", "0.5"},
                 {"startParticleSizeVariance", "4"},
                 {"sourcePositionVariancex", "20"},
                 {"startColorVarianceGreen", "0.5"},
                 {"rotationEndVariance", "180"}});
    // Seeds before loading, so every random draw of a run comes after the seed. Corners and the
    // green channel are compared because position, size, turn and green all vary here.
    const auto run = [&](uint64_t seed) {
        engine::seedRandom(seed);
        ParticleSystem* system = load(keys);
        step(system, 45);
        std::vector<float> out;
        const engine::DrawList list = drawn(system);
        for (const engine::Quad& q : list.quads())
            out.insert(out.end(), {q.bl.x, q.bl.y, q.tr.x, q.tr.y, float(q.bl.color.g)});
        return out;
    };
    const std::vector<float> first = run(99);
    // Two empty runs would be equal too, so the comparison below needs something drawn.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(99), first);
    EXPECT_NE(run(100), first);
}

TEST_F(ParticleSystemTest, EachParticleIsOneQuadOfItsSizeColourAndTurn) {
    struct Case {
        const char* rotation;
        float halfWidthX;  // extent of the bottom edge along x
    };
    for (Case c : {Case{"0", 5}, Case{"90", 0}}) {
        SCOPED_TRACE(c.rotation);
        Keys keys = steadyKeys();
        keys["startParticleSize"] = "10";
        // Start and finish alpha are the same, so the colour holds at any age. Half alpha gives
        // 0.5 × 255, rounded to 128; green is 0.5 × 0.5 × 255, rounded to 64.
        keys["startColorAlpha"] = "0.5";
        keys["finishColorAlpha"] = "0.5";
        keys["rotationStart"] = c.rotation;
        keys["rotationEnd"] = c.rotation;
        ParticleSystem* system = load(keys);
        ASSERT_NE(system, nullptr);
        system->setPosition(100, 200);
        step(system, 4);  // one every three frames
        ASSERT_EQ(system->getParticleCount(), 1u);
        const engine::DrawList list = drawn(system);
        ASSERT_EQ(list.quadCount(), 1u);
        EXPECT_EQ(list.commands()[0].texture, system->getTexture());
        const engine::Quad& q = list.quads()[0];
        // Opposite corners lie evenly around the centre at any rotation, and their distance is the
        // diagonal, 10√2. Only the bottom edge tells the turn: 10 wide along x at 0 degrees, 0 at
        // 90.
        EXPECT_NEAR((q.bl.x + q.tr.x) / 2, 100, 1e-3);
        EXPECT_NEAR((q.bl.y + q.tr.y) / 2, 200, 1e-3);
        EXPECT_NEAR(std::hypot(q.tr.x - q.bl.x, q.tr.y - q.bl.y), 10 * std::sqrt(2.0f), 1e-3);
        EXPECT_NEAR(std::fabs(q.br.x - q.bl.x) / 2, c.halfWidthX, 1e-3);
        // Premultiplied: orange at half alpha.
        EXPECT_EQ(q.bl.color, (engine::Color4B{128, 64, 0, 128}));
    }
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheSystemMoves) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedX;
    };
    for (Case c : {Case{ParticleSystem::PositionType::Free, 100},
                   Case{ParticleSystem::PositionType::Relative, 400}}) {
        Keys keys = steadyKeys();
        keys["maxParticles"] = "60";  // one a frame
        ParticleSystem* system = load(keys);
        ASSERT_NE(system, nullptr);
        system->setPositionType(c.type);
        system->setScale(2);  // the move is undone in the parent's space, not the system's
        system->setPosition(100, 100);
        // One step emits one particle, and stopping keeps a second from joining it, so the list
        // has a single quad.
        step(system, 1);
        system->stopSystem();
        // A move of 300, which is 150 in the system's own units at scale 2. Taking off 300 in
        // those units would draw the free particle at 400 - 600 = -200 instead of 100.
        system->setPosition(400, 100);
        const engine::DrawList list = drawn(system);
        ASSERT_EQ(list.quadCount(), 1u);
        const engine::Quad& q = list.quads()[0];
        EXPECT_NEAR((q.bl.x + q.tr.x) / 2, c.expectedX, 1e-3);
        EXPECT_NEAR(q.br.x - q.bl.x, 16, 1e-3);  // size 8 at scale 2
    }
}

// Each case looks at its particle after 1 s of a 2 s life. At 90 degrees a speed of 60 leads 60
// straight up. The circling one is then at half its radius, 50, and a quarter turn on from the
// left, so right below the centre.
TEST_F(ParticleSystemTest, ParticlesMoveAsTheirEmitterModeSays) {
    struct Case {
        const char* name;
        Keys extra;
        int frames;
        engine::Vec2 expected;  // centre of the one particle, relative to the system
    };
    const Case cases[] = {
        // Falling from rest: y = g t² / 2 after 1 s, give or take one frame's step.
        {"gravity", {{"gravityy", "-100"}, {"particleLifespan", "2"}}, 60, {0, -50}},
        {"speed", {{"angle", "90"}, {"speed", "60"}, {"particleLifespan", "2"}}, 60, {0, 60}},
        // Circling at a radius that shrinks from 100 to 0 over its 2 s life; a quarter turn a
        // second counter-clockwise from angle 0, which starts at (-100, 0).
        {"radius",
         {{"emitterType", "1"},
          {"maxRadius", "100"},
          {"minRadius", "0"},
          {"rotatePerSecond", "90"},
          {"particleLifespan", "2"}},
         60,
         {0, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = steadyKeys();
        // One particle at a time keeps the centre easy to tell, but at a life of 2 s the normal
        // rate would be one every two seconds. The rate set below brings it out in the first step,
        // and the limit of 1 holds back the rest.
        keys["maxParticles"] = "1";
        for (const auto& [k, v] : c.extra) keys[k] = v;
        ParticleSystem* system = load(keys);
        ASSERT_NE(system, nullptr);
        // One particle emitted at once, then stepped for the given frames.
        system->setEmissionRate(1000);
        step(system, 1);
        system->stopSystem();
        // The step that emitted the particle counts as the first frame.
        step(system, c.frames - 1);
        const engine::DrawList list = drawn(system);
        ASSERT_EQ(list.quadCount(), 1u);
        const engine::Quad& q = list.quads()[0];
        // At a speed of 60 one frame is worth 1 unit, so the tolerance leaves room for a particle
        // that did or didn't move in the step that emitted it.
        EXPECT_NEAR((q.bl.x + q.tr.x) / 2, c.expected.x, 1.5f);
        EXPECT_NEAR((q.bl.y + q.tr.y) / 2, c.expected.y, 1.5f);
    }
}

}  // namespace
