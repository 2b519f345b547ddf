/*
 * Runs the AdMob side of the game's ads, from picking unit ids to loading, showing and dropping
 * ads. Initialize_Admob copies the settings, fills the id strings and starts the SDK, whose
 * completion callback leads into the Request functions. Banners live in two views that report back
 * through flags. Interstitial, rewarded and app-open ads pass through a FullScreenSlot: a load
 * fills held, a show moves the ad to shown, and its closing callback releases it and asks for
 * another if held is empty. The ids must be set before a request, and an ad must be in shown
 * before its Show call runs.
 */
#include "game/toolkit/ads/IAdmobAD.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/ads/AdFormats.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using engine::Log;
using Morvane::SaveManager::SaveManager;
namespace admob = sdk::admob;

GLOSSMEND_DEFINE(IAdmobAD);

namespace {
// Strips white space from both ends and keeps inner spaces. For two spaces, ab and a newline, the
// first kept index is 2 and the last is 3, so substr takes 3 - 2 + 1 = 2 characters.
std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  const size_t b = s.find_first_not_of(ws);
  // A string of nothing but white space has no first kept character; without this return substr
  // would get npos as its start and throw.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}
}  // namespace

// Read from the saved preferences at each call, so a change takes effect at the next banner or
// interstitial request.
bool IAdmobAD::IsAd_Removed() const { return SaveManager::Prefs::GetBool(SharedVariables::RemoveAds, false, false); }

// Reads the slot and starts no load, unlike the interstitial and rewarded readiness tests.
bool IAdmobAD::IsAppOpenAdReady() const { return appOpenAd.CanShow(); }

// ---- full-screen slots ------------------------------------------------------------------------

void IAdmobAD::FullScreenSlot::DestroyHeld() {
  // held may be empty, as the Request functions call this before a load whether or not an ad is
  // waiting. The ad in shown is left alone.
  if (held) held->Destroy();
  held.reset();
}

void IAdmobAD::FullScreenSlot::Keep(std::shared_ptr<admob::FullScreenAd> ad) {
  // The ad held so far is destroyed first, because overwriting the pointer would drop it without
  // the Destroy call. When two loads overlap, the later result wins.
  DestroyHeld();
  held = std::move(ad);
}

admob::FullScreenAd& IAdmobAD::FullScreenSlot::MoveToScreen() {
  // held must be set, since the result is dereferenced at once; the three show functions test
  // CanShow first. The move leaves held empty, so a load that finishes during the show has a free
  // place.
  shown = std::move(held);
  return *shown;
}

void IAdmobAD::FullScreenSlot::Release(const std::weak_ptr<admob::FullScreenAd>& ad) {
  // Locking gives a strong reference for the length of this function, so the ad outlives
  // shown.reset() even when that drops the slot's last one. If A is shown and B is held, a report
  // from A empties shown and leaves B; a second report from A finds no match and returns.
  const std::shared_ptr<admob::FullScreenAd> gone = ad.lock();
  if (!gone || gone != shown) return;
  shown->Destroy();
  shown.reset();
}

void IAdmobAD::FullScreenSlot::Clear() {
  // Drops both references without a Destroy call, unlike DestroyHeld and Release.
  held.reset();
  shown.reset();
}

// ---- initialisation ---------------------------------------------------------------------------

engine::Routine IAdmobAD::Initialize_Admob(std::shared_ptr<AdSettings> adSettings, Platform platform,
                                           bool showBannerOnLoad, bool appOpenOnLoad, bool Testing) {
  // With null settings the ids and positions keep the values they already had, and initialisation
  // goes on.
  if (adSettings) {
    AdmobAndroidLiveID = adSettings->AdmobAndroidID();
    AdmobIosLiveID = adSettings->AdmobIosID();
    AdmobAndroidTestingID = adSettings->AdmobAndroidTestID();
    AdmobIOSTestingID = adSettings->AdmobIosTestID();
    BannerPosition = adSettings->AdmobBannerPos();
    BigBannerPosition = adSettings->AdmobMedBannerPos();
  }
  // The steps below depend on these fields: the id choice reads the platform and the test flag,
  // and the load callbacks read the two show-on-load flags. They have to be set before the first
  // co_await.
  EnableTestIds = Testing;
  m_Platform = platform;
  ShowAppOpenAdOnLoad = appOpenOnLoad;
  ShowBannerOnLoad = showBannerOnLoad;
  co_await Set_Ads_IDs_Before_Initializing();
  co_await InitializeAdmob();
}

