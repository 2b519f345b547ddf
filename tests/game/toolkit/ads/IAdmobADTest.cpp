#include "game/toolkit/ads/IAdmobAD.h"

#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "sdk/ads/Admob.h"
#include "sdk/ads/TestAdScreen.h"

namespace ads_test {
namespace {

using sdk::admob::AdFormat;
using sdk::admob::LoadCount;

class IAdmobADTest : public AdsTest {};

TEST_F(IAdmobADTest, UnitIdsFollowPlatformAndTestModeTrimmed) {
  struct Case {
    const char* name;
    int platform;
    bool test;
    const char* inter;
    const char* mrec;
  };
  const Case cases[] = {
      {"Android live", 0, false, "live-android-inter", "live-android-mrec"},
      {"Android test", 0, true, "test-android-inter", "test-android-banner"},
      {"iOS live", 1, false, "live-ios-inter", "live-ios-mrec"},
      {"iOS test", 1, true, "test-ios-inter", "test-ios-banner"},
      {"another platform value", 2, true, "", ""},
  };
  auto ids = [](const std::string& p) {
    return nlohmann::json{{"BannerID", " " + p + "-banner\t"},
                          {"MedBannerID", p + "-mrec "},
                          {"InterID", "\n" + p + "-inter"},
                          {"RewardedID", p + "-rewarded"},
                          {"AppOpenID", p + "-appopen"}};
  };
  nlohmann::json settings = {{"AdmobAndroidLiveID", ids("live-android")},
                             {"AdmobIosLiveID", ids("live-ios")},
                             {"AdmobAndroidTestingID", ids("test-android")},
                             {"AdmobIOSTestingID", ids("test-ios")}};
  // The test sets name the banner id for the medium rectangle.
  settings["AdmobAndroidTestingID"]["MedBannerID"] = "test-android-banner";
  settings["AdmobIOSTestingID"]["MedBannerID"] = "test-ios-banner";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsManager::Instance.Reset();
    AdsManager* m = MakeManager(
        {{"adSDK", "AdMob"}, {"m_Platform", c.platform}, {"DEFAULT_ENABLE_TEST_ADS", c.test}, {"adSettings", settings}},
        c.name);
    AdvanceSeconds(0.5);
    ASSERT_TRUE(Admob(m));
    EXPECT_EQ(Admob(m)->interstitialUnit(), c.inter);
    EXPECT_EQ(Admob(m)->medBannerUnit(), c.mrec);
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();
  }
}

TEST_F(IAdmobADTest, EveryReadyEntryOfTheInitialisationMapRequestsAndTheLastEntryDecides) {
  struct Case {
    const char* name;
    nlohmann::json adapters;
    bool initialised;
    int requests;
    const char* notReadyLine;
  };
  const Case cases[] = {
      {"two ready", {{{"name", "A"}, {"ready", true}}, {{"name", "B"}, {"ready", true}}}, true, 2, ""},
      {"last not ready",
       {{{"name", "A"}, {"ready", true}}, {{"name", "B"}, {"ready", false}}},
       false,
       1,
       "Admob: Adapter: B not ready."},
      {"last ready",
       {{{"name", "A"}, {"ready", false}}, {{"name", "B"}, {"ready", true}}},
       true,
       1,
       "Admob: Adapter: A not ready."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk::Sandbox::Set("/admob/init/adapters", c.adapters);
    AdsManager::Instance.Reset();
    const int before = LoadCount(AdFormat::Interstitial),
              bannersBefore = sdk::admob::BannerLoadCount(sdk::admob::AdSize::Banner);
    AdsManager* m = MakeManager({{"adSDK", "AdMob"}}, c.name);
    AdvanceSeconds(1.0);
    EXPECT_EQ(Admob(m)->AdmobInitialized, c.initialised);
    EXPECT_EQ(LoadCount(AdFormat::Interstitial) - before, c.requests);
    EXPECT_EQ(sdk::admob::BannerLoadCount(sdk::admob::AdSize::Banner) - bannersBefore, c.requests);
    if (*c.notReadyLine) {
      EXPECT_TRUE(Logged(c.notReadyLine));
    }
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();
  }
}

TEST_F(IAdmobADTest, RewardedLoadsStopAfterThreeFailuresInARowUntilAShowFindsNoneReady) {
  sdk::Sandbox::Set("/admob/rewarded/fill", false);
  AdsManager* m = ReadyManager({{"adSDK", "AdMob"}});
  EXPECT_EQ(LoadCount(AdFormat::Rewarded), 3);
  EXPECT_EQ(Count("Admob: Rewarded Ads failed to load with response: Code: 3, Message: No fill"), 3);
  AdvanceSeconds(5.0);
  EXPECT_EQ(LoadCount(AdFormat::Rewarded), 3);  // no retry after the third
  log().Clear();
  EXPECT_FALSE(Admob(m)->IsRewardedAdReady());
  EXPECT_TRUE(Logged("Admob: Max retry attempts reached. Stopping ad requests."));
  EXPECT_EQ(LoadCount(AdFormat::Rewarded), 3);

  // A show that finds no ad resets the count and asks again; a success keeps it at 0.
  sdk::Sandbox::Set("/admob/rewarded/fill", true);
  Admob(m)->ShowAdmobRewardedAds(nullptr);
  EXPECT_TRUE(Logged("Admob: Rewarded ad is not ready yet."));
  EXPECT_EQ(LoadCount(AdFormat::Rewarded), 4);
  AdvanceSeconds(0.5);
  EXPECT_TRUE(Admob(m)->IsRewardedAdReady());
}

TEST_F(IAdmobADTest, AppOpenShownOnLoadOnlyForTheFirstAdAndOncePerLoad) {
  sdk::Sandbox::Set("/admob/appopen/showSeconds", 0.5);
  AdsManager* m = MakeManager({{"adSDK", "AdMob"}, {"ShowAppOpenAdOnLoad", true}});
  AdvanceSeconds(0.5);
  EXPECT_EQ(Count("Admob: Showing AppOpen ads Ads"), 1);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
  AdvanceSeconds(1.0);  // closed, and the replacement has loaded
  EXPECT_TRUE(Logged("Admob: App open ad closed."));
  EXPECT_EQ(LoadCount(AdFormat::AppOpen), 2);
  EXPECT_EQ(Count("Admob: Showing AppOpen ads Ads"), 1);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
  ASSERT_TRUE(m->CanShowADOpenAD());

  // One show per held ad: the second call asks for a new one instead.
  Admob(m)->ShowAppOpenAd();
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
  Admob(m)->ShowAppOpenAd();
  EXPECT_EQ(LoadCount(AdFormat::AppOpen), 2);  // the ad on screen is not replaced (see below)
}

TEST_F(IAdmobADTest, AnAppOpenAdThatCannotShowOnLoadAsksForOneMoreAndNoMore) {
  // An ad that loads but can never be shown: the show-on-load asks for a new one, and that
  // one's load must not ask again (the mark is cleared before the show).
  sdk::Sandbox::Set("/admob/appopen/expired", true);
  MakeManager({{"adSDK", "AdMob"}, {"ShowAppOpenAdOnLoad", true}});
  AdvanceSeconds(3.0);
  EXPECT_EQ(LoadCount(AdFormat::AppOpen), 2);
  EXPECT_EQ(Count("Admob: Showing AppOpen ads Ads"), 1);
}

TEST_F(IAdmobADTest, ALoadAskedForWhileAnAdOfItsFormatIsOnScreenLeavesThatAdShowing) {
  sdk::Sandbox::Set("/admob/showSeconds", 2.0);
  AdsManager* m = ReadyManager({{"adSDK", "AdMob"}});
  m->ShowInterAds();
  Step();
  ASSERT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
  const int loads = LoadCount(AdFormat::Interstitial);
  m->ShowInterAds();  // the readiness test answers false while the ad is up
  m->ShowRewardedAds();
  Step();
  EXPECT_EQ(LoadCount(AdFormat::Interstitial), loads);
  AdvanceSeconds(1.0);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 2);  // the interstitial and the rewarded ad
  AdvanceSeconds(1.5);
  EXPECT_EQ(Count("Admob: Interstitial ad closed."), 1);
  EXPECT_EQ(LoadCount(AdFormat::Interstitial), loads + 1);  // the close asks for the next
}

// One constant latency: an ad closes and its replacement starts loading; the next ask finds
// nothing and starts a second load; the third ask shows the first replacement, and the second
// load arrives while it is on screen. That ad must stay up, close and pay, and the late one
// must serve the next ask without a new load.
TEST_F(IAdmobADTest, ALoadArrivingWhileAnAdIsOnScreenIsKeptForTheNextShow) {
  struct Case {
    const char* name;
    AdFormat format;
    const char* closedLine;
    const char* loadedPrefix;
    bool rewarded;
  };
  const Case cases[] = {
      {"rewarded", AdFormat::Rewarded, "Admob: Rewarded ad closed.", "Admob: Rewarded Ads loaded successfully", true},
      {"interstitial", AdFormat::Interstitial, "Admob: Interstitial ad closed.", "Admob: Interstitial Ads loaded",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk::Sandbox::Set("/admob/showSeconds", 0.5);
    AdsManager::Instance.Reset();
    AdsManager* m = ReadyManager({{"adSDK", "AdMob"}});
    int paid = 0;
    auto ask = [&] {
      if (c.rewarded) {
        m->ShowRewardedAds([&] { ++paid; }, nullptr);
      } else {
        m->ShowInterAds();
      }
    };
    auto startingWith = [&](const std::string& prefix) {
      int n = 0;
      for (const std::string& line : log().Messages()) n += line.rfind(prefix, 0) == 0;
      return n;
    };
    auto stepUntil = [&](const std::function<bool()>& done) {
      for (int i = 0; i < 600 && !done(); ++i) Step();
      ASSERT_TRUE(done());
    };
    ask();
    stepUntil([&] { return Count(c.closedLine) == 1; });  // the replacement is loading
    Step();
    const int loaded = startingWith(c.loadedPrefix);
    ask();  // nothing ready: a second load, one frame behind the first
    EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 0);
    stepUntil([&] { return startingWith(c.loadedPrefix) == loaded + 1; });
    ask();  // shows the first replacement; the second load lands while it is up
    Step();
    ASSERT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
    stepUntil([&] { return startingWith(c.loadedPrefix) == loaded + 2; });
    EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
    stepUntil([&] { return Count(c.closedLine) == 2; });
    if (c.rewarded) {
      EXPECT_EQ(paid, 2);
    }

    const int loads = LoadCount(c.format);
    ask();  // the late one, kept
    Step();
    EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), 1);
    stepUntil([&] { return Count(c.closedLine) == 3; });
    if (c.rewarded) {
      EXPECT_EQ(paid, 3);
    }
    EXPECT_EQ(LoadCount(c.format), loads + 1);  // only the last close asked for another
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();
  }
}

