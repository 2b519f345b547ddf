/*
 * Drives the manager through its public requests and judges the result from outside: by log lines,
 * by the sandbox networks' load counters and visibility queries, and by how many test ad screens
 * are up. The usual path is to script the sandbox, create the manager, move the manual clock past
 * the networks' answers, then make a request and look. That order matters, because the manager's
 * first loads are already reported within the second that ReadyManager advances. Many tests clear
 * the log after start-up, so that counts cover the request alone. Parameterised tables cover the
 * walks through the priority order and the app-open conditions, while single tests cover timing,
 * removal and repeated requests.
 */
#include "game/toolkit/ads/AdsManager.h"

#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "game/toolkit/analytics/FirebaseManager.h"
#include "game/toolkit/animation/DoFade.h"
#include "sdk/ads/Admob.h"
#include "sdk/ads/Max.h"
#include "sdk/ads/TestAdScreen.h"
#include "sdk/ads/UnityAds.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Base for the single tests here and for the parameterised fixtures below, which inherit the
// sandbox latencies set in AdsTest::SetUp.
class AdsManagerTest : public AdsTest {
 protected:
  // Which networks fill `format` ("interstitial", "rewarded", "banner", "mrec").
  static void Fill(const std::string& format, bool admob, bool applovin, bool unity) {
    // All three flags are written, false ones included, so no network is left on its default. The
    // format is pasted into the path: Fill("mrec", false, true, true) sets /admob/mrec/fill to
    // false and the other two to true.
    sdk::Sandbox::Set("/admob/" + format + "/fill", admob);
    sdk::Sandbox::Set("/applovin/" + format + "/fill", applovin);
    sdk::Sandbox::Set("/unity/" + format + "/fill", unity);
  }
  // Error-level lines alone, for tests that must show that passing over a network is not reported
  // as an error.
  std::vector<std::string> Errors() { return log().Messages(engine::LogLevel::Error); }
};

// ---- creation and initialisation --------------------------------------------------------------

TEST_F(AdsManagerTest, CreationAppliesTheProcessSettingsAndKeepsTheFirstCopy) {
  // MakeManager sets the fields while the object is inactive and then activates it. The checks
  // below run without moving the clock, so they prove that the settings take effect at activation
  // and not in a later frame.
  AdsManager* first = MakeManager({{"Frames", 30}, {"NeverSleepMode", true}});
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(AdsManager::Instance.Get(), first);
  EXPECT_EQ(&first->sceneObject().scene(), &engine::Engine::Current().persistentScene());

  // A later copy still applies its own settings (here: logging off) before it goes.
  AdsManager* second = MakeManager({{"Frames", 45}, {"ShowDebugLogs", false}}, "Copy");
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  // Logging is a process-wide switch, and the copy has just turned it off. From here on log lines
  // prove nothing, which is why the last check reads the SDK's own initialisation counter.
  EXPECT_FALSE(engine::Log::Enabled());
  // The copy is looked at before the clock moves, while it is marked for destruction; the pointer
  // is not used after that.
  EXPECT_TRUE(second->sceneObject().IsDestroying());
  AdvanceSeconds(0.5);
  EXPECT_EQ(AdsManager::Instance.Get(), first);
  EXPECT_EQ(sdk::admob::MobileAds::InitializeCount(), 1);  // the copy never started
}

