/*
 * Drives the AppLovin ad wrapper through a real AdsManager against a simulated MAX SDK, checking
 * load retries, reward payment, banner state, platform ids and consent. A test first sets sandbox
 * values for fill and show length, then builds a manager and moves the engine on frame by frame,
 * since SDK answers arrive only as time passes. Results are read from the SDK's load counters, the
 * wrapper's state and the captured log. Sandbox settings must precede the load or show they are
 * meant to affect.
 */
#include "game/toolkit/ads/IApplovinAD.h"

#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "sdk/ads/Max.h"
#include "sdk/ads/TestAdScreen.h"
#include "sdk/consent/Consent.h"

namespace ads_test {
namespace {

using sdk::max::MaxSdk;

class IApplovinADTest : public AdsTest {
 protected:
  // Game times at which the SDK was asked to load `unit`, frame by frame for `seconds`.
  std::vector<double> LoadTimes(const std::string& unit, double seconds) {
    std::vector<double> times;
    // Loads made before the call are not reported, because counting starts from the current total.
    int seen = MaxSdk::LoadCount(unit);
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      Step();
      // One entry is added per load, so two loads within one frame give the same time twice.
      for (int n = MaxSdk::LoadCount(unit); seen < n; ++seen) times.push_back(engine::Time::timeAsDouble());
    }
    return times;
  }
};

TEST_F(IApplovinADTest, FailedFullScreenLoadsBackOffTwoToTheMinOfSixAndTheAttemptInGameSeconds) {
  sdk::Sandbox::Set("/applovin/interstitial/fill", false);
  AdsManager* m = MakeManager({{"adSDK", "AppLovin"}});
  // This wait must end before the first load is requested, so that t[0] is that first load. Were
  // it already counted, t[0] would be the first reload and the first gap would be about 4 s, not
  // 2.
  AdvanceSeconds(0.1);
  IApplovinAD* a = Applovin(m);
  ASSERT_TRUE(a);
  // The seven back-offs add up to 190 s (2+4+8+16+32+64+64) plus seven latencies, so 200 s is
  // enough for the eight loads that bound them. The second 64 shows the cap: a seventh failure no
  // longer doubles the wait.
  const std::vector<double> t = LoadTimes("glossmend-applovin-android-interstitial", 200);
  ASSERT_GE(t.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // Each reload comes its back-off after the failure, which arrives one latency after the load.
    EXPECT_NEAR(t[i + 1] - t[i], expected[i] + kLatency, 2.0 / 60);
  }
  EXPECT_TRUE(Logged("Applovin: Interstitial failed to load with error code: NoFill"));
}

TEST_F(IApplovinADTest, BackOffStandsStillAtTimeScaleZeroAndOneSuccessRestartsIt) {
  sdk::Sandbox::Set("/applovin/rewarded/fill", false);
  const std::string unit = "glossmend-applovin-android-rewarded";
  MakeManager({{"adSDK", "AppLovin"}});
  AdvanceSeconds(0.5);  // the first load failed; its reload is due 2 s later
  ASSERT_EQ(MaxSdk::LoadCount(unit), 1);
  SetTimeScale(0);
  // The 10 s here pass in frames but not in game time, so a back-off running on real time would
  // have reloaded by now.
  AdvanceSeconds(10.0);
  EXPECT_EQ(MaxSdk::LoadCount(unit), 1);
  SetTimeScale(1);
  AdvanceSeconds(1.9);
  EXPECT_EQ(MaxSdk::LoadCount(unit), 2);  // 2 s of game time after the failure
  AdvanceSeconds(4.2);
  EXPECT_EQ(MaxSdk::LoadCount(unit), 3);  // then 4 s
  sdk::Sandbox::Set("/applovin/rewarded/fill", true);
  AdvanceSeconds(8.2);
  EXPECT_EQ(MaxSdk::LoadCount(unit), 4);  // 8 s later: this one fills
  EXPECT_TRUE(Logged("Applovin: Rewarded ad loaded"));
  // After a success the next failure waits 2 s again.
  sdk::Sandbox::Set("/applovin/rewarded/fill", false);
  // This load goes straight to the SDK, yet its failure still reaches the wrapper, which schedules
  // the reload. Three failures came before the success, so an attempt count that was not reset
  // would wait 16 s and the 3 s window below would stay empty.
  MaxSdk::LoadRewardedAd(unit);
  AdvanceSeconds(0.2);
  const std::vector<double> t = LoadTimes(unit, 3.0);
  ASSERT_EQ(t.size(), 1u);
}

TEST_F(IApplovinADTest, ARewardPaysItsActionOnceAndAMissingActionIsLoggedBeforeTheRewardLine) {
  sdk::Sandbox::Set("/applovin/rewarded/showSeconds", 0.5);
  AdsManager* m = ReadyManager({{"adSDK", "AppLovin"}});
  int paid = 0;
  m->ShowRewardedAds([&] { ++paid; }, nullptr);
  AdvanceSeconds(1.5);
  EXPECT_EQ(paid, 1);
  // The SDK reporting the reward again (or for another ad shown without an action) pays nothing.
  log().Clear();
  Applovin(m)->OnRewardedAdReceivedRewardEvent("unit", {}, {});
  EXPECT_EQ(paid, 1);
  EXPECT_THAT(log().Messages(),
              ::testing::ElementsAre(" Applovin: Rewarded Action missing", "Applovin: Rewarded ad received reward"));
}

TEST_F(IApplovinADTest, BannerRemovalKeepsTheLoadStateAndAppOpenIsNeverReady) {
  AdsManager* m = ReadyManager({{"adSDK", "AppLovin"}});
  IApplovinAD* a = Applovin(m);
  ASSERT_EQ(a->CurrentBannerStatus(), AdsStatus::Ready);
  a->ShowApplovin_Banner();
  EXPECT_TRUE(MaxSdk::ViewVisible(a->bannerUnit()));
  a->DestroyBanner();
  EXPECT_FALSE(MaxSdk::ViewVisible(a->bannerUnit()));
  // Destroying the banner takes away the view but not the record that an ad was loaded, so
  // readiness must not be read as visibility.
  EXPECT_TRUE(a->IsBannerReady());
  EXPECT_EQ(a->CurrentBannerStatus(), AdsStatus::Ready);
  EXPECT_FALSE(a->IsAppOpenAdReady());
  EXPECT_EQ(MaxSdk::BannerBackground(a->bannerUnit()).a, 1.0f);  // opaque black
}

TEST_F(IApplovinADTest, AnUnknownPlatformLeavesTheIdsUnsetSoEveryLoadFails) {
  AdsManager* m = ReadyManager({{"adSDK", "AppLovin"}, {"m_Platform", 2}});
  EXPECT_EQ(Applovin(m)->bannerUnit(), "");
  EXPECT_TRUE(Logged("Applovin: Banner ad failed to load with error code: InvalidAdUnitId"));
  EXPECT_EQ(Applovin(m)->CurrentBannerStatus(), AdsStatus::NotReady);
}

TEST_F(IApplovinADTest, TheSdkIsToldTheConsentThePlayerGave) {
  struct Case {
    const char* name;
    int status;          // what the consent step stored: 0 unknown, 1 not required, 3 obtained
    const char* choice;  // the form's answer
    bool consent;
  };
  const Case cases[] = {
      {"no answer yet", 0, "", false},
      {"consent not required", 1, "", true},
      {"agreed", 3, "agree", true},
      {"declined", 3, "decline", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The singleton slot is emptied so that this case's manager can take it.
    AdsManager::Instance.Reset();
    engine::PreferenceStore::SetInt(sdk::consent::ConsentForm::kStatusKey, c.status);
    engine::PreferenceStore::SetString(sdk::consent::ConsentForm::kChoiceKey, c.choice);
    // The SDK starts with the opposite answer, so a case passes only if the manager really passes
    // the consent on.
    MaxSdk::SetHasUserConsent(!c.consent);
    AdsManager* m = MakeManager({{"adSDK", "AppLovin"}}, c.name);
    AdvanceSeconds(0.2);
    EXPECT_EQ(MaxSdk::HasUserConsent(), c.consent);
    engine::SceneObject::Destroy(&m->sceneObject());
    // One frame lets the destruction finish before the next case builds its manager.
    Step();
  }
}

TEST_F(IApplovinADTest, TheSdkKeyComesFromTheSettingsAndShipsEmpty) {
  AdsManager* m = ReadyManager({{"adSDK", "AppLovin"}});
  EXPECT_EQ(Applovin(m)->sdkKey(), "");
}

}  // namespace
}  // namespace ads_test