TEST_F(IAdmobADTest, ARewardRunsItsActionOnceAndAShowWithoutOneLogsTheMissingAction) {
  sdk::Sandbox::Set("/admob/rewarded/showSeconds", 0.5);
  AdsManager* m = ReadyManager({{"adSDK", "AdMob"}});
  int paid = 0;
  m->ShowRewardedAds([&] { ++paid; }, nullptr);
  AdvanceSeconds(1.5);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(Logged("Admob: Rewarded ad granted a reward."));
  m->ShowRewardedAds();
  AdvanceSeconds(1.5);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(Logged("Admob: Rewarded Action missing"));
}

TEST_F(IAdmobADTest, ShowsAndDestroysWithNothingHeldOnlyLog) {
  AdsManager* m = ReadyManager({{"adSDK", "AdMob"}});
  IAdmobAD* a = Admob(m);
  a->DestroyBanner();
  EXPECT_EQ(a->CurrentBannerStatus(), AdsStatus::NotReady);
  log().Clear();
  a->DestroyBanner();
  a->AdmobBannerHide();
  a->ShowAdmobBanner();
  a->DestroyInterAds();
  a->DestroyInterAds();
  EXPECT_TRUE(Logged("Admob: Banner view is null, cannot destroy."));
  EXPECT_TRUE(Logged("Admob: Banner view is null, cannot hide."));
  EXPECT_TRUE(Logged("Admob: Banner is not ready yet."));
  EXPECT_TRUE(Logged("Admob: Interstitial ad is null, cannot destroy."));
  EXPECT_EQ(a->CurrentBannerStatus(), AdsStatus::NotReady);
}

}  // namespace
}  // namespace ads_test