engine::Routine IAdmobAD::Set_Ads_IDs_Before_Initializing() {
  // Stays null for a platform that is neither Android nor IOS; the unit ids then keep their
  // previous values.
  const AdmobIds* set = nullptr;
  if (m_Platform == Platform::Android) set = EnableTestIds ? &AdmobAndroidTestingID : &AdmobAndroidLiveID;
  else if (m_Platform == Platform::IOS) set = EnableTestIds ? &AdmobIOSTestingID : &AdmobIosLiveID;
  if (set) {
    BannerAdsID = Trim(set->BannerID);
    MedBannerAdsID = Trim(set->MedBannerID);
    InterstitialAdsID = Trim(set->InterID);
    RewardedAdsID = Trim(set->RewardedID);
    AppOpenAdsID = Trim(set->AppOpenID);
  }
  co_await engine::NextFrame();
}

engine::Routine IAdmobAD::InitializeAdmob() {
  Log::Info("SDK: ADMOB, Initializing...");
  // Compares the platform the game is running on, not m_Platform, which the caller passes in and
  // which picks the ids.
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer)
    admob::MobileAds::SetAppPausesInBackground(true);
  engine::Handle<IAdmobAD> self(this);
  admob::MobileAds::Initialize([self](const std::vector<admob::AdapterStatus>& map) {
    if (IAdmobAD* a = self.Get()) a->OnInitializationComplete(map);
  });
  co_await engine::NextFrame();
}

void IAdmobAD::OnInitializationComplete(const std::vector<admob::AdapterStatus>& map) {
  for (const admob::AdapterStatus& entry : map) {
    if (entry.state == admob::AdapterState::NotReady) {
      AdmobInitialized = false;
      Log::Error("Admob: Adapter: " + entry.name + " not ready.");
      continue;
    }
    Log::Info("Admob: Adapter: " + entry.name + " is initialized.");
    AdmobInitialized = true;
    // The first list holds the formats whose Request functions return early when ads are removed;
    // the requests in the second have no such test.
    RequestFormats(*this, IsAd_Removed(),
                   {&IAdmobAD::RequestBannerAd, &IAdmobAD::RequestMedBannerAd, &IAdmobAD::RequestInterstitialAd},
                   {&IAdmobAD::RequestAppOpenAd, &IAdmobAD::RequestRewardedAd});
  }
}

// ---- banners ----------------------------------------------------------------------------------

void IAdmobAD::RequestBannerAd() {
  if (IsAd_Removed()) return;
  Log::Info("Admob: Requesting Banner with ID: " + BannerAdsID);
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_unique<admob::BannerView>(BannerAdsID, admob::AdSize::Banner, BannerPosition);
  engine::Handle<IAdmobAD> self(this);
  // The callbacks are attached before LoadAd, so that no result can arrive without a receiver.
  bannerView->Loaded = [self] {
    IAdmobAD* a = self.Get();
    if (!a) return;
    a->BannerStatus = AdsStatus::Ready;
    // Set before the manager is asked to show, because ShowAdmobBanner refuses while this flag is
    // false.
    a->isAdmobBanner = true;
    if (a->ShowBannerOnLoad) {
      if (AdsManager* m = AdsManager::Instance.Get()) m->ShowBanner();
    }
    Log::Info("Admob: Banner ad loaded.");
  };
  bannerView->LoadFailed = [self](const admob::AdError& e) {
    IAdmobAD* a = self.Get();
    if (!a) return;
    a->isAdmobBanner = false;
    a->BannerStatus = AdsStatus::NotReady;
    Log::Info("Admob: Banner ads failed to load: " + e.message);
  };
  bannerView->Clicked = [] { Log::Info("Admob: Banner Ads Clicked"); };
  bannerView->LoadAd();
  bannerView->Hide();
}

void IAdmobAD::RequestMedBannerAd() {
  if (IsAd_Removed()) return;
  Log::Info("Admob: Requesting Medium Rectangle Banner with ID: " + MedBannerAdsID);
  if (medBannerView) medBannerView->Destroy();
  medBannerView =
      std::make_unique<admob::BannerView>(MedBannerAdsID, admob::AdSize::MediumRectangle, BigBannerPosition);
  engine::Handle<IAdmobAD> self(this);
  // Unlike the small banner, a loaded medium rectangle sets its flag and nothing else: it has no
  // status and is not shown on load.
  medBannerView->Loaded = [self] {
    if (IAdmobAD* a = self.Get()) a->isAdmobBannerMed = true;
    Log::Info("Admob: Medium Rectangle Banner ad loaded.");
  };
  medBannerView->LoadFailed = [](const admob::AdError& e) {
    Log::Info("Admob: Medium Rectangle Banner ads failed to load: " + e.message);
  };
  medBannerView->Clicked = [] { Log::Info("Admob: Medium Rectangle Banner Ads Clicked"); };
  medBannerView->LoadAd();
  medBannerView->Hide();
}

