/*
 * Runs the AppLovin MAX side of the game's ads. Initialize_AppLovin copies the settings, picks the
 * unit ids, passes on the stored consent answer and starts the SDK; its ready event then leads to
 * the set-up functions, which subscribe to a format's events and create its view or start its
 * first load. From there the event handlers keep the full-screen formats going, loading again
 * after a dismissal or a failed display, and after a growing delay when a load fails.
 * Subscriptions are collected in unsubscribe_, which OnDestroy runs.
 */
#include "game/toolkit/ads/IApplovinAD.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/ads/AdFormats.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "sdk/consent/Consent.h"

using engine::Log;
using Morvane::SaveManager::SaveManager;
using sdk::max::MaxSdk;
namespace max = sdk::max;

GLOSSMEND_DEFINE(IApplovinAD);

namespace {
std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}
// Seconds before the next full-screen load after `attempt` failures in a row.
float BackOff(int attempt) { return static_cast<float>(std::pow(2.0, std::min(6, attempt))); }
}  // namespace

bool IApplovinAD::IsAd_Removed() const { return SaveManager::Prefs::GetBool(SharedVariables::RemoveAds, false, false); }

// What the consent step left on the device: consent not required counts as given; an answered
// form as its answer; no answer yet as not given.
bool IApplovinAD::UserConsent() {
  using sdk::consent::ConsentStatus;
  switch (sdk::consent::ConsentInformation::GetConsentStatus()) {
    case ConsentStatus::NotRequired: return true;
    case ConsentStatus::Obtained:
      // Only an exact match with the word agree counts as consent; a different spelling or case
      // gives false.
      return engine::PreferenceStore::GetString(sdk::consent::ConsentForm::kChoiceKey, "") == "agree";
    default: return false;
  }
}

template <class E, class F>
void IApplovinAD::Subscribe(E& event, F member) {
  engine::Handle<IApplovinAD> self(this);
  // The generic parameter pack lets one wrapper serve handlers of different shapes: two arguments
  // for a load event, three for a failed display or a reward.
  const auto id = event.Add([self, member](const auto&... args) {
    if (IApplovinAD* a = self.Get()) (a->*member)(args...);
  });
  E* ev = &event;
  // The events live with the engine's SDK; unsubscribe only while that SDK is the same one.
  auto* owner = MaxSdk::OnSdkInitialized();
  unsubscribe_.push_back([ev, id, owner] {
    if (MaxSdk::OnSdkInitialized() == owner) ev->Remove(id);
  });
}

// ---- initialisation ---------------------------------------------------------------------------

engine::Routine IApplovinAD::Initialize_AppLovin(std::shared_ptr<AdSettings> adSettings, Platform platform,
                                                 bool showBanneronLoad) {
  // Null settings leave the key, ids and positions at their present values; the remaining steps
  // still run.
  if (adSettings) {
    MaxSdkKey = adSettings->MaxSDKKey();
    ApplovinAndroidLiveID = adSettings->ApplovinAndroidID();
    ApplovinIosLiveID = adSettings->ApplovinIosID();
    Applovin_BannerPostion = adSettings->ApplovinBannerPos();
    Applovin_BigBannerPosition = adSettings->ApplovinBigBannerPos();
  }
  ShowBannerOnLoad = showBanneronLoad;
  m_Platform = platform;
  // The ids must be in place before the SDK starts, because the ready handler creates banners and
  // loads ads with them.
  co_await Set_Ads_IDs_Before_Initializing();
  co_await InitializeApplovin();
}

engine::Routine IApplovinAD::Set_Ads_IDs_Before_Initializing() {
  const ApplovinIds* set = m_Platform == Platform::Android ? &ApplovinAndroidLiveID
                           : m_Platform == Platform::IOS   ? &ApplovinIosLiveID
                                                           : nullptr;
  if (set) {
    Applovin_BannerAdsID = Trim(set->BannerAdUnitId);
    Applovin_InterstitialAdsID = Trim(set->InterstitialAdUnitId);
    Applovin_RewardedAdsID = Trim(set->RewardedAdUnitId);
    Applovin_MRecAdUnitId = Trim(set->MRecAdUnitId);
  }
  co_await engine::NextFrame();
}

