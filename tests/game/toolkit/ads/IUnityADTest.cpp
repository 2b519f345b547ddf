/*
 * Checks the Unity Ads wrapper through an AdsManager and a simulated Advertisement service:
 * platform ids, initialisation failure, and what happens after a show or load ends well, is
 * skipped or fails. Control runs from the manager's show calls to the wrapper, and back through
 * SDK callbacks that arrive some frames later, so each test advances time before looking. The
 * waits are tuned to fall between a callback and the end of the reload it starts, which makes them
 * sensitive to the simulated latencies.
 */
#include "game/toolkit/ads/IUnityAD.h"

#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "sdk/ads/TestAdScreen.h"
#include "sdk/ads/UnityAds.h"

namespace ads_test {
namespace {

using sdk::unityads::Advertisement;

class IUnityADTest : public AdsTest {};

TEST_F(IUnityADTest, GameIdAndPlacementsFollowThePlatformAndTestModeIsPassedOn) {
  struct Case {
    int platform;
    const char* game;
    const char* inter;
    const char* rewarded;
    const char* banner;
  };
  const Case cases[] = {
      {0, "glossmend-unity-android", "Interstitial_Android", "Rewarded_Android", "Banner_Android"},
      {1, "glossmend-unity-ios", "Interstitial_iOS", "Rewarded_iOS", "Banner_iOS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    AdsManager::Instance.Reset();
    AdsManager* m = MakeManager({{"adSDK", "UnityAds"}, {"m_Platform", c.platform}, {"DEFAULT_ENABLE_TEST_ADS", true}},
                                "Manager" + std::to_string(c.platform));
    // Half a second covers both initialisation and the first interstitial load, which the
    // readiness check below depends on.
    AdvanceSeconds(0.5);
    IUnityAD* u = Unity(m);
    EXPECT_EQ(u->gameId(), c.game);
    EXPECT_EQ(u->interstitialPlacement(), c.inter);
    EXPECT_EQ(u->rewardedPlacement(), c.rewarded);
    EXPECT_EQ(u->bannerPlacement(), c.banner);
    EXPECT_TRUE(Advertisement::testMode());
    EXPECT_TRUE(u->IsInterstitialReady());
    // Each manager is removed, and a frame run, before the next platform's manager is created.
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();
  }
}

TEST_F(IUnityADTest, AnUnknownPlatformGivesNoGameIdAndTheInitialisationFailsWithItsThreeLines) {
  AdsManager* m = ReadyManager({{"adSDK", "UnityAds"}, {"m_Platform", 2}});
  EXPECT_EQ(Unity(m)->gameId(), "");
  EXPECT_TRUE(Logged("Unity: Initialization failed.\nError: INVALID_ARGUMENT\n Message: The game id is empty"));
  EXPECT_FALSE(Unity(m)->IsRewardedAdReady());
}

TEST_F(IUnityADTest, ACompletedInterstitialIsNotReadyUntilItsReloadHasLoaded) {
  sdk::Sandbox::Set("/unity/showSeconds", 0.5);
  AdsManager* m = ReadyManager({{"adSDK", "UnityAds"}});
  m->ShowInterAds();
  EXPECT_TRUE(Logged("Showing Unity interstitial."));
  AdvanceSeconds(0.65);  // the show completed; the reload has been asked for
  EXPECT_TRUE(Logged("Unity: Show complete: Interstitial_Android"));
  EXPECT_FALSE(Unity(m)->IsInterstitialReady());
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Unity(m)->IsInterstitialReady());
  // Two loads in all: the first at start-up and one asked for when the show completed.
  EXPECT_EQ(Advertisement::LoadCount("Interstitial_Android"), 2);
}

TEST_F(IUnityADTest, ASkippedRewardedAdPaysNothingButLogsAndLoadsAgain) {
  sdk::Sandbox::Set("/unity/rewarded/showSeconds", 0.5);
  sdk::Sandbox::Set("/unity/rewarded/skip", true);
  AdsManager* m = ReadyManager({{"adSDK", "UnityAds"}});
  int paid = 0;
  m->ShowRewardedAds([&] { ++paid; }, nullptr);
  AdvanceSeconds(1.0);
  EXPECT_EQ(paid, 0);
  // This line is logged for a skipped ad as well, so it is no proof that a reward was paid; only
  // the counter tells.
  EXPECT_TRUE(Logged(" Rewarded ads completed: Assigning reward."));
  EXPECT_EQ(Advertisement::LoadCount("Rewarded_Android"), 2);
  // A completed one pays once, and the same completion reported again pays nothing.
  sdk::Sandbox::Set("/unity/rewarded/skip", false);
  // The second show relies on the reload made after the skip, which had time to finish in the
  // second that has just passed.
  m->ShowRewardedAds([&] { ++paid; }, nullptr);
  AdvanceSeconds(1.0);
  EXPECT_EQ(paid, 1);
  // Calling the callback by hand repeats a completion whose action has already been used up, so
  // the count stays at 1 and the missing action is logged.
  Unity(m)->OnUnityAdsShowComplete("Rewarded_Android", sdk::unityads::ShowCompletionState::COMPLETED);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(Logged(" Rewarded Action missing"));
}

TEST_F(IUnityADTest, AFailedInterstitialLoadStaysNotReadyForTheRun) {
  sdk::Sandbox::Set("/unity/interstitial/fill", false);
  AdsManager* m = ReadyManager({{"adSDK", "UnityAds"}});
  AdvanceSeconds(10.0);
  EXPECT_FALSE(Unity(m)->IsInterstitialReady());
  // A failed load is not retried, unlike in the AppLovin wrapper with its back-off: after 10 s the
  // count is still the single start-up load.
  EXPECT_EQ(Advertisement::LoadCount("Interstitial_Android"), 1);
}

TEST_F(IUnityADTest, AShowFailureFreesThePlacementSoLaterWalksReachTheNextNetwork) {
  sdk::Sandbox::Set("/unity/interstitial/showFailure", "The video player failed");
  // Unity comes first in the order, so AppLovin is reached only when Unity is not ready. The first
  // request therefore goes to Unity, and the one made during its reload falls through to AppLovin.
  AdsManager* m = ReadyManager({{"AdPriorityOrder", {"Unity", "Applovin"}}});
  m->ShowInterAds();
  EXPECT_TRUE(Logged("Showing Unity interstitial."));
  AdvanceSeconds(0.15);  // the failure has come; the reload has not yet loaded
  EXPECT_TRUE(Logged("Unity: Show failed: Interstitial_Android - VIDEO_PLAYER_ERROR - The video player failed"));
  EXPECT_FALSE(Unity(m)->IsInterstitialReady());
  m->ShowInterAds();
  EXPECT_TRUE(Logged("Showing AppLovin interstitial."));
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Unity(m)->IsInterstitialReady());  // loaded again
}

}  // namespace
}  // namespace ads_test
