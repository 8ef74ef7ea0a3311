/*
 * Tests the main menu from its entry animation to its tap areas, sound switches, settings panel
 * and picture sharing. The fixture starts music at a known volume and opens the menu; tests then
 * advance simulated time, tap screen points and compare the nodes, the audio engine and the
 * recorded platform calls. Much depends on when taps are accepted: the tap areas answer from 4 s,
 * the panel's folded buttons 1 s after it opens, and a share locks both for 2 s. Checks therefore
 * sit just before and just after such moments, at 60 frames a second.
 */
#include "screens/HelloWorld_Main.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Random.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/screens/ScreenTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "support/FileSizeLimit.h"

namespace {

using screentest::ScreenTest;

constexpr float kTol = 0.01f;
// Panel buttons on the screen: the menu sits at (0, 270) and lifts its items by 270.
constexpr engine::Vec2 kSettingsOnScreen{90, 970};
constexpr engine::Vec2 kSoundOpenOnScreen{193, 970};  // 90 + 88 + 15
constexpr engine::Vec2 kShareOpenOnScreen{296, 970};
constexpr engine::Vec2 kPlayArea{371, 266};
constexpr engine::Vec2 kSoundArea{634, 394};
constexpr engine::Vec2 kMiniGamesArea{133, 191};
constexpr engine::Vec2 kTitle{384, 743};

class screens_MainMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // As after the splash: the looping track runs at full volume.
        engine::AudioEngine::instance().playBackgroundMusic("main_Back ground score.ogg", true);
        // A volume that differs from the 0.1 set by the tap area lets the sound cases tell which
        // switch last turned the music on.
        engine::AudioEngine::instance().setBackgroundMusicVolume(10.0f);
        menu = start<HelloWorld_Main>(ScreenId::HelloWorld_Main);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->playSign(), nullptr) << "needs the asset pack (PELVARO_ASSETS)";
    }
    void TearDown() override {
        // The provider is static and outlives the test. One test installs a lambda that refers to
        // its own local variables, so it must be gone before anything else saves a picture.
        engine::RenderTexture::setPixelProvider(nullptr);
        ScreenTest::TearDown();
    }
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }
    // Saved render textures get pixels, different ones each time.
    static void givePictures() {
        engine::RenderTexture::setPixelProvider([](engine::RenderTexture&, engine::Image& out) {
            // The state is kept between calls, so two saved pictures differ and an overwritten
            // file cannot pass for the earlier one. Noise also compresses badly, which keeps the
            // PNG large enough for the full-disk case.
            static uint32_t noise = 1;
            out.width = out.height = 48;
            out.rgba.resize(48 * 48 * 4);
            for (size_t i = 0; i < out.rgba.size(); ++i) {
                noise = noise * 1103515245u + 12345u;
                // Every fourth byte is alpha and is fixed at 255. The others take the generator's
                // top byte, as the low bits of such a generator repeat after short periods.
                out.rgba[i] = i % 4 == 3 ? 255 : uint8_t(noise >> 24);  // opaque
            }
            return true;
        });
    }
    // Reads in binary mode so the comparison is byte for byte; a file that cannot be opened gives
    // an empty string.
    static std::string fileBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    HelloWorld_Main* menu = nullptr;
};

TEST_F(screens_MainMenu, BuildCallsThePlatformSideInOrderAndResetsTheHelpFlags) {
    ASSERT_GE(events.platform.size(), 3u);
    EXPECT_EQ(events.platform[0].method, "sendScreen");
    EXPECT_EQ(events.platform[0].args, R"(["Pelvaro_HelloWorld_Main"])");
    EXPECT_EQ(events.platform[1].method, "showMore");
    EXPECT_EQ(events.platform[2].method, "mainScreenTrue");
    EXPECT_TRUE(menu->isKeypadEnabled());
    EXPECT_FALSE(menu->isTouchEnabled());

    Flappy_HelpOnce = GameLayer_HelpOnce = OddBooOut_HelpOnce = SortTheTool_HelpOnce =
        HelloWorld_HelpOnce = 1;
    // Creating a menu is enough to clear the flags; it is not added to any scene here. The flags
    // were set to 1 first, so the zeros can only come from this call.
    ASSERT_NE(HelloWorld_Main::create(), nullptr);
    for (int flag : {Flappy_HelpOnce, GameLayer_HelpOnce, OddBooOut_HelpOnce, SortTheTool_HelpOnce,
                     HelloWorld_HelpOnce})
        EXPECT_EQ(flag, 0);
}