engine::Routine IApplovinAD::InitializeApplovin() {
  // The consent answer is handed over before InitializeSdk, so the SDK starts with it already
  // known. It is read once here, so a later change is not passed on by this routine.
  MaxSdk::SetHasUserConsent(UserConsent());
  Log::Info("SDK: APPLOVIN, Initializing...");
  if (auto* ev = MaxSdk::OnSdkInitialized()) {
    engine::Handle<IApplovinAD> self(this);
    // Subscribed before InitializeSdk below, or a ready event raised during that call would be
    // missed.
    const auto id = ev->Add([self] {
      if (IApplovinAD* a = self.Get()) a->OnSdkInitialized();
    });
    unsubscribe_.push_back([ev, id] {
      if (MaxSdk::OnSdkInitialized() == ev) ev->Remove(id);
    });
  }
  MaxSdk::InitializeSdk();
  co_await engine::NextFrame();
}

void IApplovinAD::OnSdkInitialized() {
  isApplovin_Initialized = true;
  Log::Info("MAX Applovin SDK Initialized");
  // The first list holds banner, medium rectangle and interstitial, whose set-up functions also
  // test the removed-ads preference themselves; the rewarded set-up has no such test.
  RequestFormats(
      *this, IsAd_Removed(),
      {&IApplovinAD::InitializeBannerAds, &IApplovinAD::InitializeMRecAds, &IApplovinAD::InitializeInterstitialAds},
      {&IApplovinAD::InitializeRewardedAds});
}

// ---- banner and medium rectangle --------------------------------------------------------------

void IApplovinAD::InitializeBannerAds() {
  if (IsAd_Removed()) return;
  // The handlers are attached before CreateBanner so that its load result finds them. Without an
  // event object the banner is still created, but the loaded flag and the status get no updates
  // from events.
  if (max::ViewEvents* ev = MaxSdk::Banner()) {
    Subscribe(ev->OnAdLoaded, &IApplovinAD::OnBannerAdLoadedEvent);
    Subscribe(ev->OnAdLoadFailed, &IApplovinAD::OnBannerAdFailedEvent);
    Subscribe(ev->OnAdClicked, &IApplovinAD::OnBannerAdClickedEvent);
    Subscribe(ev->OnAdRevenuePaid, &IApplovinAD::OnBannerAdRevenuePaidEvent);
  }
  MaxSdk::CreateBanner(Applovin_BannerAdsID, Applovin_BannerPostion);
  MaxSdk::SetBannerBackgroundColor(Applovin_BannerAdsID, engine::Color(0, 0, 0, 1));
}

void IApplovinAD::InitializeMRecAds() {
  if (IsAd_Removed()) return;
  if (max::ViewEvents* ev = MaxSdk::MRec()) {
    Subscribe(ev->OnAdLoaded, &IApplovinAD::OnMRecAdLoadedEvent);
    Subscribe(ev->OnAdLoadFailed, &IApplovinAD::OnMRecAdFailedEvent);
    Subscribe(ev->OnAdClicked, &IApplovinAD::OnMRecAdClickedEvent);
    Subscribe(ev->OnAdRevenuePaid, &IApplovinAD::OnMRecAdRevenuePaidEvent);
  }
  MaxSdk::CreateMRec(Applovin_MRecAdUnitId, Applovin_BigBannerPosition);
}

void IApplovinAD::OnBannerAdLoadedEvent(const std::string&, const max::AdInfo&) {
  // The state is set before the show request, so that code run inside the manager's ShowBanner
  // already sees the banner as ready.
  BannerStatus = AdsStatus::Ready;
  isBannerLoaded = true;
  Log::Info("Applovin: Banner ad loaded");
  if (ShowBannerOnLoad) {
    if (AdsManager* m = AdsManager::Instance.Get()) m->ShowBanner();
  }
}

void IApplovinAD::OnBannerAdFailedEvent(const std::string&, const max::ErrorInfo& errorInfo) {
  isBannerLoaded = false;
  BannerStatus = AdsStatus::NotReady;
  Log::Info("Applovin: Banner ad failed to load with error code: " + max::ErrorCodeName(errorInfo.Code));
}

void IApplovinAD::OnBannerAdClickedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Banner ad clicked");
}
void IApplovinAD::OnBannerAdRevenuePaidEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Banner ad revenue paid");
}

void IApplovinAD::OnMRecAdLoadedEvent(const std::string&, const max::AdInfo&) {
  isMrecBannerLoaded = true;
  Log::Info("Applovin: MRec ad loaded");
}

void IApplovinAD::OnMRecAdFailedEvent(const std::string&, const max::ErrorInfo& errorInfo) {
  isMrecBannerLoaded = false;
  Log::Info("Applovin: MRec ad failed to load with error code: " + max::ErrorCodeName(errorInfo.Code));
}

