// The three ad-network stand-ins: scripted outcomes, delivery on the main loop after the
// scripted latency, and the shown ads on the test-ad screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "sdk/Sandbox.h"
#include "sdk/ads/AdScript.h"
#include "sdk/ads/Admob.h"
#include "sdk/ads/Max.h"
#include "sdk/ads/TestAdScreen.h"
#include "sdk/ads/UnityAds.h"
#include "sdk/common/Overlay.h"
#include "support/TestEngine.h"

namespace sdk::ads {
namespace {

class AdNetworksTest : public engine::test::EngineTest {
 protected:
  // Frames of 1/100 s until `done` holds; returns the real seconds that took (or -1).
  template <class F>
  double SecondsUntil(F done, double limit = 10) {
    // Unscaled time is the clock that latencies are counted in, so the measured span stays right
    // whatever the game's time scale is.
    const double start = engine::Time::unscaledTimeAsDouble();
    // The condition is tested before each step, so one that already holds gives 0 seconds. The
    // default limit of 10 allows 1000 frames of 0.01 s.
    for (int i = 0; i < limit * 100; ++i) {
      if (done()) return engine::Time::unscaledTimeAsDouble() - start;
      Step(1, 0.01);
    }
    return -1;
  }
};

TEST_F(AdNetworksTest, ScriptsAreReadFromTheUnitThenTheFormatThenTheNetwork) {
  Sandbox::Set("/admob/latency", 1.0);
  Sandbox::Set("/admob/interstitial/latency", 2.0);
  // The unit id holds a slash and a tilde, both special in a JSON pointer. Unescaped, the slash
  // would split the id into two path levels and the script would not be found.
  Sandbox::Set("/admob/units/" + AdScript::Escape("ca/x~y") + "/latency", 3.0);
  // All three levels apply to this unit and the narrowest wins, giving 3.0. Another interstitial
  // unit falls back to the format's 2.0, and a rewarded one, which has no format entry, to the
  // network's 1.0.
  EXPECT_EQ(AdScript("admob", "interstitial", "ca/x~y").Latency(), 3.0);
  EXPECT_EQ(AdScript("admob", "interstitial", "other").Latency(), 2.0);
  EXPECT_EQ(AdScript("admob", "rewarded", "other").Latency(), 1.0);
  EXPECT_EQ(AdScript("unity", "rewarded", "other").Latency(), 0.5);  // the default
  // With nothing scripted, an ad fills, even for an empty unit id.
  EXPECT_TRUE(AdScript("unity", "rewarded", "").Fill());
}

TEST_F(AdNetworksTest, EveryNetworkReportsALoadAfterItsLatencyAndNeverInsideTheCall) {
  Sandbox::Set("/admob/latency", 0.3);
  Sandbox::Set("/applovin/latency", 0.3);
  Sandbox::Set("/unity/latency", 0.3);
  // Initialisation has a latency of its own. At zero it completes in the single step below, so the
  // load is made on an initialised SDK and its 0.3 s is measured alone.
  Sandbox::Set("/unity/init/latency", 0.0);

  // One object listens for both initialisation and loads. It lives on the stack of the test, so it
  // outlasts the callbacks counted here.
  struct Unity : unityads::InitializationListener, unityads::LoadListener {
    int loaded = 0;
    void OnInitializationComplete() override {}
    void OnInitializationFailed(unityads::InitializationError, const std::string&) override {}
    void OnUnityAdsAdLoaded(const std::string&) override { ++loaded; }
    void OnUnityAdsFailedToLoad(const std::string&, unityads::LoadError, const std::string&) override {}
  } unity;
  unityads::Advertisement::Initialize("game", true, &unity);
  Step();

  int admob = 0, max = 0;
  max::MaxSdk::Interstitial()->OnAdLoaded.Add([&](std::string, max::AdInfo) { ++max; });
  // The callback hands over the ad as a shared pointer; keeping a copy here lets the test ask
  // about it after the callback has returned.
  std::shared_ptr<admob::FullScreenAd> held;
  admob::FullScreenAd::Load(admob::AdFormat::Interstitial, "unit",
                            [&](std::shared_ptr<admob::FullScreenAd> ad, std::optional<admob::AdError>) {
                              held = ad;
                              ++admob;
                            });
  max::MaxSdk::LoadInterstitial("unit");
  unityads::Advertisement::Load("Interstitial_Android", &unity);
  // All three loads have been requested by now, and a sum of zero shows that none of them answered
  // inside its own call.
  EXPECT_EQ(admob + max + unity.loaded, 0);
  const double took = SecondsUntil([&] { return admob + max + unity.loaded == 3; });
  // The loop only notices a result on a whole frame, so the tolerance is slightly more than one
  // frame of 0.01 s.
  EXPECT_NEAR(took, 0.3, 0.011);
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->CanShowAd());
  EXPECT_TRUE(max::MaxSdk::IsInterstitialReady("unit"));
}

TEST_F(AdNetworksTest, ScriptedNoFillAndEmptyIdsFailWithEachNetworksError) {
  // Only the interstitial format is scripted to fail, so the rewarded request below fails for its
  // empty id and not for lack of fill.
  Sandbox::Set("/admob/interstitial/fill", false);
  Sandbox::Set("/admob/interstitial/errorMessage", "Scripted no fill");
  std::vector<std::string> errors;
  admob::FullScreenAd::Load(admob::AdFormat::Interstitial, "unit",
                            [&](std::shared_ptr<admob::FullScreenAd> ad, std::optional<admob::AdError> e) {
                              EXPECT_FALSE(ad);
                              // A failed load gives a null ad and a filled error, so the optional
                              // can be read without a check here.
                              errors.push_back(e->ToString());
                            });
  admob::FullScreenAd::Load(
      admob::AdFormat::Rewarded, "",
      [&](std::shared_ptr<admob::FullScreenAd>, std::optional<admob::AdError> e) { errors.push_back(e->ToString()); });
  max::MaxSdk::Rewarded()->OnAdLoadFailed.Add(
      [&](std::string, max::ErrorInfo e) { errors.push_back(max::ErrorCodeName(e.Code)); });
  max::MaxSdk::LoadRewardedAd("");
  AdvanceSeconds(1);
  // Which network answers first is not part of the contract, so the match ignores order. No fill
  // is code 3 and an empty id code 1, while the other network reports an error name.
  EXPECT_THAT(errors, ::testing::UnorderedElementsAre("Code: 3, Message: Scripted no fill",
                                                      "Code: 1, Message: Invalid request: the ad unit id is empty",
                                                      "InvalidAdUnitId"));
}

TEST_F(AdNetworksTest, HeadlessFullScreenAdsCloseAfterTheirTimeAndARewardComesAtTheEndOfTheCountdown) {
  Sandbox::Set("/admob/latency", 0.0);
  // The show time drives both the countdown and the close; the waits below, 1.5 s and then 0.6 s,
  // are chosen around these 2 seconds.
  Sandbox::Set("/admob/showSeconds", 2.0);
  std::shared_ptr<admob::FullScreenAd> ad;
  admob::FullScreenAd::Load(admob::AdFormat::Rewarded, "unit",
                            [&](std::shared_ptr<admob::FullScreenAd> a, std::optional<admob::AdError>) { ad = a; });
  Step();
  ASSERT_TRUE(ad);
  std::vector<std::string> events;
  ad->Opened = [&] { events.push_back("opened"); };
  ad->Closed = [&] { events.push_back("closed"); };
  ad->Paid = [&](double) { events.push_back("paid"); };
  ad->Show([&](admob::Reward) { events.push_back("reward"); });
  // Show only queues its events, so handlers do not run inside the call; opened and paid follow on
  // the next step.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ad->CanShowAd());  // one show per load
  Step();
  EXPECT_THAT(events, ::testing::ElementsAre("opened", "paid"));
  EXPECT_TRUE(ad->OnScreen());
  AdvanceSeconds(1.5);
  EXPECT_EQ(events.size(), 2u);
  // About half a second is left at this point, and the label rounds it up to a whole second.
  EXPECT_NE(TestAdScreen::Label(1).find("Reward in 1 s"), std::string::npos) << TestAdScreen::Label(1);
  AdvanceSeconds(0.6);
  // By now about 2.1 s have passed, beyond the scripted 2. The reward must come before the close,
  // since game code may settle its result when the ad closes.
  EXPECT_THAT(events, ::testing::ElementsAre("opened", "paid", "reward", "closed"));
  EXPECT_EQ(TestAdScreen::ShowingCount(), 0);
}

TEST_F(AdNetworksTest, ADestroyedAdReportsNothingMore) {
  Sandbox::Set("/admob/latency", 0.2);
  std::shared_ptr<admob::FullScreenAd> ad;
  admob::FullScreenAd::Load(admob::AdFormat::Interstitial, "unit",
                            [&](std::shared_ptr<admob::FullScreenAd> a, std::optional<admob::AdError>) { ad = a; });
  AdvanceSeconds(0.3);
  ASSERT_TRUE(ad);
  int events = 0;
  ad->Opened = [&] { ++events; };
  ad->Show();
  // Destroy comes in the same frame as Show, while the opened event is still waiting for the loop,
  // so this checks that queued events are dropped too.
  ad->Destroy();
  EXPECT_EQ(TestAdScreen::ShowingCount(), 0);
  AdvanceSeconds(1);
  EXPECT_EQ(events, 0);

  // A banner view dropped before its load result.
  int loaded = 0;
  auto view = std::make_unique<admob::BannerView>("banner", admob::AdSize::Banner, admob::AdPosition::Bottom);
  view->Loaded = [&] { ++loaded; };
  view->LoadAd();
  // The view dies while its load is pending. The late result must neither call Loaded nor put a
  // banner on the screen, which the two checks below cover.
  view.reset();
  AdvanceSeconds(1);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(TestAdScreen::ShowingCount(), 0);
}

TEST_F(AdNetworksTest, AListenerGoneBeforeItsCallbackIsNotCalled) {
  Sandbox::Set("/unity/init/latency", 0.2);
  struct Listener : unityads::InitializationListener {
    // The count lives outside the listener, so it can still be read once the listener is
    // destroyed.
    int* calls;
    explicit Listener(int* c) : calls(c) {}
    void OnInitializationComplete() override { ++*calls; }
    void OnInitializationFailed(unityads::InitializationError, const std::string&) override { ++*calls; }
  };
  int calls = 0;
  auto listener = std::make_unique<Listener>(&calls);
  unityads::Advertisement::Initialize("game", false, listener.get());
  // The listener goes 0.2 s before the result is due. The initialisation itself still completes;
  // only the call to the listener is left out.
  listener.reset();
  AdvanceSeconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(unityads::Advertisement::isInitialized());
}

// The open overlay whose root is named `name`.
Overlay OverlayNamed(const std::string& name) {
  // An overlay's root can be null once its object is gone, so it is checked before its name is
  // read.
  for (const Overlay& o : Overlay::OpenOverlays())
    if (o.root() && o.root()->GetName() == name) return o;
  // With no match, an empty handle comes back; callers assert IsOpen before they use it.
  return {};
}

TEST_F(AdNetworksTest, InAWindowAnInterstitialWaitsForItsCloseButtonAndABannerReportsItsClicks) {
  // The test has no window, so without this the interstitial would close on its timer instead of
  // waiting for the button.
  TestAdScreen::ForceInteractive(true);
  Sandbox::Set("/applovin/latency", 0.0);
  // The show time is shorter than the 3 s waited below, so an ad that is still open proves that
  // the timer is ignored.
  Sandbox::Set("/applovin/showSeconds", 1.0);
  int hidden = 0, clicked = 0;
  max::MaxSdk::Interstitial()->OnAdHidden.Add([&](std::string, max::AdInfo) { ++hidden; });
  max::MaxSdk::Banner()->OnAdClicked.Add([&](std::string, max::AdInfo) { ++clicked; });
  max::MaxSdk::CreateBanner("banner", max::BannerPosition::BottomCenter);
  max::MaxSdk::LoadInterstitial("inter");
  // The banner and the interstitial both load with zero latency here, and both must be ready
  // before they are shown.
  Step(2);
  max::MaxSdk::ShowBanner("banner");
  ASSERT_EQ(TestAdScreen::ShowingCount(), 1);
  const engine::Rect banner = TestAdScreen::Bounds(1);
  // Screen coordinates start at the bottom, so y is 0 for a banner on the lower edge.
  EXPECT_EQ(banner.y, 0);  // bottom centre
  EXPECT_NEAR(banner.Center().x, engine::Screen::width() / 2.0f, 0.5f);
  Overlay strip = OverlayNamed("Test ad: AppLovin Banner");
  ASSERT_TRUE(strip.IsOpen());
  EXPECT_TRUE(strip.Press("Open ad"));
  Step(2);
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(strip.IsOpen());  // a click does not take a banner away

  max::MaxSdk::ShowInterstitial("inter");
  Step();
  AdvanceSeconds(3);  // no timer in a window
  EXPECT_EQ(hidden, 0);
  // The banner stays up beneath the interstitial, so two ads are showing; closing the interstitial
  // must bring the count back to one.
  EXPECT_EQ(TestAdScreen::ShowingCount(), 2);
  Overlay full = OverlayNamed("Test ad: AppLovin Interstitial");
  ASSERT_TRUE(full.IsOpen());
  EXPECT_NE(full.Texts().at(1).find("inter"), std::string::npos);
  EXPECT_TRUE(full.Press("Close"));
  Step(2);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(TestAdScreen::ShowingCount(), 1);
  max::MaxSdk::HideBanner("banner");
  Step();
  EXPECT_TRUE(Overlay::OpenOverlays().empty());
}

TEST_F(AdNetworksTest, ScriptedShowFailuresAndClicksAreReported) {
  Sandbox::Set("/unity/latency", 0.0);
  Sandbox::Set("/unity/init/latency", 0.0);
  Sandbox::Set("/unity/showSeconds", 0.5);
  Sandbox::Set("/unity/click", true);
  // The failure is scripted for one unit only, so the interstitial shown alongside it must still
  // run to its end.
  Sandbox::Set("/unity/units/Rewarded_Android/showFailure", "Scripted failure");
  // A single log shared by all the callbacks records the order across load and show, which
  // separate counters would lose.
  struct Listener : unityads::InitializationListener, unityads::LoadListener, unityads::ShowListener {
    std::vector<std::string> log;
    void OnInitializationComplete() override {}
    void OnInitializationFailed(unityads::InitializationError, const std::string&) override {}
    void OnUnityAdsAdLoaded(const std::string& p) override { log.push_back("loaded " + p); }
    void OnUnityAdsFailedToLoad(const std::string&, unityads::LoadError, const std::string&) override {}
    void OnUnityAdsShowFailure(const std::string& p, unityads::ShowError e, const std::string& m) override {
      log.push_back("failed " + p + " " + unityads::ToString(e) + " " + m);
    }
    void OnUnityAdsShowStart(const std::string& p) override { log.push_back("start " + p); }
    void OnUnityAdsShowClick(const std::string& p) override { log.push_back("click " + p); }
    void OnUnityAdsShowComplete(const std::string& p, unityads::ShowCompletionState s) override {
      log.push_back("complete " + p + (s == unityads::ShowCompletionState::COMPLETED ? " completed" : " other"));
    }
  } l;
  // This show is reported as a failure through the listener, not thrown, and it becomes the first
  // log entry.
  unityads::Advertisement::Show("Interstitial_Android", &l);  // before initialisation
  unityads::Advertisement::Initialize("game", false, &l);
  Step(2);
  unityads::Advertisement::Load("Interstitial_Android", &l);
  unityads::Advertisement::Load("Rewarded_Android", &l);
  Step(2);
  unityads::Advertisement::Show("Interstitial_Android", &l);
  unityads::Advertisement::Show("Rewarded_Android", &l);
  // The interstitial starts and the rewarded ad fails in the order they were shown. The scripted
  // click and the completion come later, within this second, as the show lasts 0.5 s.
  AdvanceSeconds(1);
  EXPECT_THAT(l.log, ::testing::ElementsAre("failed Interstitial_Android NOT_INITIALIZED The SDK is not initialized",
                                            "loaded Interstitial_Android", "loaded Rewarded_Android",
                                            "start Interstitial_Android",
                                            "failed Rewarded_Android VIDEO_PLAYER_ERROR Scripted failure",
                                            "click Interstitial_Android", "complete Interstitial_Android completed"));
}

}  // namespace
}  // namespace sdk::ads