// Checks the state before the entry animation has moved anything. The signs have full width but no
// height, and their anchors lie on the top edge, so they later unfold downwards; the tools start
// at no size in both directions.
TEST_F(screens_MainMenu, PiecesStartWhereTheyBelong) {
    struct Piece {
        const char* what;
        const engine::Node* node;
        engine::Vec2 position, anchor;
        float sx, sy;
        int z;
    };
    const Piece pieces[] = {
        {"title", menu->titleSprite(), {384, 1200}, {0.5f, 0.5f}, 0.85f, 0.85f, 2},
        {"play sign", menu->playSign(), {365, 653}, {0.5f, 1}, 1, 0, 4},
        {"sound icon", menu->soundIcon(), {1e8f, 1e8f}, {1, 1}, 1, 0, 4},
        {"mini-games sign", menu->miniGamesSign(), {-20, 430}, {0, 1}, 1, 0, 4},
        {"tool 2", menu->tool(1), {111, 789}, {0.5f, 0}, 0, 0, 3},
        {"tool 3", menu->tool(2), {114, 888}, {0.5f, 0.5f}, 0, 0, 3},
        {"panel menu", menu->panelMenu(), {0, 270}, {0, 0}, 1, 1, 500},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.node, nullptr);
        EXPECT_NEAR(p.node->getPositionX(), p.position.x, kTol);
        EXPECT_NEAR(p.node->getPositionY(), p.position.y, kTol);
        // The menu's anchor is left out of the comparison; the {0, 0} in its row is only a filler.
        if (p.node != menu->panelMenu()) {
            EXPECT_EQ(p.node->getAnchorPoint(), p.anchor);
        }
        EXPECT_FLOAT_EQ(p.node->getScaleX(), p.sx);
        EXPECT_FLOAT_EQ(p.node->getScaleY(), p.sy);
        EXPECT_EQ(p.node->getZOrder(), p.z);
    }
    EXPECT_EQ(menu->titleLayer()->getZOrder(), 5);
    EXPECT_EQ(menu->soundIcon()->imageName(), "MAin_sound-on.png");
    // The settings button is the panel menu's last child, drawn over the other two.
    const auto& items = menu->panelMenu()->getChildren();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->getTag(), HelloWorld_Main::kSoundTag);
    EXPECT_EQ(items[1]->getTag(), HelloWorld_Main::kShareTag);
    EXPECT_EQ(items[2]->getTag(), HelloWorld_Main::kSettingsTag);
    // All three buttons start stacked on one spot, which is why the drawing order matters: the
    // settings button hides the other two until the panel opens.
    for (const engine::Node* item : items) {
        EXPECT_EQ(item->getPosition(), engine::Vec2(90, 700));
        EXPECT_FLOAT_EQ(item->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(item->getScaleY(), 0.6f);
    }
    EXPECT_FALSE(menu->soundButton()->isEnabled());
    EXPECT_FALSE(menu->shareButton()->isEnabled());
    EXPECT_TRUE(menu->settingsButton()->isEnabled());
}