void IApplovinAD::OnMRecAdClickedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: MRec ad clicked");
}
void IApplovinAD::OnMRecAdRevenuePaidEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: MRec ad revenue paid");
}

void IApplovinAD::ShowApplovin_Banner() {
  // Records what was asked for, not what is visible: it turns true even if no banner has loaded
  // yet. Hiding or destroying the banner clears it.
  isApplovin_BannerShowing = true;
  MaxSdk::ShowBanner(Applovin_BannerAdsID);
}
void IApplovinAD::HideApplovin_Banner() {
  isApplovin_BannerShowing = false;
  MaxSdk::HideBanner(Applovin_BannerAdsID);
}
void IApplovinAD::DestroyBanner() {
  isApplovin_BannerShowing = false;
  MaxSdk::DestroyBanner(Applovin_BannerAdsID);
}
void IApplovinAD::Show_ApplovinMRecBanner() {
  isMRecShowing = true;
  MaxSdk::ShowMRec(Applovin_MRecAdUnitId);
}
void IApplovinAD::HideApplovin_MRecBanner() {
  isMRecShowing = false;
  MaxSdk::HideMRec(Applovin_MRecAdUnitId);
}
void IApplovinAD::DestroyMRecBanner() {
  isMRecShowing = false;
  MaxSdk::DestroyMRec(Applovin_MRecAdUnitId);
}

// ---- interstitial -----------------------------------------------------------------------------

void IApplovinAD::InitializeInterstitialAds() {
  // Returns before subscribing, so with ads removed the cycle of loads and reloads is not started.
  if (IsAd_Removed()) return;
  if (max::FullScreenEvents* ev = MaxSdk::Interstitial()) {
    Subscribe(ev->OnAdLoaded, &IApplovinAD::OnInterstitialLoadedEvent);
    Subscribe(ev->OnAdLoadFailed, &IApplovinAD::OnInterstitialFailedEvent);
    Subscribe(ev->OnAdDisplayFailed, &IApplovinAD::InterstitialFailedToDisplayEvent);
    Subscribe(ev->OnAdHidden, &IApplovinAD::OnInterstitialDismissedEvent);
    Subscribe(ev->OnAdRevenuePaid, &IApplovinAD::OnInterstitialRevenuePaidEvent);
  }
  LoadInterstitial();
}

void IApplovinAD::LoadInterstitial() { MaxSdk::LoadInterstitial(Applovin_InterstitialAdsID); }

// Asks the SDK and starts no load when the answer is no; loads come from the set-up function and
// the event handlers.
bool IApplovinAD::IsInterstitialReady() { return MaxSdk::IsInterstitialReady(Applovin_InterstitialAdsID); }

void IApplovinAD::ShowApplovin_Interstitial() {
  // Readiness is tested again here, because a test made earlier by the caller may be out of date.
  // A refused show starts no load.
  if (MaxSdk::IsInterstitialReady(Applovin_InterstitialAdsID)) MaxSdk::ShowInterstitial(Applovin_InterstitialAdsID);
  else Log::Info("Applovin: Interstitial is not Ready");
}

void IApplovinAD::OnInterstitialLoadedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Interstitial loaded");
  interstitialRetryAttempt = 0;
}

void IApplovinAD::OnInterstitialFailedEvent(const std::string&, const max::ErrorInfo& errorInfo) {
  // Counted before the delay is worked out, so the first failure waits 2 seconds, not 1. A
  // successful load sets the counter back to 0.
  ++interstitialRetryAttempt;
  const float delay = BackOff(interstitialRetryAttempt);
  Log::Info("Applovin: Interstitial failed to load with error code: " + max::ErrorCodeName(errorInfo.Code));
  Invoke([this] { LoadInterstitial(); }, delay);
}

void IApplovinAD::InterstitialFailedToDisplayEvent(const std::string&, const max::ErrorInfo& errorInfo,
                                                   const max::AdInfo&) {
  Log::Info("Applovin: Interstitial failed to display with error code: " + max::ErrorCodeName(errorInfo.Code));
  // Loads at once and leaves the retry counter alone, since that one counts failed loads.
  LoadInterstitial();
}

void IApplovinAD::OnInterstitialDismissedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Interstitial dismissed");
  LoadInterstitial();
}

void IApplovinAD::OnInterstitialRevenuePaidEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Interstitial revenue paid");
}

// ---- rewarded ---------------------------------------------------------------------------------