TEST_F(AdsManagerTest, InitialisesTheSelectedNetworksInTheFixedOrderWhateverThePriority) {
  // The priority list is the exact reverse of the expected initialisation order, so an
  // implementation that followed the list would fail the sequence check.
  AdsManager* m = MakeManager({{"AdPriorityOrder", {"Unity", "Applovin", "Admob"}}});
  AdvanceSeconds(1.0);
  std::vector<std::string> init;
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
  // Everything else that the networks log during the second is left out.
  for (const std::string& line : log().Messages())
    if (line.rfind("Initializing ", 0) == 0 || line.rfind("SDK: ", 0) == 0) init.push_back(line);
  // ElementsAre compares order and length, so a network initialised twice, skipped or moved fails
  // here.
  EXPECT_THAT(init,
              ElementsAre("Initializing AdMob ID...", "SDK: ADMOB, Initializing...", "Initializing AppLovin ID...",
                          "SDK: APPLOVIN, Initializing...", "Initializing Unity ID...", "SDK: UNITY, Initializing..."));
  ASSERT_TRUE(Admob(m) && Applovin(m) && Unity(m));
  EXPECT_EQ(Admob(m)->sceneObject().GetName(), "AdmobAd");
  EXPECT_EQ(Applovin(m)->sceneObject().GetName(), "ApplovinAd");
  EXPECT_EQ(Unity(m)->sceneObject().GetName(), "UnityAd");
  // The adapters hang below the manager's own object. The fixture's Admob, Applovin and Unity
  // helpers rely on this, since they search the manager and its children.
  EXPECT_EQ(Admob(m)->sceneObject().transform().parent(), &m->transform());
  EXPECT_TRUE(Admob(m)->AdmobInitialized);
  // The settings asset gave the live ids (test mode is off by default).
  EXPECT_EQ(Admob(m)->interstitialUnit(), "glossmend-admob-android-interstitial");
  EXPECT_EQ(Applovin(m)->rewardedUnit(), "glossmend-applovin-android-rewarded");
  EXPECT_EQ(Unity(m)->gameId(), "glossmend-unity-android");
}

TEST_F(AdsManagerTest, RemoteSwitchesAreReadOnceAtCreationSoTheInAppDefaultsHoldForTheRun) {
  // The first scene: the analytics manager is there, but remote configuration is not ready yet.
  auto* firebase = CreateInactive<FirebaseManager>("FirebaseManager");
  // The field is set while the object is still inactive, so it is in place when activation runs.
  firebase->SelectedFirebaseSDK = FirebaseSDK(3);
  firebase->sceneObject().SetActive(true);
  // The remote value is the opposite of the in-app default below, so the outcome tells which of
  // the two was used.
  sdk::Sandbox::Set("/remoteConfig/values", {{"enable_ads", true}});
  AdsManager* m = MakeManager({{"DEFAULT_ENABLE_ADS", false}});
  EXPECT_TRUE(log().ContainsSubstring("Returning default value: Key: enable_ads"));
  AdvanceSeconds(5.0);  // remote configuration has become ready meanwhile
  log().Clear();
  // Asked after remote configuration has become ready with true, the manager still refuses: it
  // keeps the false it took at creation. That no adapter exists shows that initialisation was
  // stopped by the same value.
  m->ShowInterAds();
  EXPECT_TRUE(Logged("Remote Config: ADS are disabled."));
  EXPECT_EQ(Admob(m), nullptr);
}

TEST_F(AdsManagerTest, OnceEveryNetworkHasAnsweredNothingRunsPerFrame) {
  AdsManager* m = ReadyManager();
  m->ShowInterAds();  // a walk that shows nothing...
  m->ShowBigBannerAds();
  // The medium rectangle has to be taken down explicitly. It counts as a showing screen for as
  // long as it is up, and the last check expects 0.
  m->DestroyBigBanner();
  AdvanceSeconds(10.0);  // ...and a shown interstitial that has closed and been replaced
  // No routine may be left polling and no call left queued for the main thread. A wait that never
  // ended would show up here, even though nothing is visible on screen.
  EXPECT_EQ(engine::Engine::Current().routines().Count(), 0u);
  EXPECT_EQ(engine::MainThread::Pending(), 0u);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
}