// The entry animation, sampled just before and just after each step.
TEST_F(screens_MainMenu, EntryAnimationFollowsItsTimeline) {
    struct Sample {
        double t;
        // A function rather than a number, so the property is read when its time has come and not
        // while the table is built.
        std::function<float()> value;
        float expected;
        const char* what;
    };
    auto* title = menu->titleSprite();
    auto* play = menu->playSign();
    auto* mini = menu->miniGamesSign();
    auto* tool1 = menu->tool(0);
    auto* tool2 = menu->tool(1);
    // Most steps are caught by a pair of samples 0.03 s outside their span. Tool 1, for instance,
    // is still at 0 at 1.47 s and full at 2.03 s, so it grows between about 1.5 and 2.0 s.
    const Sample samples[] = {
        {0.25, [&] { return title->getPositionY(); }, (1200 + 743) / 2.0f, "title half way"},
        {0.73, [&] { return title->getRotation(); }, -10, "title tilted"},
        {1.03, [&] { return title->getPositionY(); }, 743, "jumped in place"},
        {1.23, [&] { return title->getRotation(); }, 0, "title upright"},
        {1.47, [&] { return tool1->getScaleX(); }, 0, "tool 1 waits"},
        {2.03, [&] { return tool1->getScaleX(); }, 1, "tool 1 shown"},
        {1.77, [&] { return tool2->getScaleY(); }, 0, "tool 2 waits"},
        {2.33, [&] { return tool2->getScaleY(); }, 1, "tool 2 shown"},
        {2.47, [&] { return play->getScaleY(); }, 0, "play sign closed"},
        {3.03, [&] { return play->getScaleY(); }, 1, "play sign open"},
        {3.27, [&] { return mini->getScaleY(); }, 0, "mini-games sign closed"},
        {3.83, [&] { return mini->getScaleY(); }, 1, "mini-games sign open"},
    };
    std::vector<const Sample*> ordered;
    for (const Sample& s : samples) ordered.push_back(&s);
    // The table is grouped by piece, so tool 1 at 2.03 s stands before tool 2 at 1.77 s. Simulated
    // time only runs forward, so the samples have to be visited in order of time.
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->t < b->t; });
    for (const Sample* s : ordered) {
        at(s->t);
        EXPECT_NEAR(s->value(), s->expected, kTol) << s->what << " at " << s->t;
    }
    EXPECT_FLOAT_EQ(play->getScaleX(), 1);
}

TEST_F(screens_MainMenu, JingleAndSoundIconAtTheStart) {
    // The jingle is due at about 0.3 s: silent after the first frame, played once by 0.32 s.
    frames(1);
    EXPECT_EQ(events.effectsOf("pelvaro.ogg"), 0u);
    at(0.32);
    EXPECT_EQ(events.effectsOf("pelvaro.ogg"), 1u);
}

TEST_F(screens_MainMenu, SoundIconShowsTheSwitchAtTheNextFrame) {
    status_sound = 0;
    auto* other = HelloWorld_Main::create();
    ASSERT_NE(other, nullptr);
    // The second menu joins the running scene so that frames reach it; the picture follows the
    // switch only once a frame has run.
    scene->addChild(other);
    frames(2);
    EXPECT_EQ(other->soundIcon()->imageName(), "MAin_sound-off.png");
}

TEST_F(screens_MainMenu, TapAreasAnswerOnlyFromFourSeconds) {
    // Both areas are tapped shortly before they open. Neither tap may act now or be kept and acted
    // on later.
    at(3.9);
    tapAt(kPlayArea);
    tapAt(kMiniGamesArea);
    at(3.95);
    EXPECT_EQ(events.effectsOf("main_play button.ogg"), 0u);
    EXPECT_EQ(running(), "HelloWorld_Main");
    EXPECT_FALSE(menu->isTouchEnabled());

    at(4.05);
    EXPECT_TRUE(menu->isTouchEnabled());
    tapAt(kPlayArea);
    EXPECT_EQ(events.effectsOf("main_play button.ogg"), 1u);
    EXPECT_NEAR(menu->playSign()->getPositionX(), 357 + 3, 1.5f);  // the shake's first step
    frames(6);
    EXPECT_EQ(running(), "HelloWorld_Main");  // 0.2 s until the patient choice
    // Together with the 6 frames above this makes 14, about 0.23 s, just past the 0.2 s delay.
    frames(8);
    EXPECT_EQ(running(), "Choose_Character");
}

TEST_F(screens_MainMenu, MiniGamesAreaOpensTheMiniGameMenuAtOnce) {
    at(4.05);
    tapAt(kMiniGamesArea);
    EXPECT_EQ(events.effectsOf("main_more, shop button.ogg"), 1u);
    EXPECT_GE(events.indexOf("hideMore"), 0);
    EXPECT_EQ(running(), "MiniGames");
}

