/*
 * Plays scene transitions frame by frame and judges them by the draw list, where a red quad
 * belongs to the outgoing scene and a blue one to the incoming scene. The fixture starts a
 * transition and runs its first frame at progress 0; further frames last 1/60 s, so 0.5 s takes 30
 * more, and the hand-over follows one frame later. The helpers replay the clip commands to find
 * what shows where. The tests check timing and hand-over, who hears input meanwhile, and the
 * geometry of single kinds at a chosen moment.
 */
#include <cmath>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/transitions/TransitionKinds.h"

namespace {

using enginetest::EngineTest;
using namespace engine;

// The outgoing scene is drawn red, the incoming one blue, so a list tells them apart.
constexpr Color4B kOldColour{255, 0, 0, 255};
constexpr Color4B kNewColour{0, 0, 255, 255};

// Looks at the colour of one corner and ignores alpha, so a faded quad still counts. A quad with
// neither red nor blue belongs to neither scene.
bool isOld(const Quad& q) {
    return q.bl.color.r > 0 && q.bl.color.b == 0;
}
bool isNew(const Quad& q) {
    return q.bl.color.b > 0 && q.bl.color.r == 0;
}

struct Seen {
    size_t oldQuads = 0, newQuads = 0;
};

// Counts quads in the list, whether or not a clip leaves any of them visible.
Seen seen(const DrawList& list) {
    Seen s;
    for (const Quad& q : list.quads()) {
        s.oldQuads += isOld(q);
        s.newQuads += isNew(q);
    }
    return s;
}

// Each quad drawn with the clip it is drawn under (a zero rect when unclipped).
struct ClippedQuad {
    Quad quad;
    Rect clip;
};

// Walks the commands in order with a stack of clips: a push covers the quads after it until its
// pop. A quad gets the innermost clip, not the intersection of the whole stack.
std::vector<ClippedQuad> clippedQuads(const DrawList& list) {
    std::vector<ClippedQuad> out;
    std::vector<Rect> clips;
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::PushClip:
                clips.push_back(command.clip);
                break;
            case DrawCommand::Kind::PopClip:
                clips.pop_back();
                break;
            case DrawCommand::Kind::Quads:
                // A command names a run of quads: firstQuad 4 with quadCount 3 stands for quads 4,
                // 5 and 6.
                for (uint32_t i = 0; i < command.quadCount; ++i)
                    out.push_back({list.quads()[command.firstQuad + i],
                                   clips.empty() ? Rect() : clips.back()});
        }
    }
    return out;
}

// Alpha of the outgoing scene where it shows at a point; -1 where it does not show.
int oldAlphaAt(const DrawList& list, Vec2 point) {
    // Returns the first match in drawing order. An unclipped quad carries a zero rect, which holds
    // none of the points asked for here, so this suits kinds that draw the old scene in clipped
    // tiles.
    for (const ClippedQuad& cq : clippedQuads(list))
        if (isOld(cq.quad) && cq.clip.containsPoint(point)) return cq.quad.bl.color.a;
    return -1;
}

// Adds up clip areas, not quad areas: overlapping clips count twice and an unclipped quad adds
// nothing.
float clippedArea(const DrawList& list, bool (*which)(const Quad&)) {
    float area = 0;
    for (const ClippedQuad& cq : clippedQuads(list))
        if (which(cq.quad)) area += cq.clip.size.width * cq.clip.size.height;
    return area;
}

Scene* colouredScene(Color4B colour) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(colour));
    return scene;
}

class TransitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene->addChild(LayerColor::create(kOldColour));
        oldScene = scene;
    }

    // Makes the transition and runs the frame in which it starts (progress 0).
    TransitionScene* start(int kind, float duration) {
        // The fixture holds its own reference, so a test can still look at the scene after the
        // transition has gone.
        newScene = colouredScene(kNewColour);
        TransitionScene* transition = createTransition(kind, duration, newScene.get());
        director().replaceScene(transition);
        frames(1);
        return transition;
    }

    // Leaves whatever plays for a fresh scene in the old colour, to start the next case from.
    void restart() {
        RefPtr<Scene> fresh = colouredScene(kOldColour);
        director().replaceScene(fresh.get());
        frames(1);
        // From here on the fresh scene is the outgoing one that the next case is compared with.
        oldScene = fresh;
    }

    static Director& director() { return Director::instance(); }
    static const DrawList& list() { return director().drawList(); }

    RefPtr<Scene> oldScene;
    RefPtr<Scene> newScene;
};