TEST_F(AdsManagerTest, InitialisationStopsEarlyWithItsLogLine) {
  struct Case {
    const char* name;
    nlohmann::json fields;
    const char* line;
    // Whether adapter components are expected under the manager; it is false in all three rows,
    // since initialisation stops before creating them.
    bool adapters;
  };
  const Case cases[] = {
      {"remote switch off", {{"DEFAULT_ENABLE_ADS", false}}, "Remote Config: ADS are disabled.", false},
      {"empty priority order",
       {{"AdPriorityOrder", nlohmann::json::array()}},
       "Error: No ad priority values assigned in AdPriorityOrder. Please configure the ad priority settings.",
       false},
      {"no network selected",
       {{"adSDK", "None"}},
       "Error: No Ad SDK has been initialized. Please check your settings and SDK assignments.",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset the next manager would count as a later copy and be destroyed, as the
    // first test shows, and its log line would never come.
    AdsManager::Instance.Reset();
    // Lines of the previous case must not satisfy this one.
    log().Clear();
    AdsManager* m = MakeManager(c.fields, c.name);
    AdvanceSeconds(0.5);
    EXPECT_TRUE(Logged(c.line));
    EXPECT_EQ(Admob(m) != nullptr, c.adapters);
    EXPECT_FALSE(Logged("Initializing AdMob ID..."));
    // Destroy marks the object and the Step lets the removal happen, so that no manager of this
    // case is still running in the next.
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();
  }
}

// A content folder without settings/AdSettings.json.
class NoSettingsTest : public AdsTest {
 protected:
  // The callback that could fill the scratch folder does nothing, so the engine starts on content
  // without the settings asset.
  NoSettingsTest() : AdsTest(engine::test::ScratchContent("ads-no-settings", [](const std::filesystem::path&) {})) {}
};

TEST_F(NoSettingsTest, AMissingSettingsAssetLeavesInitialisationWaitingAndRequestsFindNothing) {
  AdsManager* m = MakeManager();
  // Two seconds is twenty times the sandbox latency, so a missing adapter here means that
  // initialisation is held up, not merely late.
  AdvanceSeconds(2.0);
  EXPECT_EQ(Admob(m), nullptr);
  EXPECT_FALSE(Logged("Initializing AdMob ID..."));
  int rewardNotReady = 0;
  // With no adapter at all the rewarded walk still ends in the not-ready action, exactly once. A
  // caller waiting for one of its two actions is therefore not left hanging.
  m->ShowRewardedAds(nullptr, [&] { ++rewardNotReady; });
  Step();
  EXPECT_EQ(rewardNotReady, 1);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
}

// ---- the priority walks -----------------------------------------------------------------------

struct WalkCase {
  // Also becomes the last part of the test's name, so it must be unique within its table and made
  // of letters, digits or underscores.
  const char* name;
  nlohmann::json fields;        // adSDK, AdPriorityOrder
  bool admob, applovin, unity;  // which networks fill the format
  const char* shown;            // the network whose show line comes, or "" when nothing shows
  // Counts how often the "No ... ad is ready to be shown." line comes. An entry adds one when its
  // network is not selected or does not serve the format; a selected network that merely has no ad
  // loaded adds nothing.
  int errors;                   // entries that cannot serve the format
};
// GoogleTest finds this overload by argument type and uses it to print the parameter, in place of
// a dump of the struct's bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkTest : public AdsManagerTest, public ::testing::WithParamInterface<WalkCase> {
 protected:
  AdsManager* Prepared(const std::string& format) {
    const WalkCase& c = GetParam();
    // Must come before ReadyManager, whose second of clock time includes the first loads; a later
    // change would not affect ads already held.
    Fill(format, c.admob, c.applovin, c.unity);
    // Gives shown ads a known length of one second, which the rewarded test relies on when it
    // advances 1.5 s to get past the end.
    for (const char* n : {"admob", "applovin", "unity"}) sdk::Sandbox::Set(std::string("/") + n + "/showSeconds", 1.0);
    AdsManager* m = ReadyManager(c.fields);
    log().Clear();
    return m;
  }
  // Looks at the first character only, which is the terminating zero when the case names no
  // network.
  bool Shows() const { return *GetParam().shown != 0; }
};

// The walk ends at the first entry that shows, so entries after it add no error. With AdMob
// unselected and the order AdMob, AppLovin, Unity, the first entry logs once and AppLovin shows: 1
// error. With nothing selected all three entries log: 3.
const WalkCase kFullScreenWalks[] = {
    {"AllReadyTheFirstInOrder", nlohmann::json::object(), true, true, true, "AdMob", 0},
    {"FirstNotReadyIsPassedOverSilently", nlohmann::json::object(), false, true, true, "AppLovin", 0},
    {"OnlyTheLastReady", nlohmann::json::object(), false, false, true, "Unity", 0},
    {"NoneReady", nlohmann::json::object(), false, false, false, "", 0},
    {"FirstNotSelectedLogsAndTheNextShows", {{"adSDK", "AppLovin|UnityAds"}}, true, true, true, "AppLovin", 1},
    {"CustomOrder", {{"AdPriorityOrder", {"Unity", "Admob", "Applovin"}}}, true, true, true, "Unity", 0},
    {"OnlyTheThirdNetworkInTheOrder", {{"AdPriorityOrder", {"Unity"}}}, true, true, true, "Unity", 0},
    {"NothingSelected", {{"adSDK", "None"}}, true, true, true, "", 3},
};