TEST_F(screens_MainMenu, TitleTapShakesTheTitleAndIgnoresARepeatFor1_5Seconds) {
    at(4.05);
    // The entry animation has already played this jingle, so the taps are counted from here and
    // not from zero.
    const size_t jingles = events.effectsOf("pelvaro.ogg");
    tapAt(kTitle);
    EXPECT_EQ(events.effectsOf("pelvaro.ogg"), jingles + 1);
    EXPECT_FALSE(menu->isTitleAllowed());
    EXPECT_LT(menu->titleLayer()->getPositionX(), 0);  // moving towards -5
    frames(20);                                        // three swings of 0.1 s
    EXPECT_EQ(menu->titleLayer()->getPosition(), engine::Vec2(0, 0));
    // About 0.33 s after the first tap the title is still again, yet the 1.5 s lock holds, so the
    // end of the shake does not reopen it.
    tapAt(kTitle);
    EXPECT_EQ(events.effectsOf("pelvaro.ogg"), jingles + 1);
    at(4.05 + 1.6);
    EXPECT_TRUE(menu->isTitleAllowed());
    tapAt(kTitle);
    EXPECT_EQ(events.effectsOf("pelvaro.ogg"), jingles + 2);
}

TEST_F(screens_MainMenu, BackKeyIsThePlatformSidesToDecide) {
    frames(1);
    engine::Director::instance().keypadDispatcher().dispatchBack();
    frames(1);
    // The key press is passed on to the platform side, and the menu stays on screen meanwhile.
    EXPECT_GE(events.indexOf("getInstance"), 0);
    EXPECT_EQ(running(), "HelloWorld_Main");
}

TEST_F(screens_MainMenu, RandomEffectShakesThePlaySignOrTheSoundIcon) {
    // Predict the draws of the seeded stream, then let the menu make them.
    engine::seedRandom(42);
    uint32_t draws[4];
    // The two low bits give 0 to 3: 0 shakes the play sign, 1 the sound icon, and 2 or 3 leave
    // both still.
    for (uint32_t& d : draws) d = engine::arc4random() & 3;
    // Seeding again rewinds the stream, so the menu draws the same four numbers. This holds only
    // while nothing else takes a number from the stream in between.
    engine::seedRandom(42);
    for (int round = 0; round < 4; ++round) {
        // The rounds are 3.5 s apart, so the looks fall at 3.55, 7.05, 10.55 and 14.05 s. The play
        // sign finished opening by about 3 s, so an action running on it then is the shake.
        at(3.5 * (round + 1) + 0.05);
        SCOPED_TRACE(round);
        EXPECT_EQ(menu->playSign()->numberOfRunningActions() > 0, draws[round] == 0);
        EXPECT_EQ(menu->soundIcon()->numberOfRunningActions() > 0, draws[round] == 1);
        frames(40);  // the shake is over
    }
}

// --- Sound switch ----------------------------------------------------------------------

enum class Switch { Area, Panel };

// One sequence of taps on the two sound switches and the state it must end in. Name becomes part
// of the test's name and so has no spaces; what is the readable text.
struct SoundCase {
    const char* name;
    const char* what;
    std::vector<Switch> taps;
    int status;
    float music, effects;
    // Separate from the volume, because music can play on at volume 0 or stand paused at full
    // volume.
    bool musicPlaying;
};

class screens_MainMenuSound : public screens_MainMenu,
                              public ::testing::WithParamInterface<SoundCase> {
protected:
    void flip(Switch how) {
        if (how == Switch::Area) {
            tapAt(kSoundArea);
        } else {
            tapAt(kSoundOpenOnScreen);
        }
    }
};