TEST_F(TransitionTest, KindsOutsideTheTableMakeNothing) {
    // Covers both sides of the valid range. The last value is the smallest int, written as a
    // difference because 2147483648 does not fit an int before the minus applies.
    for (int kind : {-1, 34, 100, -2147483647 - 1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(createTransition(kind, 0.5f, Scene::create()), nullptr);
    }
    // Kind 21 is valid, as other tests play it, so here the missing scene alone is the reason for
    // null.
    EXPECT_EQ(createTransition(21, 0.5f, nullptr), nullptr);
}

class EveryTransitionKind : public TransitionTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTransitionKind, PlaysForItsDurationThenHandsOver) {
    TransitionScene* transition = start(GetParam(), 0.5f);
    ASSERT_NE(transition, nullptr);
    ASSERT_EQ(director().runningScene(), transition);
    EXPECT_EQ(transition->screenName(), "Transition");
    EXPECT_EQ(transition->outScene(), oldScene.get());
    EXPECT_GT(seen(list()).oldQuads, 0u) << "the old scene shows at the start";

    // 29/60 s is about 0.483 s, one frame short of the 0.5 s duration, so no next scene may be
    // queued yet.
    frames(29);
    EXPECT_EQ(director().runningScene(), transition);
    EXPECT_EQ(director().nextScene(), nullptr);
    EXPECT_FALSE(transition->isFinished());

    frames(1);  // 30 frames of 1/60 s: the duration is reached
    EXPECT_TRUE(transition->isFinished());
    // Reaching the end only queues the new scene. The transition still draws this frame, and the
    // director switches at the next one.
    EXPECT_EQ(director().nextScene(), newScene.get());
    const Seen last = seen(list());
    EXPECT_EQ(last.oldQuads, 0u) << "only the new scene shows at the end";
    EXPECT_GT(last.newQuads, 0u);

    frames(1);
    EXPECT_EQ(director().runningScene(), newScene.get());
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_FALSE(oldScene->isRunning());
}

// Range leaves out its upper end, so the kinds run from 0 to kTransitionKindCount - 1, and a kind
// added to the count is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryTransitionKind, ::testing::Range(0, kTransitionKindCount));

TEST_F(TransitionTest, TouchesAreOffWhileItPlays) {
    TouchDispatcher& touches = director().touchDispatcher();
    start(0, 0.5f);
    EXPECT_FALSE(touches.isEnabled());
    // 30 frames reach the duration and one more makes the switch.
    frames(31);
    EXPECT_EQ(director().runningScene(), newScene.get());
    EXPECT_TRUE(touches.isEnabled());
}

// A layer that counts the back keys and readings it hears.
class CountingLayer : public Layer {
public:
    // Switches on both kinds of input at creation, so a test has only to add the layer to a scene.
    static CountingLayer* create() {
        auto* layer = new CountingLayer();
        layer->autorelease();
        layer->setKeypadEnabled(true);
        layer->setAccelerometerEnabled(true);
        return layer;
    }
    void keyBackClicked() override { ++backs; }
    void didAccelerate(double, double, double, double) override { ++readings; }
    int backs = 0, readings = 0;
};

TEST_F(TransitionTest, TheBackKeyAndReadingsReachOnlyTheIncomingSceneWhileItPlays) {
    CountingLayer* outgoing = CountingLayer::create();
    oldScene->addChild(outgoing);
    newScene = colouredScene(kNewColour);
    CountingLayer* incoming = CountingLayer::create();
    newScene->addChild(incoming);
    director().replaceScene(createTransition(21, 0.5f, newScene.get()));
    // The transition must already be running when the input is queued, or the old scene would
    // still be the one to hear it.
    frames(1);
    InputEvent back;
    back.kind = InputEvent::Kind::BackKey;
    InputEvent tilt;
    tilt.kind = InputEvent::Kind::Acceleration;
    director().queueInput(back);
    director().queueInput(tilt);
    // Queued input is delivered during a frame, not by queueInput itself.
    frames(1);
    EXPECT_EQ(outgoing->backs + outgoing->readings, 0);
    EXPECT_EQ(incoming->backs, 1);
    EXPECT_EQ(incoming->readings, 1);
    // With the frame above this makes 31 after the start, so the hand-over is done and the next
    // back key goes straight to the new scene.
    frames(30);
    ASSERT_EQ(director().runningScene(), newScene.get());
    director().queueInput(back);
    frames(1);
    EXPECT_EQ(incoming->backs, 2);
}

TEST_F(TransitionTest, TheOutgoingSceneIsCleanedUpAtHandOver) {
    oldScene->schedule([](float) {}, "tick", 0.1f);
    start(21, 0.5f);
    // The timer must live through the transition and go only when the old scene is replaced for
    // good.
    EXPECT_TRUE(director().scheduler().isScheduled(oldScene.get(), "tick"));
    frames(31);
    EXPECT_FALSE(director().scheduler().isScheduled(oldScene.get(), "tick"));
}