void IAdmobAD::ShowAdmobBanner() {
  Log::Info("Admob: Showing Banner");
  // Both tests are needed: the view exists from the moment of the request, but the flag turns true
  // only when a load succeeds.
  if (!isAdmobBanner || !bannerView) {
    Log::Error("Admob: Banner is not ready yet.");
    return;
  }
  bannerView->Show();
}

void IAdmobAD::ShowMedAdmobBanner() {
  Log::Info("Admob: Showing Medium Rectangle Banner");
  if (!isAdmobBannerMed || !medBannerView) {
    Log::Error("Admob: Medium Rectangle Banner is not ready yet.");
    return;
  }
  medBannerView->Show();
}

void IAdmobAD::DestroyBanner() {
  Log::Info("Admob: Destroying Banner");
  if (!bannerView) {
    Log::Error("Admob: Banner view is null, cannot destroy.");
    return;
  }
  bannerView->Destroy();
  bannerView.reset();
  // Clearing the flag and the status with the view makes ShowAdmobBanner refuse until a new
  // request has loaded.
  isAdmobBanner = false;
  BannerStatus = AdsStatus::NotReady;
}

void IAdmobAD::DestroyMedBanner() {
  Log::Info("Admob: Destroying Medium Rectangle Banner");
  if (!medBannerView) {
    Log::Error("Admob: Medium Rectangle Banner view is null, cannot destroy.");
    return;
  }
  medBannerView->Destroy();
  medBannerView.reset();
  isAdmobBannerMed = false;
}

void IAdmobAD::AdmobBannerHide() {
  Log::Info("Admob: Hiding Banner");
  // Hiding keeps the view and its loaded flag, so ShowAdmobBanner can bring it back without a new
  // request.
  if (bannerView) bannerView->Hide();
  else Log::Error("Admob: Banner view is null, cannot hide.");
}

void IAdmobAD::AdmobMedBannerHide() {
  Log::Info("Admob: Hiding Medium Rectangle Banner");
  if (medBannerView) medBannerView->Hide();
  else Log::Error("Admob: Medium Rectangle Banner view is null, cannot hide.");
}

// ---- interstitial -----------------------------------------------------------------------------

void IAdmobAD::RequestInterstitialAd() {
  if (IsAd_Removed()) return;
  if (interstitialAd.OnScreen()) return;  // its close requests the next one
  Log::Info("Admob: Requesting Interstitial Ads with ID: " + InterstitialAdsID);
  interstitialAd.DestroyHeld();
  engine::Handle<IAdmobAD> self(this);
  admob::FullScreenAd::Load(
      admob::AdFormat::Interstitial, InterstitialAdsID,
      [self](std::shared_ptr<admob::FullScreenAd> ad, std::optional<admob::AdError> error) {
        IAdmobAD* a = self.Get();
        if (!a) return;
        // A result counts as loaded only with an ad and no error. A failure starts no retry here;
        // the next IsInterstitialReady call that finds no ad does.
        if (error || !ad) {
          Log::Error("Admob: Interstitial Ads Failed to load: " + (error ? error->ToString() : std::string("no ad")));
          return;
        }
        Log::Info("Admob: Interstitial Ads loaded with response: " + ad->GetResponseInfo().ToString());
        a->interstitialAd.Keep(ad);
        // The callbacks are stored in the ad itself, so a shared pointer captured in them would
        // make the ad keep itself alive. The weak one lets Release recognise the ad without owning
        // it.
        const std::weak_ptr<admob::FullScreenAd> weak = ad;
        ad->Opened = [] { Log::Info("Admob: Interstitial ad opening."); };
        ad->Closed = [self, weak] {
          Log::Info("Admob: Interstitial ad closed.");
          if (IAdmobAD* b = self.Get()) {
            b->interstitialAd.Release(weak);
            // One that loaded while this was on screen is kept for the next show.
            if (!b->interstitialAd.held) b->RequestInterstitialAd();
          }
        };
        ad->Clicked = [] { Log::Info("Admob: Interstitial ad recorded a click."); };
        ad->FailedToShow = [self, weak](const admob::AdError& e) {
          Log::Info("Admob: Interstitial ad failed to show with error: " + e.message);
          // A failed show frees the slot but loads nothing, in contrast to a close.
          if (IAdmobAD* b = self.Get()) b->interstitialAd.Release(weak);
        };
      });
}

