// The purchase against the real ad manager over the ad networks' sandbox.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/toolkit/ads/AdsFixture.h"
#include "game/toolkit/purchase/IAPManager.h"
#include "sdk/purchase/Purchasing.h"

namespace {

// Joins the shared ad fixture to the purchase sandbox, so that the flag saved by one side is read
// by the real code of the other.
class RemoveAdsWithAdsTest : public ads_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Both delays together come to 0.4 s, which the 0.5 s wait after the press covers.
    sdk::Sandbox::Set("/purchase/latency", 0.2);
    sdk::Sandbox::Set("/purchase/answerLatency", 0.2);
  }
};

TEST_F(RemoveAdsWithAdsTest, ThePurchaseRemovesTheShowingBannerAndLaterRequestsReturnWhileRewardedAdsStay) {
  AdsManager* ads = ReadyManager();
  ads->ShowBanner();
  AdvanceSeconds(1);
  ASSERT_TRUE(Logged("Showing AdMob banner."));
  engine::SceneObject* o = CreateObject("RemoveAds", nullptr, false);
  o->AddComponent<engine::Button>();
  o->AddComponent<sdk::purchase::CodelessIAPButton>()->productId = "com.glossmend.test.removeads";
  o->AddComponent<IAPManager>();
  o->SetActive(true);
  Step();
  o->GetComponent<engine::Button>()->Press();
  AdvanceSeconds(0.5);
  EXPECT_TRUE(Logged("Admob: Destroying Banner"));
  EXPECT_FALSE(o->activeSelf());
  log().Clear();
  ads->ShowBanner();
  ads->ShowInterAds();
  Step();
  // One refusal comes from the banner request and one from the interstitial. The log was cleared
  // just before, so earlier lines cannot add to the count.
  EXPECT_EQ(Count("Ads are removed"), 2);
  ads->ShowRewardedAds([] {}, [] {});
  AdvanceSeconds(5);
  EXPECT_TRUE(Logged("Showing AdMob Rewarded."));
  // Still 2 after the rewarded ad: that path must not be blocked by the purchase.
  EXPECT_EQ(Count("Ads are removed"), 2);
}

}  // namespace