TEST_P(screens_MainMenuSound, SwitchesThroughTheVolumes) {
    const SoundCase& c = GetParam();
    at(4.05);
    tapAt(kSettingsOnScreen);  // open the panel; its buttons answer after 1 s
    // 65 frames are about 1.08 s, enough for the panel's buttons to answer. The panel is opened in
    // every case, even those that use only the tap area, so all start alike.
    frames(65);
    for (Switch how : c.taps) flip(how);
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    EXPECT_EQ(status_sound, c.status);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), c.music);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), c.effects);
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.musicPlaying);
    const char* button = c.status == 1 ? "settingbtn_sound-on.png" : "settingbtn_sound-off.png";
    // Only the picture belonging to the switch tapped last is checked.
    if (c.taps.back() == Switch::Panel) {
        EXPECT_EQ(menu->soundButton()->imageName(), button);
    }
    if (c.taps.back() == Switch::Area) {
        EXPECT_EQ(menu->soundIcon()->imageName(),
                  c.status == 1 ? "MAin_sound-on.png" : "MAin_sound-off.png");
        EXPECT_EQ(menu->soundIcon()->getAnchorPoint(), engine::Vec2(1, 1));
    }
}

// The two switches differ on purpose in these cases. The area pauses the music when turning off
// and resumes it at 0.1 with effects at 1. The panel changes volumes only, to 0 or 10. So area off
// then panel on ends with volume 10 but no music, while panel off then area on ends playing at
// 0.1.
INSTANTIATE_TEST_SUITE_P(
    screens, screens_MainMenuSound,
    ::testing::Values(
        SoundCase{"AreaOff", "area off", {Switch::Area}, 0, 0, 0, false},
        SoundCase{"AreaOffAreaOn",
                  "area off, area on",
                  {Switch::Area, Switch::Area},
                  1,
                  0.1f,
                  1.0f,
                  true},
        SoundCase{
            "PanelOff", "panel off: the music plays on silently", {Switch::Panel}, 0, 0, 0, true},
        SoundCase{"PanelOffAreaOn",
                  "panel off, area on",
                  {Switch::Panel, Switch::Area},
                  1,
                  0.1f,
                  1.0f,
                  true},
        SoundCase{"AreaOffPanelOn",
                  "area off, panel on: paused at full volume",
                  {Switch::Area, Switch::Panel},
                  1,
                  10,
                  10,
                  false},
        SoundCase{"PanelOffPanelOn",
                  "panel off, panel on",
                  {Switch::Panel, Switch::Panel},
                  1,
                  10,
                  10,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Settings panel --------------------------------------------------------------------

TEST_F(screens_MainMenu, PanelUnfoldsIntoARowAndEnablesItsButtonsAfterOneSecond) {
    frames(1);
    tapAt(kSettingsOnScreen);  // works before the 4 s of the tap areas
    EXPECT_TRUE(menu->isPanelOpen());
    EXPECT_EQ(events.effectsOf("other button.mp3"), 1u);
    // 55 frames are about 0.92 s, just short of the second; six more make about 1.02 s.
    frames(55);
    EXPECT_FALSE(menu->soundButton()->isEnabled());
    frames(6);
    EXPECT_TRUE(menu->soundButton()->isEnabled());
    EXPECT_TRUE(menu->shareButton()->isEnabled());
    // These are positions inside the menu, so y stays 700 here although the row shows at 970. Each
    // button stands 103 to the right of the one before: 90, 193, 296.
    EXPECT_NEAR(menu->soundButton()->getPositionX(), 193, kTol);
    EXPECT_NEAR(menu->shareButton()->getPositionX(), 296, kTol);
    EXPECT_NEAR(menu->shareButton()->getPositionY(), 700, kTol);

    tapAt(kSettingsOnScreen);
    EXPECT_FALSE(menu->isPanelOpen());
    // Closing disables the buttons at once, while folding back to the settings button still takes
    // time.
    EXPECT_FALSE(menu->soundButton()->isEnabled());
    // The first button sound is stopped when the second starts.
    ASSERT_EQ(events.effectStops.size(), 1u);
    // Other effects, such as the entry jingle, can be in the list too, so the first button sound
    // is looked up by file name to get its id.
    const auto first = std::find_if(events.effects.begin(), events.effects.end(),
                                    [](const auto& e) { return e.file == "other button.mp3"; });
    ASSERT_NE(first, events.effects.end());
    EXPECT_EQ(events.effectStops[0], first->id);
    EXPECT_EQ(events.effectsOf("other button.mp3"), 2u);
    frames(61);
    EXPECT_EQ(menu->soundButton()->getPosition(), engine::Vec2(90, 700));
    EXPECT_EQ(menu->shareButton()->getPosition(), engine::Vec2(90, 700));
}

// Settings taps at the given times (seconds after the first); whether the sound and share
// buttons answer at the sample times.
struct PanelCase {
    const char* name;
    const char* what;
    // The first tap opens the panel and each further one flips it, so an odd number of taps leaves
    // it open.
    std::vector<double> settingsTaps;
    std::vector<std::pair<double, bool>> enabledAt;
};

class screens_MainMenuPanel : public screens_MainMenu,
                              public ::testing::WithParamInterface<PanelCase> {};

TEST_P(screens_MainMenuPanel, PendingEnablingIsReplacedOrCancelled) {
    const PanelCase& c = GetParam();
    // All times in a case count from the first tap, which comes 0.1 s after the start, long before
    // the tap areas wake.
    const double t0 = 0.1;
    size_t next = 0;
    std::vector<std::pair<double, bool>> checks = c.enabledAt;
    for (const auto& [t, enabled] : checks) {
        // Delivers every tap due by the time of this check before moving on to it, so taps and
        // checks interleave in order of time.
        while (next < c.settingsTaps.size() && c.settingsTaps[next] <= t) {
            at(t0 + c.settingsTaps[next++]);
            tapAt(kSettingsOnScreen);
        }
        at(t0 + t);
        EXPECT_EQ(menu->soundButton()->isEnabled(), enabled) << c.what << " at " << t;
        EXPECT_EQ(menu->shareButton()->isEnabled(), enabled) << c.what << " at " << t;
    }
}

// In the last case the panel opens at 0, closes at 0.5 and opens again at 0.7 s. The first opening
// would enable the buttons at 1.0 s, so "off" at 1.1 s shows that it was cancelled. The second is
// due at 1.7 s, hence off at 1.65 and on at 1.8 s.
INSTANTIATE_TEST_SUITE_P(
    screens, screens_MainMenuPanel,
    ::testing::Values(PanelCase{"OneTap", "one tap", {0}, {{0.9, false}, {1.1, true}, {3.0, true}}},
                      PanelCase{"DoubleTap",
                                "double tap within a second",
                                {0, 0.5},
                                {{1.1, false}, {3.0, false}}},
                      PanelCase{"ClosedAndReopened",
                                "closed and opened again",
                                {0, 0.5, 0.7},
                                {{1.1, false}, {1.65, false}, {1.8, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Share picture ---------------------------------------------------------------------

// Stands in for the host that replays kept passes: records what each quad draws.
class PassRecorder : public engine::Renderer {
public:
    void drawFrame(const engine::DrawList&, engine::Color4F) override {}
    void drawIntoTarget(engine::Texture2D&, const engine::DrawList& list, bool,
                        engine::Color4F) override {
        ++passes;
        for (const engine::DrawCommand& command : list.commands()) {
            // Only textured quads can be named by the picture they draw; other commands are passed
            // over.
            if (command.kind != engine::DrawCommand::Kind::Quads || !command.texture) continue;
            for (uint32_t i = 0; i < command.quadCount; ++i) {
                const engine::Quad& q = list.quads()[command.firstQuad + i];
                // The cross product of the two edges leaving the bottom left corner, which is the
                // quad's area even when it is rotated. A 100 by 50 quad gives 5000. A sign
                // squashed to zero height gives 0 and does not count as drawn, although its
                // command is in the list.
                const float area = std::fabs((q.br.x - q.bl.x) * (q.tl.y - q.bl.y) -
                                             (q.br.y - q.bl.y) * (q.tl.x - q.bl.x));
                if (area > 0.5f) drawn.insert(command.texture->name());
            }
        }
    }
    bool readTarget(engine::Texture2D&, engine::Image&) override { return false; }
    bool readFrame(engine::Image&) override { return false; }
    bool producesPixels() const override { return false; }

    int passes = 0;
    std::set<std::string> drawn;
};

TEST_F(screens_MainMenu, SharePictureLeavesOutTheSignsAndThePanel) {
    PassRecorder recorder;
    engine::Size targetSize;
    engine::RenderTexture::setPixelProvider([&](engine::RenderTexture& target, engine::Image& out) {
        // Saving the picture asks for its pixels here. Replaying the kept pass into the recorder
        // shows what was drawn into the target, without a real renderer.
        target.replayPending(recorder);
        targetSize = target.getTexture()->contentSize();
        // A tiny opaque image stands in for the rendered one; its width of 4 is read back from the
        // saved file further down.
        out.width = 4;
        out.height = 2;
        out.rgba.assign(4 * 2 * 4, 255);
        return true;
    });
    const std::filesystem::path picture = dataDir / "Image_Save.png";
    bool pictureThereAtShare = false;
    PlatformSeam::instance().registerHandler(
        platform::kAndroidJNIClass, "SaveImageAndroidJNI", platform::kSigString,
        [&](const PlatformSeam::Args& args) {
            // Noted inside the handler, at the moment the platform side is told, because the file
            // must be complete by then. A check after the tap could not tell which came first.
            pictureThereAtShare = std::filesystem::exists(picture);
            EXPECT_EQ(args, PlatformSeam::Args{"Image_Save.png"});
        });

    // The signs must be fully open now, or their absence from the picture would prove nothing.
    at(4.05);  // everything has dropped open
    tapAt(kSettingsOnScreen);
    frames(65);
    tapAt(kShareOpenOnScreen);

    // One pass means the picture is drawn once, with the signs already out of it.
    EXPECT_EQ(recorder.passes, 1);
    EXPECT_EQ(targetSize, engine::Size(768, 1024));
    for (const char* left : {"MAin_bg.png", "MAin_pelvaro.png", "MAin_tool-1.png"})
        EXPECT_TRUE(recorder.drawn.count(left)) << left << " belongs in the picture";
    for (const char* gone : {"MAin_play.png", "mini-game.png", "settingbtn_setting.png",
                             "settingbtn_sound-on.png", "share-button.png"})
        EXPECT_FALSE(recorder.drawn.count(gone)) << gone << " must not be in the picture";
    EXPECT_TRUE(pictureThereAtShare);
    int width = 0, height = 0;
    ASSERT_TRUE(engine::PngCodec::readSize(picture.string(), width, height));
    EXPECT_EQ(width, 4);

    // Everything is back at once.
    EXPECT_FLOAT_EQ(menu->playSign()->getScaleY(), 1);
    EXPECT_FLOAT_EQ(menu->miniGamesSign()->getScaleY(), 1);
    EXPECT_TRUE(menu->settingsButton()->isVisible());
    EXPECT_TRUE(menu->shareButton()->isVisible());
}

TEST_F(screens_MainMenu, ShareLocksTheMenuForTwoSecondsAndBringsTheFurtherAppsButtonBack) {
    // Without pixels the picture cannot be saved, and an unsaved picture is not shared.
    givePictures();
    at(4.05);
    tapAt(kSettingsOnScreen);
    frames(65);
    const size_t shows = events.callsOf("showMore");
    tapAt(kShareOpenOnScreen);
    EXPECT_GE(events.indexOf("SaveImageAndroidJNI"), 0);
    // The further-apps button is hidden before the picture is handed over.
    EXPECT_GT(events.indexOf("SaveImageAndroidJNI"), events.indexOf("hideMore"));
    EXPECT_FALSE(menu->isTouchEnabled());
    EXPECT_FALSE(menu->shareButton()->isEnabled());

    EXPECT_EQ(events.callsOf("showMore"), shows);
    // 32 frames are about 0.53 s, just past the half second after which the button returns.
    frames(32);
    EXPECT_EQ(events.callsOf("showMore"), shows + 1);  // 0.5 s later
    tapAt(kShareOpenOnScreen);                         // still locked
    EXPECT_EQ(events.callsOf("SaveImageAndroidJNI"), 1u);
    tapAt(kPlayArea);
    EXPECT_EQ(events.effectsOf("main_play button.ogg"), 0u);

    // With the 32 frames above this makes at least 132, or 2.2 s, so the 2 s lock has run out.
    frames(100);
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_TRUE(menu->shareButton()->isEnabled());
}

TEST_F(screens_MainMenu, APictureThatCannotBeSavedIsNotSharedAndTheEarlierOneStaysWhole) {
    givePictures();
    at(4.05);
    tapAt(kSettingsOnScreen);
    frames(65);
    // The first share succeeds and leaves the file that the failing attempts below must not
    // damage.
    tapAt(kShareOpenOnScreen);
    ASSERT_EQ(events.callsOf("SaveImageAndroidJNI"), 1u);
    const std::filesystem::path picture = dataDir / "Image_Save.png";
    const std::string shared = fileBytes(picture);
    // The picture has to be larger than the 1000 bytes allowed in the full-disk case, or that
    // limit would not stop the write.
    ASSERT_GT(shared.size(), 1000u);

    struct Case {
        const char* what;
        bool pixels;
        size_t diskRoom;  // bytes a file may grow to; 0: as much as it likes
    };
    // The order matters: the second case removes the pixel provider and nothing puts it back, so a
    // case that needs pixels cannot follow it.
    const Case cases[] = {
        {"a full disk", true, 1000},
        {"no pixels to save", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 125 frames are about 2.08 s, past the 2 s lock of the previous share; otherwise the tap
        // below would be ignored and the case would pass without trying anything.
        frames(125);  // the share lock is over
        if (!c.pixels) engine::RenderTexture::setPixelProvider(nullptr);
        // Cleared so that the message found below must come from this attempt.
        events.logs.clear();
        {
            // The limit lives only in this block, so it is lifted again before the checks run. An
            // empty optional sets no limit.
            std::optional<testsupport::FileSizeLimit> fullDisk;
            if (c.diskRoom) fullDisk.emplace(c.diskRoom);
            tapAt(kShareOpenOnScreen);
        }
        EXPECT_EQ(events.callsOf("SaveImageAndroidJNI"), 1u) << "nothing to share";
        EXPECT_TRUE(events.logged("Image_Save.png")) << "the failure is logged";
        EXPECT_FALSE(menu->shareButton()->isEnabled()) << "the share was still answered";
        const std::string now = fileBytes(picture);
        // Compared as a plain condition so that a failure prints the two sizes and not the raw
        // bytes of both pictures.
        EXPECT_TRUE(now == shared) << "the earlier picture (" << shared.size() << " bytes) is now "
                                   << now.size() << " bytes";
    }
    // A failed save may leave no partial or temporary file beside the earlier picture.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        EXPECT_EQ(entry.path().filename(), "Image_Save.png") << "left behind";
    }
}

// With a banner reserve the scene is squeezed towards its top edge; the tap areas answer
// where the player sees them, not where they would be unsqueezed.
class screens_SqueezedMainMenu : public screentest::ScreenTest {};

TEST_F(screens_SqueezedMainMenu, TapAreasAnswerWhereTheyShow) {
    // The ratio is set before the menu is made, and the assertion on the scene's scale below
    // confirms that it took effect.
    engine::Settings::instance().setFloat("Scale_Ratio", 0.92f);
    runEmptyScene();
    engine::Director::instance().replaceScene(makeScene(ScreenId::HelloWorld_Main));
    frames(1);
    ASSERT_EQ(running(), "HelloWorld_Main");
    ASSERT_FLOAT_EQ(engine::Director::instance().runningScene()->getScaleY(), 0.92f);
    // 250 frames are about 4.17 s, so the tap areas are awake and a tap without effect is due to
    // its place.
    frames(250);
    // The play area spans y 191..341; squeezed from the top it shows at 258..396.
    tap(371, 220);
    EXPECT_EQ(events.effectsOf("main_play button.ogg"), 0u) << "below the area as it shows";
    // A point at height y shows at 1024 - (1024 - y) * 0.92, so 191 becomes about 258 and 341
    // about 396. The first tap at 220 lies only in the unsqueezed area and this one at 380 only in
    // the squeezed one, so each would fail if the wrong area were used.
    tap(371, 380);
    EXPECT_EQ(events.effectsOf("main_play button.ogg"), 1u) << "inside the area as it shows";
}

}  // namespace