// Adds nothing but a suite name, to which the table is bound. Both tests below run over the same
// rows, once with interstitials and once with rewarded ads.
class FullScreenWalkTest : public WalkTest {};

TEST_P(FullScreenWalkTest, InterstitialShowsFromTheFirstSelectedPresentAndReadyNetworkThenRunsItsAction) {
  AdsManager* m = Prepared("interstitial");
  int after = 0;
  // No loading panel is configured, so the walk finishes inside this call and the checks need no
  // Step.
  m->ShowInterAds([&] { ++after; });
  // When no network is named, the text searched for has an empty gap in the middle and the
  // expected count is 0.
  EXPECT_EQ(Count(std::string("Showing ") + GetParam().shown + " interstitial."), Shows() ? 1 : 0);
  EXPECT_EQ(Count("No interstitial ad is ready to be shown."), GetParam().errors);
  EXPECT_EQ(after, 1);  // after the walk, shown or not
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), Shows() ? 1 : 0);
}

TEST_P(FullScreenWalkTest, RewardedHandsItsActionToTheNetworkOrRunsNotReadyOnce) {
  AdsManager* m = Prepared("rewarded");
  int rewarded = 0, notReady = 0;
  m->ShowRewardedAds([&] { ++rewarded; }, [&] { ++notReady; });
  EXPECT_EQ(Count(std::string("Showing ") + GetParam().shown + " Rewarded."), Shows() ? 1 : 0);
  EXPECT_EQ(Count("No rewarded ad is ready to be shown."), GetParam().errors);
  EXPECT_EQ(notReady, Shows() ? 0 : 1);
  EXPECT_EQ(rewarded, 0);  // not before the network grants it
  // The ad lasts 1 s, so it has closed by now and its reward has been granted.
  AdvanceSeconds(1.5);
  EXPECT_EQ(rewarded, Shows() ? 1 : 0);
  // Checked a second time to catch a not-ready action that runs late, or in addition to the
  // reward.
  EXPECT_EQ(notReady, Shows() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullScreenWalkTest, ::testing::ValuesIn(kFullScreenWalks),
                         [](const auto& info) { return std::string(info.param.name); });

class MediumRectangleWalkTest : public WalkTest {};

TEST_P(MediumRectangleWalkTest, ServesOnlyFromTheFirstTwoNetworks) {
  AdsManager* m = Prepared("mrec");
  m->ShowBigBannerAds();
  EXPECT_EQ(Count(std::string("Showing ") + GetParam().shown + " Med banner."), Shows() ? 1 : 0);
  // Here the Unity entry counts as one that cannot serve the format, whatever its fill flag says.
  // If AdMob and AppLovin are selected but empty, they stay silent and Unity's entry gives the
  // single line.
  EXPECT_EQ(Count("No Med banner ad is ready to be shown."), GetParam().errors);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), Shows() ? 1 : 0);
}

