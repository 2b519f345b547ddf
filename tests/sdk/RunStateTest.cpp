// What a stand-in keeps belongs to the run: the next engine starts as a new install would,
// whatever the last one left behind (nothing is reset by hand between them).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "sdk/Sandbox.h"
#include "sdk/ads/Admob.h"
#include "sdk/ads/Max.h"
#include "sdk/ads/TestAdScreen.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/RemoteConfig.h"
#include "sdk/common/Overlay.h"
#include "sdk/consent/Consent.h"
#include "sdk/purchase/Purchasing.h"
#include "support/NextRun.h"

namespace sdk {
namespace {

using engine::test::ExpectNextRunsFresh;
using engine::test::TestEngine;

// The object starts inactive and is switched on only after productId is set, so the purchase
// button never becomes active without its product.
purchase::CodelessIAPButton* BuyButton(TestEngine& te) {
  engine::SceneObject* o = te.CreateObject("Buy", nullptr, false);
  o->AddComponent<engine::Button>();
  auto* b = o->AddComponent<purchase::CodelessIAPButton>();
  b->productId = "gems";
  o->SetActive(true);
  return b;
}

TEST(RunStateTest, EveryStandInStartsTheNextRunAfresh) {
  ExpectNextRunsFresh({
      {"sandbox settings", [](TestEngine&) { Sandbox::Set("/consent/latency", 9.0); },
       [](TestEngine&) {
         // The fallback of -1.0 differs from the 9.0 set before, so reading it back proves the key
         // is gone. The empty section also rules out any other consent setting.
         return Sandbox::Get("/consent/latency", -1.0) == -1.0 && Sandbox::Section("consent").empty();
       }},
      {"consent session",
       [](TestEngine& te) {
         consent::ConsentInformation::Update({}, nullptr);
         te.AdvanceSeconds(1);
         // The step proves that it really changed the state; without this, the later check would
         // pass even if the update had done nothing.
         ASSERT_TRUE(consent::ConsentInformation::IsConsentFormAvailable());
       },
       [](TestEngine&) {
         return !consent::ConsentInformation::IsConsentFormAvailable() && !consent::ConsentInformation::LastRequest();
       }},
      {"analytics readiness",
       [](TestEngine& te) {
         analytics::AnalyticsApp::CheckAndFixDependenciesAsync();
         te.AdvanceSeconds(1);
         ASSERT_TRUE(analytics::AnalyticsApp::IsReady());
       },
       [](TestEngine&) { return !analytics::AnalyticsApp::IsReady(); }},
      {"remote configuration",
       [](TestEngine& te) {
         // One key is only fetched and the other is only a default, so the check below covers both
         // places a value can come from.
         Sandbox::Set("/remoteConfig/values", {{"remote", 2}});
         analytics::RemoteConfig::SetDefaultsAsync({{"given", 1}});
         analytics::RemoteConfig::FetchAsync(3600);
         te.AdvanceSeconds(1);
         analytics::RemoteConfig::ActivateAsync();
         // Activation finishes on the main loop, so the source is Remote only after this step.
         te.Step();
         ASSERT_EQ(analytics::RemoteConfig::GetValue("remote").Source(), analytics::ValueSource::Remote);
       },
       [](TestEngine&) {
         return analytics::RemoteConfig::GetValue("given").Source() == analytics::ValueSource::Static &&
                analytics::RemoteConfig::GetValue("remote").Source() == analytics::ValueSource::Static;
       }},
      // A dialog still open when its run ends must not block the next run's purchases.
      {"purchase dialog", [](TestEngine& te) { BuyButton(te)->PurchaseProduct(); },
       [](TestEngine& te) {
         // The count must be exactly one: none would mean the old dialog still blocks the
         // purchase, two that its panel lived on.
         BuyButton(te)->PurchaseProduct();
         return Overlay::OpenOverlays().size() == 1;
       }},
      {"ad network consent", [](TestEngine&) { max::MaxSdk::SetHasUserConsent(true); },
       [](TestEngine&) { return !max::MaxSdk::HasUserConsent(); }},
      {"ad network counts", [](TestEngine&) { admob::MobileAds::Initialize(nullptr); },
       [](TestEngine&) { return admob::MobileAds::InitializeCount() == 0; }},
      {"test ad screen", [](TestEngine&) { ads::TestAdScreen::ForceInteractive(true); },
       [](TestEngine&) { return !ads::TestAdScreen::Interactive(); }},
  });
}

}  // namespace
}  // namespace sdk
