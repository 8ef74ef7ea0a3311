#include "bridge/PlatformSeam.h"

#include "bridge/DesktopPlatformSide.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/NativeEntries.h"
#include "bridge/PlatformClasses.h"
#include "bridge/demoClass.h"
#include "game/GameTestFixture.h"

namespace {

using gametest::GameTest;

using PlatformSeamTest = GameTest;

// Without a handler the call returns false and nothing else happens, but it still leaves a trace.
// The same holds for a call made by the game itself, which is why the count goes from 1 to 2.
TEST_F(PlatformSeamTest, MethodNobodyAnswersIsSkippedButTraced) {
    EXPECT_FALSE(PlatformSeam::instance().callStaticVoid("some/Class", "missing", "()V"));
    ASSERT_EQ(rec.platform.size(), 1u);
    EXPECT_EQ(rec.platform[0].cls, "some/Class");
    EXPECT_EQ(rec.platform[0].args, "[]");
    demoClass::ShowFullScreenAd();  // the game goes on
    EXPECT_EQ(rec.platform.size(), 2u);
}

TEST_F(PlatformSeamTest, HandlerGetsTheArgumentsAndTheTraceHasThemAsJson) {
    PlatformSeam::Args got;
    PlatformSeam::instance().registerHandler(platform::kAndroidJNIClass, "SaveImageAndroidJNI",
                                             "(Ljava/lang/String;)V",
                                             [&](const PlatformSeam::Args& args) { got = args; });
    demoClass::Open_Share_Sheet();
    EXPECT_EQ(got, PlatformSeam::Args{"Image_Save.png"});
    ASSERT_EQ(rec.platform.size(), 1u);
    EXPECT_EQ(rec.platform[0].args, R"(["Image_Save.png"])");
    EXPECT_EQ(PlatformSeam::argsJson({"a\"b", "\xc3\xa9"}), R"(["a\"b","\u00E9"])");
}

TEST_F(PlatformSeamTest, MissingAnalyticsMethodsAreLoggedUnderTheirTag) {
    GoogleAnalytics::sendScreen("Pelvaro_MiniGames");
    GoogleAnalytics::setTrackerWithTrackingId("UA-1");
    EXPECT_TRUE(rec.logged("GoogleAnalyticsJni: Failed to find static method of sendScreen"));
    EXPECT_TRUE(
        rec.logged("GoogleAnalyticsJni: Failed to find static method of setTrackerWithTrackingId"));
    ASSERT_EQ(rec.platform.size(), 2u);
    EXPECT_EQ(rec.platform[0].args, R"(["Pelvaro_MiniGames"])");

    // The failures logged above would still be found by the check for "Failed to find", so the log
    // has to be emptied first.
    rec.logs.clear();
    DesktopPlatformSide::install(PlatformSeam::instance());
    GoogleAnalytics::sendScreen("Pelvaro_MiniGames");
    EXPECT_FALSE(rec.logged("Failed to find"));
    EXPECT_TRUE(rec.logged("analytics: screen Pelvaro_MiniGames"));
}

// Each method is looked up with its exact signature, so a changed signature on either side shows
// here by name. The calls after the table then run some of the handlers and check what they log.
TEST_F(PlatformSeamTest, DesktopAnswersEveryCallTheGameMakes) {
    DesktopPlatformSide::install(PlatformSeam::instance());
    PlatformSeam& seam = PlatformSeam::instance();
    struct Method {
        const char *cls, *name, *signature;
    };
    const Method kMethods[] = {
        {platform::kApplicationClass, "getInstance", platform::kSigApplicationObject},
        {platform::kApplicationClass, "showMore", platform::kSigApplicationObject},
        {platform::kApplicationClass, "hideMore", platform::kSigApplicationObject},
        {platform::kApplicationClass, "mainScreenTrue", platform::kSigApplicationObject},
        {platform::kApplicationClass, "mainScreenFalse", platform::kSigApplicationObject},
        {platform::kActivityClass, "showInterstitialAd", platform::kSigVoid},
        {platform::kAndroidJNIClass, "SaveImageAndroidJNI", platform::kSigString},
        {platform::kAnalyticsClass, "sendScreen", platform::kSigString},
        {platform::kAnalyticsClass, "setTrackerWithTrackingId", platform::kSigString},
    };
    for (const Method& m : kMethods)
        EXPECT_TRUE(seam.hasStaticMethod(m.cls, m.name, m.signature)) << m.name;

    demoClass::Open_Share_Sheet();
    const std::string written = engine::FileUtils::instance().writablePath() + "/Image_Save.png";
    EXPECT_TRUE(rec.logged("share: picture written to " + written));
    // The log shows that this call is the back key action. On the desktop it must not end the
    // game, which the Director check at the end confirms.
    demoClass::getInstance();
    EXPECT_TRUE(rec.logged("back key: the desktop stays open"));
    demoClass::ShowFullScreenAd();
    EXPECT_TRUE(rec.logged("advertising: interstitial (none on the desktop)"));
    EXPECT_FALSE(engine::Director::instance().hasEnded());
}

TEST_F(PlatformSeamTest, TheStandInInTheBrowserSaysSo) {
    // The host argument changes the wording of the messages, so no line may mention the desktop
    // here.
    DesktopPlatformSide::install(PlatformSeam::instance(), DesktopPlatformSide::Host::Browser);
    demoClass::getInstance();
    demoClass::ShowFullScreenAd();
    EXPECT_TRUE(rec.logged("back key: the page stays open"));
    EXPECT_TRUE(rec.logged("advertising: interstitial (none in the browser)"));
    EXPECT_FALSE(rec.logged("desktop"));
    EXPECT_FALSE(engine::Director::instance().hasEnded());
}

// The flag starts false, one entry turns it on, and the entry for a shown video turns it off
// again.
TEST_F(PlatformSeamTest, RewardedVideoEntriesKeepTheFlag) {
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
    EXPECT_TRUE(callNativeEntry("isAdColonyAdAvailable", ""));
    EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());
    EXPECT_TRUE(rec.logged("AdColony ad Available"));
    EXPECT_TRUE(callNativeEntry("AdColonyVideoShown", ""));
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
    EXPECT_TRUE(rec.logged("AdColony Video Compelte"));
    // One store for each of the two entries that change the flag: first true, then false.
    EXPECT_EQ(rec.storesOf("isAdColonyAdAvailable"), 2u);
    // Load drops whatever is only in memory, so the value read next must come from the file. The
    // fallback is true, so a false can only be the stored one and not a missing key.
    engine::Settings::instance().load();  // flushed
    EXPECT_FALSE(engine::Settings::instance().getBool("isAdColonyAdAvailable", true));
    EXPECT_TRUE(callNativeEntry("saveShareCallback", ""));
    EXPECT_TRUE(rec.logged("Sharing Done"));
}

}  // namespace