// In the last row AdMob logs as unselected, then AppLovin shows and ends the walk before Unity is
// reached, which gives 1 error and not 2.
const WalkCase kMediumRectangleWalks[] = {
    {"AllReadyTheFirstInOrder", nlohmann::json::object(), true, true, true, "AdMob", 0},
    {"FirstNotReadyTheSecondShowsBeforeTheThirdEntry", nlohmann::json::object(), false, true, true, "AppLovin", 0},
    {"NoneOfTheTwoReadyTheThirdEntryLogs", nlohmann::json::object(), false, false, true, "", 1},
    {"OnlyTheThirdNetworkInTheOrder", {{"AdPriorityOrder", {"Unity"}}}, true, true, true, "", 1},
    {"AdmobNotSelected", {{"adSDK", "AppLovin|UnityAds"}}, true, true, true, "AppLovin", 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, MediumRectangleWalkTest, ::testing::ValuesIn(kMediumRectangleWalks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AfterItsRemovalTheAdmobMediumRectangleGivesWayToAppLovins) {
  AdsManager* m = ReadyManager();
  m->ShowBigBannerAds();
  EXPECT_TRUE(Logged("Showing AdMob Med banner."));
  m->DestroyBigBanner();
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
  // AdMob's rectangle was destroyed and no new one is loaded for it, so its entry is passed over
  // and AppLovin's takes its place.
  m->ShowBigBannerAds();
  EXPECT_TRUE(Logged("Showing AppLovin Med banner."));
  EXPECT_TRUE(sdk::max::MaxSdk::ViewVisible(Applovin(m)->mrecUnit()));
  m->DestroyBigBanner();  // AppLovin's is only hidden and comes back
  EXPECT_FALSE(sdk::max::MaxSdk::ViewVisible(Applovin(m)->mrecUnit()));
  // The same AppLovin line is already in the log from the earlier show; without this clear the
  // final check would pass on the old one.
  log().Clear();
  m->ShowBigBannerAds();
  EXPECT_TRUE(Logged("Showing AppLovin Med banner."));
}

// ---- banners ----------------------------------------------------------------------------------

TEST_F(AdsManagerTest, BannerWalkWaitsForTheFirstNetworksResultBeforeTryingTheNext) {
  // The load begins about 0.1 s in, after initialisation, and so fails at about 3.1 s. The first
  // check below falls at 1.0 + 1.5 = 2.5 s, before the failure, and the second at 3.5 s, after it.
  sdk::Sandbox::Set("/admob/banner/latency", 3.0);
  sdk::Sandbox::Set("/admob/banner/fill", false);
  AdsManager* m = ReadyManager();
  log().Clear();
  m->ShowBanner();
  AdvanceSeconds(1.5);  // AdMob has not reported: AppLovin, ready long ago, is not tried
  EXPECT_FALSE(Logged("Showing AppLovin banner."));
  EXPECT_FALSE(sdk::max::MaxSdk::ViewVisible(Applovin(m)->bannerUnit()));
  AdvanceSeconds(1.0);  // AdMob's failed load arrives
  EXPECT_TRUE(Logged("Admob: Banner ads failed to load: No fill"));
  EXPECT_TRUE(Logged("Showing AppLovin banner."));
  EXPECT_TRUE(sdk::max::MaxSdk::ViewVisible(Applovin(m)->bannerUnit()));
  // A selected network whose load failed is passed over without an error line.
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AdsManagerTest, ASecondBannerRequestWhileOneIsShowingShowsNothing) {
  AdsManager* m = ReadyManager();
  m->ShowBanner();
  EXPECT_TRUE(Logged("Showing AdMob banner."));
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
  log().Clear();
  m->ShowBanner();
  Step();
  // One line for each entry of the default order: the banner already on screen is not offered
  // again, and the walk does not bring up another network's beside it.
  EXPECT_EQ(Count("No banner ad is ready to be shown."), 3);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
  // Removal: the AdMob banner is destroyed for the run, so the next walk falls to AppLovin.
  m->DestroyBanner();
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
  m->ShowBanner();
  EXPECT_TRUE(Logged("Showing AppLovin banner."));
}

TEST_F(AdsManagerTest, BannerRequestsDuringAWaitingWalkJoinItInsteadOfEachShowingABanner) {
  // AdMob's banner arrives at about 2.1 s, while AppLovin's is there at about 0.2 s. The walk that
  // AppLovin's load starts is therefore still waiting at 0.5 s, when the two requests are made.
  sdk::Sandbox::Set("/admob/banner/latency", 2.0);
  AdsManager* m = MakeManager({{"ShowBannerOnLoad", true}});
  AdvanceSeconds(0.5);  // AppLovin's banner loaded and started a walk; AdMob's has not reported
  m->ShowBanner();
  m->ShowBanner();
  AdvanceSeconds(3.0);  // AdMob's banner loads and starts a walk of its own
  EXPECT_EQ(Count("Showing AdMob banner."), 1);
  EXPECT_EQ(Count("Admob: Showing Banner"), 1);
  // AppLovin was ready first, but being ready early does not let it overtake the first network in
  // the order.
  EXPECT_EQ(Count("Showing AppLovin banner."), 0);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
}

TEST_F(AdsManagerTest, ThirdNetworkAloneInTheOrderServesNoBanner) {
  AdsManager* m = ReadyManager({{"AdPriorityOrder", {"Unity"}}});
  log().Clear();
  m->ShowBanner();
  Step();
  // The order has a single entry, so the line comes once, against three times with the default
  // order.
  EXPECT_EQ(Count("No banner ad is ready to be shown."), 1);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
}

// ---- gates ------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, RemoteSwitchOffStopsEveryRequestAndRunsNoAction) {
  AdsManager* m = ReadyManager({{"DEFAULT_ENABLE_ADS", false}});
  EXPECT_EQ(Admob(m), nullptr);
  // Start-up logs the same "disabled" line; left in, it would be added to the five counted below.
  log().Clear();
  // One counter serves all three actions, so a zero at the end proves that neither the after-show,
  // the reward nor the not-ready action ran.
  int actions = 0;
  m->ShowBanner();
  m->ShowBigBannerAds();
  m->ShowInterAds([&] { ++actions; });
  m->ShowRewardedAds([&] { ++actions; }, [&] { ++actions; });
  m->ShowAppOpen();
  AdvanceSeconds(3.0);
  // One line per request: banner, medium rectangle, interstitial, rewarded and app-open.
  EXPECT_EQ(Count("Remote Config: ADS are disabled."), 5);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
}

TEST_F(AdsManagerTest, RemovedAdsStopEveryFormatButRewarded) {
  AdsManager* m = ReadyManager({{"ShowAppOpenInBackground", true}});
  // Set after start-up, when the ads have already been loaded, so it is the check at the time of
  // the request that must stop them. The next test sets it before the manager exists and covers
  // the loads.
  RemoveAds();
  log().Clear();
  int after = 0, rewarded = 0, notReady = 0;
  m->ShowBanner();
  m->ShowBigBannerAds();
  m->ShowInterAds([&] { ++after; });
  Step();
  EXPECT_EQ(Count("Ads are removed"), 3);
  // The after-show action does not run when ads are removed, although it does run after a walk
  // that finds nothing ready. Callers must not count on it in both cases.
  EXPECT_EQ(after, 0);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
  m->ShowRewardedAds([&] { ++rewarded; }, [&] { ++notReady; });
  Step();
  EXPECT_TRUE(Logged("Showing AdMob Rewarded."));
  engine::Application::NotifyPause(true);
  engine::Application::NotifyPause(false);
  // The pause and the resume each log the line, which makes 2.
  EXPECT_EQ(Count("No App Open"), 2);
  AdvanceSeconds(6.0);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(notReady, 0);
}

TEST_F(AdsManagerTest, RemovedAtInitialisationOnlyRewardedAndAppOpenAdsAreRequested) {
  // Must precede the manager's creation, because the first loads are chosen during initialisation.
  RemoveAds();
  AdsManager* m = ReadyManager();
  using sdk::admob::AdFormat;
  EXPECT_EQ(sdk::admob::LoadCount(AdFormat::Interstitial), 0);
  EXPECT_EQ(sdk::admob::BannerLoadCount(sdk::admob::AdSize::Banner), 0);
  EXPECT_EQ(sdk::admob::LoadCount(AdFormat::Rewarded), 1);
  EXPECT_EQ(sdk::admob::LoadCount(AdFormat::AppOpen), 1);
  EXPECT_EQ(sdk::max::MaxSdk::LoadCount(Applovin(m)->bannerUnit()), 0);
  EXPECT_EQ(sdk::max::MaxSdk::LoadCount(Applovin(m)->interstitialUnit()), 0);
  EXPECT_EQ(sdk::max::MaxSdk::LoadCount(Applovin(m)->rewardedUnit()), 1);
  EXPECT_EQ(sdk::unityads::Advertisement::LoadCount(Unity(m)->interstitialPlacement()), 0);
  EXPECT_EQ(sdk::unityads::Advertisement::LoadCount(Unity(m)->rewardedPlacement()), 1);
}

// ---- app-open on resume and the 2-second window after a full-screen show ----------------------

struct AppOpenCase {
  const char* name;
  nlohmann::json fields;
  bool removed;
  bool adFills;
  // Refers to the last of the three notices alone; the first resume and the pause must show
  // nothing in any row.
  bool shown;
};
void PrintTo(const AppOpenCase& c, std::ostream* os) { *os << c.name; }

class AppOpenOnResumeTest : public AdsManagerTest, public ::testing::WithParamInterface<AppOpenCase> {};

TEST_P(AppOpenOnResumeTest, ShowsOnlyUnderItsConditionsAndNeverOnTheFirstNotice) {
  const AppOpenCase& c = GetParam();
  sdk::Sandbox::Set("/admob/appopen/fill", c.adFills);
  if (c.removed) RemoveAds();
  // The manager itself is not needed afterwards: the notices are sent through Application and
  // reach it from there.
  ReadyManager(c.fields);
  engine::Application::NotifyPause(false);  // the first notice, a resume: never an ad
  Step();
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
  EXPECT_FALSE(Logged("App resumed from the background. Attempting to show App Open Ad."));
  engine::Application::NotifyPause(true);
  Step();
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);  // a pause shows none either
  engine::Application::NotifyPause(false);
  Step();
  EXPECT_EQ(Logged("App resumed from the background. Attempting to show App Open Ad."), c.shown);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), c.shown ? 1 : 0);
  // Three notices are sent: resume, pause, resume. The line comes for each when ads are removed or
  // the row leaves the switch out, hence 3. In the rows with no ad ready or AdMob unselected the
  // count is 0, although no ad shows there either. The test is for the key's presence, so a row
  // that set the switch to false would need a different condition.
  EXPECT_EQ(Count("No App Open"), c.removed || !c.fields.contains("ShowAppOpenInBackground") ? 3 : 0);
}