bool IAdmobAD::IsInterstitialReady() {
  if (interstitialAd.CanShow()) return true;
  RequestInterstitialAd();
  return false;
}

void IAdmobAD::ShowAdmobInterAds() {
  Log::Info("Admob: Showing Admob Inter Ads");
  if (interstitialAd.CanShow()) {
    // The ad moves to shown before Show runs, so a close or failure reported from inside the call
    // still matches in Release. In the other order Release would ignore the report and the ad
    // would stay in shown.
    interstitialAd.MoveToScreen().Show();
  } else {
    Log::Error("Admob: Interstitial Ads not ready");
  }
}

void IAdmobAD::DestroyInterAds() {
  Log::Info("Admob: Destroying Interstitial Ads");
  // Covers the waiting ad only; one on screen stays in shown until its own callback releases it.
  if (!interstitialAd.held) {
    Log::Error("Admob: Interstitial ad is null, cannot destroy.");
    return;
  }
  interstitialAd.DestroyHeld();
}

// ---- rewarded ---------------------------------------------------------------------------------

void IAdmobAD::RequestRewardedAd() {
  // Three failed loads in a row use up the limit: the counter goes 1, 2, 3 and this test then
  // turns requests away. A successful load, or a ShowAdmobRewardedAds call that finds no ad, sets
  // it back to 0.
  if (RewardretryAttempt >= RewardmaxRetryAttempts) {
    Log::Error("Admob: Max retry attempts reached. Stopping ad requests.");
    return;
  }
  if (rewardedAd.OnScreen()) return;  // its close requests the next one
  Log::Info("Admob: Requesting Rewarded Ads with ID: " + RewardedAdsID);
  rewardedAd.DestroyHeld();
  engine::Handle<IAdmobAD> self(this);
  admob::FullScreenAd::Load(
      admob::AdFormat::Rewarded, RewardedAdsID,
      [self](std::shared_ptr<admob::FullScreenAd> ad, std::optional<admob::AdError> error) {
        IAdmobAD* a = self.Get();
        if (!a) return;
        if (error || !ad) {
          Log::Info("Admob: Rewarded Ads failed to load with response: " +
                    (error ? error->ToString() : std::string("no ad")));
          ++a->RewardretryAttempt;
          // Starting from 0, failures 1 and 2 retry at once without a delay, and failure 3 stops
          // the chain.
          if (a->RewardretryAttempt <= 2) a->RequestRewardedAd();
          return;
        }
        Log::Info("Admob: Rewarded Ads loaded successfully with response: " + ad->GetResponseInfo().ToString());
        a->rewardedAd.Keep(ad);
        a->RewardretryAttempt = 0;
        const std::weak_ptr<admob::FullScreenAd> weak = ad;
        // Closed or failed to show: a replacement, unless one loaded while this was on screen.
        auto replace = [self, weak] {
          if (IAdmobAD* b = self.Get()) {
            // Frees shown first, or the request below would see an ad on screen and return.
            b->rewardedAd.Release(weak);
            if (!b->rewardedAd.held) b->RequestRewardedAd();
          }
        };
        ad->Opened = [] { Log::Info("Admob: Rewarded ad opening."); };
        ad->Closed = [replace] {
          Log::Info("Admob: Rewarded ad closed.");
          replace();
        };
        ad->Clicked = [] { Log::Info("Admob: Rewarded ad recorded a click."); };
        ad->FailedToShow = [replace](const admob::AdError& e) {
          Log::Error("Admob: Rewarded ad failed to show. Error: " + e.message);
          replace();
        };
      });
}

bool IAdmobAD::IsRewardedAdReady() {
  if (rewardedAd.CanShow()) return true;
  RequestRewardedAd();
  return false;
}