TEST_F(TransitionTest, PushedOverASceneItLeavesThatSceneToComeBack) {
    oldScene->schedule([](float) {}, "tick", 0.1f);
    newScene = colouredScene(kNewColour);
    director().pushScene(createTransition(21, 0.5f, newScene.get()));
    // One frame to start, 30 to play and one to hand over.
    frames(32);
    ASSERT_EQ(director().runningScene(), newScene.get());
    EXPECT_FALSE(oldScene->isRunning());
    // Unlike after replaceScene, the scene below is only paused: its timer stays because popScene
    // brings it back.
    EXPECT_TRUE(director().scheduler().isScheduled(oldScene.get(), "tick"));
    director().popScene();
    frames(1);
    EXPECT_EQ(director().runningScene(), oldScene.get());
    EXPECT_TRUE(oldScene->isRunning());
}

// Breaks off after 10 of 30 frames. Neither scene may go on running, and touches, switched off at
// the start, must come back although the end was never reached.
TEST_F(TransitionTest, ReplacedWhilePlayingBothScenesLeave) {
    start(0, 0.5f);
    EXPECT_TRUE(newScene->isRunning());
    RefPtr<Scene> other = colouredScene(kNewColour);
    frames(10);
    director().replaceScene(other.get());
    frames(1);
    EXPECT_EQ(director().runningScene(), other.get());
    EXPECT_FALSE(newScene->isRunning());
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_TRUE(director().touchDispatcher().isEnabled());
}

TEST_F(TransitionTest, VerticalWipeUncoversFromTheTopThroughTheTransitionsScale) {
    TransitionScene* transition = start(21, 0.5f);
    // Set after the start, so the clip has to follow the scale the transition has when it draws.
    // Half of 1024 is a band 512 high, squeezed to 256, hence y from 768 to 1024.
    transition->setScaleY(0.5f);  // squeezed towards its top edge, as the banner rule does
    frames(15);                   // half-way
    std::vector<Rect> newClips;
    for (const ClippedQuad& cq : clippedQuads(list()))
        if (isNew(cq.quad)) newClips.push_back(cq.clip);
    ASSERT_EQ(newClips.size(), 1u);
    // The top half of the scene, (0, 512)-(768, 1024), squeezed to half its height below y 1024.
    EXPECT_NEAR(newClips[0].minX(), 0, 1e-3);
    EXPECT_NEAR(newClips[0].maxX(), 768, 1e-3);
    EXPECT_NEAR(newClips[0].minY(), 768, 1e-3);
    EXPECT_NEAR(newClips[0].maxY(), 1024, 1e-3);
}

TEST_F(TransitionTest, CrossFadeShowsTheNewSceneAtHalfOpacityHalfWay) {
    start(0, 0.5f);
    frames(15);
    for (const Quad& q : list().quads()) {
        if (isNew(q)) {
            // Half of 255 is 127.5, so the tolerance of 1 allows for either way of rounding.
            EXPECT_NEAR(q.bl.color.a, 128, 1);
        }
        if (isOld(q)) {
            EXPECT_EQ(q.bl.color.a, 255);
        }
    }
    // Shows that the loop above met a new quad; without one its alpha check would pass unseen.
    EXPECT_EQ(seen(list()).newQuads, 1u);
}

TEST_F(TransitionTest, FlipSqueezesTheOldSceneAcrossItsAxis) {
    struct Case {
        int kind;
        bool widthShrinks;
    };
    // Kind 7 narrows the page and kind 8 lowers it; the other side must keep its full length.
    for (Case c : {Case{7, true}, Case{8, false}}) {
        SCOPED_TRACE(c.kind);
        start(c.kind, 1.0f);
        frames(15);  // a quarter: the page is turned by 45 degrees
        const Quad* old = nullptr;
        for (const Quad& q : list().quads())
            if (isOld(q)) old = &q;
        // The pointer leads into the director's draw list, so it is used before restart draws
        // another frame.
        ASSERT_NE(old, nullptr);
        const float width = old->br.x - old->bl.x, height = old->tl.y - old->bl.y;
        // The cosine of 45 degrees is about 0.707, so 768 shrinks to about 543 and 1024 to about
        // 724.
        const float turned = std::cos(3.14159265f / 4);
        EXPECT_NEAR(width, c.widthShrinks ? 768 * turned : 768, 0.5f);
        EXPECT_NEAR(height, c.widthShrinks ? 1024 : 1024 * turned, 0.5f);
        restart();
    }
}