const AppOpenCase kAppOpenCases[] = {
    {"SwitchedOn", {{"ShowAppOpenInBackground", true}}, false, true, true},
    {"OffByDefault", nlohmann::json::object(), false, true, false},
    {"AdsRemoved", {{"ShowAppOpenInBackground", true}}, true, true, false},
    {"NoAppOpenAdReady", {{"ShowAppOpenInBackground", true}}, false, false, false},
    {"AdmobNotSelected", {{"ShowAppOpenInBackground", true}, {"adSDK", "AppLovin|UnityAds"}}, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, AppOpenOnResumeTest, ::testing::ValuesIn(kAppOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, NoAppOpenWithinTwoGameSecondsOfAFullScreenShow) {
  // Short enough that the interstitial is gone before the first resume, so it is the time window
  // and not an ad on screen that holds the app-open ad back.
  sdk::Sandbox::Set("/admob/interstitial/showSeconds", 0.5);
  AdsManager* m = ReadyManager({{"ShowAppOpenInBackground", true}});
  engine::Application::NotifyPause(true);  // the first notice
  m->ShowInterAds();
  Step();
  AdvanceSeconds(1.0);  // the interstitial has closed; 1 s after its show
  engine::Application::NotifyPause(false);
  Step();
  EXPECT_FALSE(Logged("App resumed from the background. Attempting to show App Open Ad."));
  SetTimeScale(0);  // the window counts game time: it does not run out while the game stands
  AdvanceSeconds(5.0);
  engine::Application::NotifyPause(false);
  Step();
  EXPECT_FALSE(Logged("App resumed from the background. Attempting to show App Open Ad."));
  SetTimeScale(1);
  // One game second passed before the stop and one passes now. With the two single Steps taken at
  // normal speed, that is just over the 2 s window; the five seconds at time scale 0 add nothing.
  AdvanceSeconds(1.0);
  engine::Application::NotifyPause(false);
  Step();
  EXPECT_TRUE(Logged("App resumed from the background. Attempting to show App Open Ad."));
}

// ---- the loading panel ------------------------------------------------------------------------

TEST_F(AdsManagerTest, LoadingPanelShowsForTwoGameSecondsAndTheAdWaitsUntilItsHideHasEnded) {
  engine::SceneObject* panelObject = CreateObject("LoadingPanel");
  panelObject->AddComponent<engine::Image>();
  auto* panel = panelObject->AddComponent<DoFade>();
  // The two durations differ so that the stages can be told apart: the hide lasts 0.5 s, long
  // enough for a check to fall in the middle of it.
  panel->ShowDuration = 0.1f;
  panel->HideDuration = 0.5f;
  // Created active, as in the scene: the manager hides it at its creation.
  AdsManager* m = MakeManager({{"ShowLoadingPanel", true}, {"LoadingPanel", {{"ref", "LoadingPanel"}}}});
  AdvanceSeconds(1.0);
  EXPECT_FALSE(panelObject->activeSelf());
  log().Clear();
  int after = 0;
  m->ShowInterAds([&] { ++after; });
  Step();
  EXPECT_TRUE(panelObject->activeSelf());
  SetTimeScale(0);  // the panel's 2 seconds are game time
  AdvanceSeconds(3.0);
  EXPECT_TRUE(panelObject->activeSelf());
  SetTimeScale(1);
  // In game time since the request, this check falls at about 1.9 s, with the panel still up. The
  // next falls at 2.1 s, during the hide that runs from 2.0 to 2.5 s, and the last at 2.7 s, after
  // it.
  AdvanceSeconds(1.9);
  EXPECT_FALSE(Logged("Showing AdMob interstitial."));
  AdvanceSeconds(0.2);  // 2 s: the hide starts; the ad waits for its end
  EXPECT_FALSE(Logged("Showing AdMob interstitial."));
  EXPECT_EQ(after, 0);
  AdvanceSeconds(0.6);
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_TRUE(Logged("Showing AdMob interstitial."));
  // The after-show action is held back together with the ad, so it runs once the panel has gone
  // and not at the request.
  EXPECT_EQ(after, 1);
}

// A rewarded ad on screen keeps its reward: a load that lands while it is up (here one asked
// for by a scene binding) is not shown over it, and serves the next ask once it has closed.
TEST_F(AdsManagerTest, ARewardedAdOnScreenKeepsItsRewardWhenAnotherLoadsMeanwhile) {
  struct Case {
    const char* name;
    const char* sdk;
    // Calls the adapter directly, past the manager, to start a load at a moment when the manager
    // would not ask for one.
    std::function<void(AdsManager*)> reload;
  };
  const Case cases[] = {
      {"Unity", "UnityAds", [](AdsManager* m) { Unity(m)->LoadUnityRewarded(); }},
      {"AppLovin", "AppLovin", [](AdsManager* m) { Applovin(m)->LoadRewardedAd(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk::Sandbox::Set("/unity/rewarded/showSeconds", 1.0);
    sdk::Sandbox::Set("/applovin/rewarded/showSeconds", 1.0);
    // The previous case's manager must not be taken for the first copy, or this one would be
    // destroyed at its creation.
    AdsManager::Instance.Reset();
    AdsManager* m = ReadyManager({{"adSDK", c.sdk}});
    int first = 0, second = 0, notReady = 0;
    m->ShowRewardedAds([&] { ++first; }, nullptr);
    Step();
    c.reload(m);
    // The new load takes 0.1 s and the ad on screen lasts 1 s, so at 0.3 s the late ad has arrived
    // while the first is still up.
    AdvanceSeconds(0.3);  // the late one has loaded; the first is still up
    m->ShowRewardedAds([&] { ++second; }, [&] { ++notReady; });
    Step();
    EXPECT_EQ(notReady, 1);
    EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
    AdvanceSeconds(1.5);
    EXPECT_EQ(first, 1);
    // The refused request is dropped, not queued: its reward action does not run when the first ad
    // pays out.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
    m->ShowRewardedAds([&] { ++second; }, [&] { ++notReady; });
    AdvanceSeconds(1.5);
    EXPECT_EQ(second, 1);
    // Still 1 from the refused request. The late ad was kept and served this one at once, so its
    // not-ready action did not run.
    EXPECT_EQ(notReady, 1);
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();
  }
}

}  // namespace
}  // namespace ads_test