void IAdmobAD::ShowAdmobRewardedAds(Action action) {
  Log::Info("Admob: Showing Admob Rewarded Video Ads");
  RewardAction = std::move(action);
  if (rewardedAd.CanShow()) {
    engine::Handle<IAdmobAD> self(this);
    rewardedAd.MoveToScreen().Show([self](admob::Reward) {
      IAdmobAD* a = self.Get();
      if (!a) return;
      Log::Info("Admob: Rewarded ad granted a reward.");
      // Taken out before it runs: one reward pays one action, and a later ad never pays this one.
      Action reward = std::move(a->RewardAction);
      // A moved-from std::function has no specified content, so it is emptied explicitly. Doing
      // this before the call also lets the action start another rewarded show without losing the
      // new action stored by it.
      a->RewardAction = nullptr;
      if (reward) reward();
      else Log::Error("Admob: Rewarded Action missing");
    });
  } else {
    Log::Error("Admob: Rewarded ad is not ready yet.");
    // A direct show attempt gives the loader a fresh set of three tries. The ad is not shown when
    // it arrives; the caller has to ask again.
    RewardretryAttempt = 0;
    RequestRewardedAd();
  }
}

void IAdmobAD::DestroyRewardedAds() {
  Log::Info("Admob: Destroying Rewarded Ads");
  if (!rewardedAd.held) {
    Log::Error("Admob: Rewarded ad is null, cannot destroy.");
    return;
  }
  rewardedAd.DestroyHeld();
}

// ---- app-open ---------------------------------------------------------------------------------

void IAdmobAD::RequestAppOpenAd() {
  if (appOpenAd.OnScreen()) return;  // its close requests the next one
  Log::Info("Admob: Requesting AppOpen Ads with ID: " + AppOpenAdsID);
  appOpenAd.DestroyHeld();
  engine::Handle<IAdmobAD> self(this);
  admob::FullScreenAd::Load(admob::AdFormat::AppOpen, AppOpenAdsID,
                            [self](std::shared_ptr<admob::FullScreenAd> ad, std::optional<admob::AdError> error) {
                              IAdmobAD* a = self.Get();
                              if (!a) return;
                              if (error) {
                                Log::Error("Admob: AppOpen ad failed to load with error: " + error->message);
                                return;
                              }
                              if (!ad) {
                                Log::Error("Admob: AppOpen ad failed to load.");
                                return;
                              }
                              a->appOpenAd.Keep(ad);
                              // A loaded ad sets again the flag that ShowAppOpenAd clears, so it
                              // is allowed one show.
                              a->m_ShowAppOpenAd = true;
                              if (a->ShowAppOpenAdOnLoad) {
                                // Cleared before the show: a show that asks for a new ad must not show that one too.
                                a->ShowAppOpenAdOnLoad = false;
                                a->ShowAppOpenAd();
                              }
                              Log::Info("Admob: AppOpen ad loaded.");
                              const std::weak_ptr<admob::FullScreenAd> weak = ad;
                              ad->Opened = [] { Log::Info("Admob: App open ad opened."); };
                              ad->Closed = [self, weak] {
                                Log::Info("Admob: App open ad closed.");
                                if (IAdmobAD* b = self.Get()) {
                                  b->appOpenAd.Release(weak);
                                  if (!b->appOpenAd.held) b->RequestAppOpenAd();
                                }
                              };
                              ad->FailedToShow = [self, weak](const admob::AdError& e) {
                                Log::Error("Admob: App open ad failed to show with error: " + e.message);
                                if (IAdmobAD* b = self.Get()) b->appOpenAd.Release(weak);
                              };
                            });
}

void IAdmobAD::ShowAppOpenAd() {
  Log::Info("Admob: Showing AppOpen ads Ads");
  // If either test fails the call turns into a load request, and the ad it brings is shown on
  // arrival only while ShowAppOpenAdOnLoad is still set.
  if (m_ShowAppOpenAd && appOpenAd.CanShow()) {
    m_ShowAppOpenAd = false;
    appOpenAd.MoveToScreen().Show();
  } else {
    RequestAppOpenAd();
  }
}

void IAdmobAD::DestroyAppOpenAd() {
  Log::Info("Admob: Destroying AppOpen Ads");
  // Leaves m_ShowAppOpenAd as it is; the empty slot alone sends the next ShowAppOpenAd call to its
  // request branch.
  if (!appOpenAd.held) {
    Log::Error("Admob: AppOpen ad is null, cannot destroy.");
    return;
  }
  appOpenAd.DestroyHeld();
}

void IAdmobAD::OnDestroy() {
  // The SDK objects go with the adapter; their callbacks are dropped.
  bannerView.reset();
  medBannerView.reset();
  interstitialAd.Clear();
  rewardedAd.Clear();
  appOpenAd.Clear();
}