TEST_F(TransitionTest, FadingTilesGoFirstWhereTheirSweepStarts) {
    struct Case {
        int kind;
        Vec2 first, last;
    };
    // The points lie just inside opposite corners of the 768 by 1024 scene, within the first and
    // last tiles of each sweep.
    constexpr Case kCases[] = {
        {2, {760, 1020}, {5, 5}},  // from the top-right corner
        {3, {5, 1020}, {760, 5}},  // rows from the top
        {4, {5, 5}, {760, 1020}},  // from the bottom-left corner
        {5, {760, 5}, {5, 1020}},  // rows from the bottom
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        start(c.kind, 1.0f);
        frames(18);  // 0.3 s
        // A tile that has gone altogether reads -1, which also passes as less than 255; the last
        // tile must still be fully opaque.
        EXPECT_LT(oldAlphaAt(list(), c.first), 255);
        EXPECT_EQ(oldAlphaAt(list(), c.last), 255);
        restart();
    }
}

TEST_F(TransitionTest, RandomTilesFollowTheSeedAndHalfAreGoneHalfWay) {
    const auto halfWayClips = [&] {
        // Seeding before each run makes the random order repeat, which the comparison of the two
        // clip lists relies on.
        seedRandom(7);
        start(30, 1.0f);
        frames(30);
        std::vector<Rect> clips;
        for (const ClippedQuad& cq : clippedQuads(list()))
            if (isOld(cq.quad)) clips.push_back(cq.clip);
        // Half of 768 x 1024 is 393216, whichever tiles have gone.
        EXPECT_NEAR(clippedArea(list(), isOld), 768.0f * 1024.0f / 2, 1.0f);
        restart();
        return clips;
    };
    const std::vector<Rect> first = halfWayClips();
    EXPECT_EQ(halfWayClips(), first);
}

TEST_F(TransitionTest, RadialWipesSweepFromTwelveOClock) {
    struct Case {
        int kind;
        float minX, maxX;  // where the new scene may show after a quarter turn
    };
    // Kind 20 turns clockwise, so its first quarter lies right of the middle at x 384; kind 19
    // turns the other way and stays left of it.
    for (Case c : {Case{20, 384, 768}, Case{19, 0, 384}}) {
        SCOPED_TRACE(c.kind);
        start(c.kind, 1.0f);
        frames(15);
        for (const ClippedQuad& cq : clippedQuads(list())) {
            if (!isNew(cq.quad)) continue;
            EXPECT_GE(cq.clip.minX(), c.minX - 1e-3);
            EXPECT_LE(cq.clip.maxX(), c.maxX + 1e-3);
            // The first quarter lies in the upper half for both directions, since the sweep starts
            // at the top.
            EXPECT_GE(cq.clip.minY(), 512 - 1e-3);
        }
        EXPECT_NEAR(clippedArea(list(), isNew), 768.0f * 1024.0f / 4, 1.0f);
        restart();
    }
}

TEST_F(TransitionTest, MovesAndSlidesComeInFromTheirEdge) {
    struct Case {
        int kind;
        Vec2 from;    // direction of the edge the new scene comes from
        bool pushes;  // the old scene moves out the other way
    };
    constexpr Case kCases[] = {
        {10, {0, -1}, false}, {11, {-1, 0}, false}, {12, {1, 0}, false}, {13, {0, 1}, false},
        {24, {0, -1}, true},  {25, {-1, 0}, true},  {26, {1, 0}, true},  {27, {0, 1}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        start(c.kind, 1.0f);
        frames(30);
        // Far-off starting values make the checks below fail if either scene was not drawn at all.
        Vec2 oldAt{-1e9f, -1e9f}, newAt{-1e9f, -1e9f};
        for (const Quad& q : list().quads()) {
            if (isOld(q)) oldAt = {q.bl.x, q.bl.y};
            if (isNew(q)) newAt = {q.bl.x, q.bl.y};
        }
        // Half-way with an easing that slows down: three quarters of the way in.
        EXPECT_NEAR(newAt.x, c.from.x * 768 / 4, 0.5f);
        // An eased 0.5 is 1 - 0.5 x 0.5 = 0.75, which leaves a quarter of the way: kind 13, coming
        // from the top, stands at y 256.
        EXPECT_NEAR(newAt.y, c.from.y * 1024 / 4, 0.5f);
        // The pushed scene has gone the same three quarters in the opposite direction: for kind
        // 25, with from.x -1, it stands at x 576. For the first four kinds the old scene stays at
        // 0.
        const float push = c.pushes ? -0.75f : 0.0f;
        EXPECT_NEAR(oldAt.x, c.from.x * 768 * push, 0.5f);
        EXPECT_NEAR(oldAt.y, c.from.y * 1024 * push, 0.5f);
        restart();
    }
}

}  // namespace