void IApplovinAD::InitializeRewardedAds() {
  if (max::FullScreenEvents* ev = MaxSdk::Rewarded()) {
    Subscribe(ev->OnAdLoaded, &IApplovinAD::OnRewardedAdLoadedEvent);
    Subscribe(ev->OnAdLoadFailed, &IApplovinAD::OnRewardedAdFailedEvent);
    Subscribe(ev->OnAdDisplayFailed, &IApplovinAD::OnRewardedAdFailedToDisplayEvent);
    Subscribe(ev->OnAdDisplayed, &IApplovinAD::OnRewardedAdDisplayedEvent);
    Subscribe(ev->OnAdClicked, &IApplovinAD::OnRewardedAdClickedEvent);
    Subscribe(ev->OnAdHidden, &IApplovinAD::OnRewardedAdDismissedEvent);
    Subscribe(ev->OnAdReceivedReward, &IApplovinAD::OnRewardedAdReceivedRewardEvent);
    Subscribe(ev->OnAdRevenuePaid, &IApplovinAD::OnRewardedAdRevenuePaidEvent);
  }
  LoadRewardedAd();
}

void IApplovinAD::LoadRewardedAd() { MaxSdk::LoadRewardedAd(Applovin_RewardedAdsID); }

// The on-screen flag overrides the SDK's answer: from the show until a dismissal or a failed
// display this is false, even if the SDK reports another ad ready.
bool IApplovinAD::IsRewardedAdReady() { return !rewardedOnScreen && MaxSdk::IsRewardedAdReady(Applovin_RewardedAdsID); }

void IApplovinAD::ShowApplovin_RewardedAd(Action action) {
  // Tested before RewardAction is stored, because a refused call must not replace the action that
  // belongs to the ad on screen. The refused action is dropped.
  if (!IsRewardedAdReady()) {
    Log::Error("Applovin: Rewarded Ad is not Ready");
    return;
  }
  RewardAction = std::move(action);
  // Set before ShowRewardedAd, so a failed display reported inside that call can clear it. Set
  // afterwards, it would stay true and block later shows.
  rewardedOnScreen = true;
  MaxSdk::ShowRewardedAd(Applovin_RewardedAdsID);
}

void IApplovinAD::OnRewardedAdLoadedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void IApplovinAD::OnRewardedAdFailedEvent(const std::string&, const max::ErrorInfo& errorInfo) {
  ++rewardedRetryAttempt;
  Log::Info("Applovin: Rewarded ad failed to load with error code: " + max::ErrorCodeName(errorInfo.Code));
  // Rewarded loads have their own counter, so failed interstitials do not lengthen this wait. Two
  // failures in a row give a delay of 4 seconds.
  Invoke([this] { LoadRewardedAd(); }, BackOff(rewardedRetryAttempt));
}

void IApplovinAD::OnRewardedAdFailedToDisplayEvent(const std::string&, const max::ErrorInfo& errorInfo,
                                                   const max::AdInfo&) {
  Log::Info("Applovin: Rewarded ad failed to display with error code: " + max::ErrorCodeName(errorInfo.Code));
  // Without this IsRewardedAdReady would go on answering false after the failure.
  rewardedOnScreen = false;
  LoadRewardedAd();
}

void IApplovinAD::OnRewardedAdDisplayedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Rewarded ad displayed");
}
void IApplovinAD::OnRewardedAdClickedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Rewarded ad clicked");
}

void IApplovinAD::OnRewardedAdDismissedEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Rewarded ad dismissed");
  // RewardAction is not touched here, so a reward event that arrives after the dismissal still
  // finds its action. The next accepted show overwrites an unused one.
  rewardedOnScreen = false;
  LoadRewardedAd();
}

void IApplovinAD::OnRewardedAdReceivedRewardEvent(const std::string&, const max::Reward&, const max::AdInfo&) {
  // Taken out before it runs: one reward pays one action, and a later ad never pays this one.
  Action reward = std::move(RewardAction);
  // A moved-from std::function has no specified content, so null is assigned. A second reward
  // event for the same ad then finds no action and takes the error branch.
  RewardAction = nullptr;
  if (reward) reward();
  else Log::Error(" Applovin: Rewarded Action missing");
  Log::Info("Applovin: Rewarded ad received reward");
}

void IApplovinAD::OnRewardedAdRevenuePaidEvent(const std::string&, const max::AdInfo&) {
  Log::Info("Applovin: Rewarded ad revenue paid");
}

void IApplovinAD::OnDestroy() {
  // Each closure checks that the SDK is still the same before removing its handler. The list is
  // emptied afterwards, so a second call does not remove the same ids twice.
  for (auto& u : unsubscribe_) u();
  unsubscribe_.clear();
}
