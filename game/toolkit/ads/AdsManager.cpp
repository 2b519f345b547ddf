/*
 * Starts the chosen ad networks and decides, for each show request, which of them serves it. Awake
 * settles the remote switches, then Start runs the set-up routine, which creates the adapters on
 * their own objects and awaits each in turn. Show requests test ENABLE_ADS first; banner,
 * interstitial and rewarded requests run as routines because they may have to wait. The four
 * showing flags tell the destroy calls what is up, and isADLoading keeps the resume hook from
 * putting an app-open ad over a full-screen one.
 */
#include "game/toolkit/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/Application.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/ads/AdSettings.h"
#include "game/toolkit/ads/IAdmobAD.h"
#include "game/toolkit/ads/IApplovinAD.h"
#include "game/toolkit/ads/IUnityAD.h"
#include "game/toolkit/analytics/FirebaseManager.h"
#include "game/toolkit/analytics/RemoteConfigKeys.h"
#include "game/toolkit/animation/AnimationBase.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using engine::Log;
using Morvane::SaveManager::SaveManager;

GLOSSMEND_ENUM(
    AdSDK, "AdSDK",
    {{"None", AdSDK::None}, {"AdMob", AdSDK::AdMob}, {"AppLovin", AdSDK::AppLovin}, {"UnityAds", AdSDK::UnityAds}});
GLOSSMEND_ENUM(Platform, "Platform", {{"Android", Platform::Android}, {"IOS", Platform::IOS}});
GLOSSMEND_ENUM(Priority, "Priority",
               {{"Admob", Priority::Admob}, {"Unity", Priority::Unity}, {"Applovin", Priority::Applovin}});
GLOSSMEND_ENUM(AdsStatus, "AdsStatus",
               {{"None", AdsStatus::None}, {"Ready", AdsStatus::Ready}, {"NotReady", AdsStatus::NotReady}});

GLOSSMEND_DEFINE(AdsManager);

namespace {
constexpr const char* kAdsDisabled = "Remote Config: ADS are disabled.";
constexpr const char* kAdsRemoved = "Ads are removed";

// Clears a flag when the routine that set it ends, also when it is stopped with its object.
struct FlagGuard {
  // Held by reference, so the flag must outlive the routine that holds the guard.
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
  // Not copyable: the destructor of a copy would clear the flag while the routine still runs.
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
};

// The remote switch `key`, or `fallback`. Read once, at creation, when the remote configuration
// is not ready yet: the in-app defaults hold for the run. Throws when there is no analytics
// manager yet.
bool ReadRemoteSwitch(const std::string& key, bool fallback) {
  return FirebaseManager::Instance->GetRemoteConfigValue<bool>(key, fallback);
}
}  // namespace

// Asked again at every request instead of being cached here, so a removal saved during the run
// counts from the next request on.
bool AdsManager::IsAd_Removed() const { return SaveManager::Prefs::GetBool(SharedVariables::RemoveAds, false, false); }

// ---- creation ---------------------------------------------------------------------------------

void AdsManager::Awake() {
  // Both switches are read in one try block, so they come from the same source: if the second read
  // throws, the first is put back to its default too.
  try {
    ENABLE_ADS = ReadRemoteSwitch(RemoteConfigKeys::ENABLE_ADS, DEFAULT_ENABLE_ADS);
    ENABLE_TEST_ADS = ReadRemoteSwitch(RemoteConfigKeys::ENABLE_TEST_ADS, DEFAULT_ENABLE_TEST_ADS);
  } catch (...) {
    ENABLE_ADS = DEFAULT_ENABLE_ADS;
    ENABLE_TEST_ADS = DEFAULT_ENABLE_TEST_ADS;
  }
  if (SetFrames) engine::Application::SetTargetFrameRate(Frames);
  Log::SetEnabled(ShowDebugLogs);
  if (NeverSleepMode) engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // A later copy is destroyed at the end of this frame; it still hides its own loading panel.
  engine::ClaimInstance(Instance, this, engine::InstanceForm::KeepFirstSurviveLoads);
  HideLoadingPanelAtCreation();
}

void AdsManager::Start() { StartRoutine(InitializeSelectedSDKs()); }

// Returns the adapter in the slot, creating it only while the slot is empty, so a second call
// reuses the first object. The new object is named after its network and hangs under this one.
template <class Adapter>
Adapter* AdsManager::CreateAdapter(engine::Handle<Adapter>& slot, const char* objectName) {
  if (!slot) {
    engine::SceneObject* obj = engine::SceneObject::Create(objectName, &transform());
    obj->transform().SetPosition(engine::Vector3{});  // made at the origin, world position kept
    slot = engine::Handle<Adapter>(obj->AddComponent<Adapter>());
  }
  return slot.Get();
}

// The start order is fixed in the code as AdMob, AppLovin, Unity; AdPriorityOrder only governs the
// walks. Each network is awaited before the next adapter is created, so a slow start delays the
// ones behind it.
engine::Routine AdsManager::InitializeSelectedSDKs() {
  if (!ENABLE_ADS) {
    Log::Info(kAdsDisabled);
    co_return;
  }
  // Without an order no walk could ever choose a network, so none is started.
  if (AdPriorityOrder.empty()) {
    Log::Error("Error: No ad priority values assigned in AdPriorityOrder. Please configure the ad priority settings.");
    co_return;
  }
  bool started = false;
  if (!adSettings) adSettings = engine::Assets::LoadSettings<AdSettings>("AdSettings");
  // If loading by name gave nothing, set-up pauses here until the settings are assigned, and no
  // adapter exists before that.
  if (!adSettings) co_await engine::WaitUntil([this] { return adSettings != nullptr; });

  // adSDK is a bit set: with AdMob and UnityAds selected it is 1 + 4 = 5, so the test for AppLovin
  // is 5 & 2 = 0 and that block is skipped.
  if (HasFlag(adSDK, AdSDK::AdMob)) {
    if (IAdmobAD* a = CreateAdapter(admobAd, "AdmobAd")) {
      Log::Info("Initializing AdMob ID...");
      co_await a->Initialize_Admob(adSettings, m_Platform, ShowBannerOnLoad, ShowAppOpenAdOnLoad, ENABLE_TEST_ADS);
      // Means that the adapter's start routine ran to its end, not that the network reported
      // success.
      started = true;
    } else {
      Log::Warning("AdMob SDK not assigned.");
    }
  }
  if (HasFlag(adSDK, AdSDK::AppLovin)) {
    if (IApplovinAD* a = CreateAdapter(applovinAd, "ApplovinAd")) {
      Log::Info("Initializing AppLovin ID...");
      co_await a->Initialize_AppLovin(adSettings, m_Platform, ShowBannerOnLoad);
      started = true;
    } else {
      Log::Warning("AppLovin SDK not assigned.");
    }
  }
  if (HasFlag(adSDK, AdSDK::UnityAds)) {
    if (IUnityAD* a = CreateAdapter(unityAd, "UnityAd")) {
      Log::Info("Initializing Unity ID...");
      co_await a->InitializeUnity_ID(adSettings, m_Platform, ENABLE_TEST_ADS);
      started = true;
    } else {
      Log::Warning("Unity SDK not assigned.");
    }
  }
  if (!started) Log::Error("Error: No Ad SDK has been initialized. Please check your settings and SDK assignments.");
}

// ---- banners ----------------------------------------------------------------------------------

void AdsManager::ShowBanner() { StartRoutine(ShowBannerAds()); }

// Shows at most one banner. With the order Admob, Applovin, Unity: if AdMob's status is None the
// walk waits; if it becomes NotReady the walk moves on to AppLovin, waits for its status in the
// same way, and shows its banner if that is Ready.
engine::Routine AdsManager::ShowBannerAds() {
  if (!ENABLE_ADS) {
    Log::Info(kAdsDisabled);
    if (admobAd && admobAd->IsBannerReady()) admobAd->DestroyBanner();
    if (applovinAd && applovinAd->IsBannerReady()) applovinAd->DestroyBanner();
    co_return;
  }
  if (IsAd_Removed()) {
    Log::Error(kAdsRemoved);
    co_return;
  }
  // One walk at a time: a request made while a walk waits for a network's banner result joins
  // that walk, so that the walks do not each show a banner when the result comes.
  if (bannerWalkRunning) co_return;
  FlagGuard running(bannerWalkRunning);
  // A copy, because the walk can be suspended inside the loop and a change to the member meanwhile
  // would invalidate the iteration.
  const std::vector<Priority> order = AdPriorityOrder;
  for (Priority p : order) {
    // Worked out anew for each priority, since a wait may have passed since the last one. While
    // either banner is up, no network branch is entered.
    const bool free = !admobBannerShowing && !ApplovinBannerShowing;
    if (p == Priority::Admob && HasFlag(adSDK, AdSDK::AdMob) && free) {
      // None covers both an adapter that is not created yet and one with no result so far, so a
      // banner may be requested before set-up is done. The wait has no time limit, and later
      // networks are not tried until it ends.
      if (!(admobAd && admobAd->CurrentBannerStatus() != AdsStatus::None))
        co_await engine::WaitUntil([this] { return admobAd && admobAd->CurrentBannerStatus() != AdsStatus::None; });
      if (admobAd && admobAd->AdmobInitialized && admobAd->CurrentBannerStatus() == AdsStatus::Ready) {
        Log::Info("Showing AdMob banner.");
        admobAd->ShowAdmobBanner();
        // Set only after a network was chosen; DestroyBanner relies on it to know which banner to
        // take down.
        admobBannerShowing = true;
        co_return;
      }
    } else if (p == Priority::Applovin && HasFlag(adSDK, AdSDK::AppLovin) && free) {
      if (!(applovinAd && applovinAd->CurrentBannerStatus() != AdsStatus::None))
        co_await engine::WaitUntil(
            [this] { return applovinAd && applovinAd->CurrentBannerStatus() != AdsStatus::None; });
      if (applovinAd && applovinAd->CurrentBannerStatus() == AdsStatus::Ready) {
        Log::Info("Showing AppLovin banner.");
        applovinAd->ShowApplovin_Banner();
        ApplovinBannerShowing = true;
        co_return;
      }
    } else {
      Log::Error("No banner ad is ready to be shown.");
    }
  }
}

// Goes by the flags, not by the adapters' state. AdMob's banner is destroyed while AppLovin's is
// only hidden. The flag is cleared even if the adapter is gone, since a flag left on would keep
// later walks from showing a banner.
void AdsManager::DestroyBanner() {
  if (admobBannerShowing) {
    if (admobAd) admobAd->DestroyBanner();
    admobBannerShowing = false;
  }
  if (ApplovinBannerShowing) {
    if (applovinAd) applovinAd->HideApplovin_Banner();
    ApplovinBannerShowing = false;
  }
}

// ---- medium rectangle -------------------------------------------------------------------------

void AdsManager::ShowBigBannerAds() {
  if (!ENABLE_ADS) {
    Log::Info(kAdsDisabled);
    if (admobAd && admobAd->IsMedBannerReady()) admobAd->DestroyMedBanner();
    if (applovinAd && applovinAd->IsMedBannerReady()) applovinAd->DestroyMRecBanner();
    return;
  }
  if (IsAd_Removed()) {
    Log::Error(kAdsRemoved);
    return;
  }
  ShowBigBannerWalk();
}

// Unlike the banner walk it never waits: a network whose rectangle is not ready at this moment is
// passed over, and false means that none was.
bool AdsManager::ShowBigBannerWalk() {
  for (Priority p : AdPriorityOrder) {
    if (p == Priority::Admob && HasFlag(adSDK, AdSDK::AdMob)) {
      if (admobAd && admobAd->AdmobInitialized && admobAd->IsMedBannerReady()) {
        Log::Info("Showing AdMob Med banner.");
        admobMedBannerShowing = true;
        admobAd->ShowMedAdmobBanner();
        return true;
      }
    } else if (p == Priority::Applovin && HasFlag(adSDK, AdSDK::AppLovin)) {
      if (applovinAd && applovinAd->IsMedBannerReady()) {
        Log::Info("Showing AppLovin Med banner.");
        ApplovinMedBannerShowing = true;
        applovinAd->Show_ApplovinMRecBanner();
        return true;
      }
    } else {
      Log::Error("No Med banner ad is ready to be shown.");
    }
  }
  return false;
}

// Mirrors DestroyBanner for the rectangles, with flags of its own, so a banner and a rectangle can
// be taken down independently.
void AdsManager::DestroyBigBanner() {
  if (admobMedBannerShowing) {
    if (admobAd) admobAd->DestroyMedBanner();
    admobMedBannerShowing = false;
  }
  if (ApplovinMedBannerShowing) {
    if (applovinAd) applovinAd->HideApplovin_MRecBanner();
    ApplovinMedBannerShowing = false;
  }
}

// ---- full-screen ads --------------------------------------------------------------------------

void AdsManager::ShowInterAds() { ShowInterAds(nullptr); }

// The callback is moved into the routine's own parameter, so it stays alive while the routine
// waits for the loading panel.
void AdsManager::ShowInterAds(Action action) { StartRoutine(ShowInterAds_(std::move(action))); }

void AdsManager::ShowRewardedAds() { ShowRewardedAds(nullptr, nullptr); }

void AdsManager::ShowRewardedAds(Action rewardedAction, Action rewardNotReady) {
  StartRoutine(ShowRewardedAds_(std::move(rewardedAction), std::move(rewardNotReady)));
}

engine::Routine AdsManager::ShowInterAds_(Action action) {
  if (!ENABLE_ADS) {
    Log::Info(kAdsDisabled);
    if (admobAd && admobAd->IsInterstitialReady()) admobAd->DestroyInterAds();
    co_return;
  }
  if (IsAd_Removed()) {
    Log::Error(kAdsRemoved);
    co_return;
  }
  if (ShowLoadingPanel) co_await ShowLoadingPanelFor2Seconds();
  // The result is not used: the caller's action follows either way, so the game can go on when no
  // ad was ready.
  ShowInterWalk();
  if (action) action();
}

// Does not ask IsAd_Removed: rewarded ads stay on offer after ads are removed. When ads are
// disabled the routine ends before either callback.
engine::Routine AdsManager::ShowRewardedAds_(Action rewardedAction, Action RewardNotReady) {
  if (!ENABLE_ADS) {
    Log::Info(kAdsDisabled);
    if (admobAd && admobAd->IsRewardedAdReady()) admobAd->DestroyRewardedAds();
    co_return;
  }
  if (ShowLoadingPanel) co_await ShowLoadingPanelFor2Seconds();
  // Once a network shows, the reward is that adapter's to report; this routine ends without
  // running either callback itself.
  if (ShowRewardedWalk(rewardedAction)) co_return;
  if (RewardNotReady) RewardNotReady();
}

// Walks AdPriorityOrder and shows on the first network in `networks` that is selected and
// ready. A priority with no selected network in the table logs `noneReady` and the walk goes on.
bool AdsManager::FullScreenWalk(const char* noneReady, std::initializer_list<FullScreenNetwork> networks) {
  for (Priority p : AdPriorityOrder) {
    // Points into the caller's list, which lives until this call returns, so it must not be kept
    // or handed to a routine.
    const FullScreenNetwork* n = nullptr;
    for (const FullScreenNetwork& row : networks)
      if (row.priority == p && HasFlag(adSDK, row.flag)) {
        n = &row;
        break;
      }
    if (!n) {
      Log::Error(noneReady);
      continue;
    }
    // A selected network that is not ready is passed over without a log line. With Admob,
    // Applovin, Unity and only Unity ready, the first two are skipped and the third shows.
    if (!n->ready()) continue;
    Log::Info(n->shown);
    // Set before the show call, so a pause or resume that the ad itself causes already finds it
    // on.
    isADLoading = true;
    n->show();
    // Runs beside the walk, which returns at once; the flag drops after 2 seconds whether or not
    // the ad is still up.
    StartRoutine(Reset_AppOpen_ADLoading(2));
    return true;
  }
  return false;
}

// The order of the rows has no effect, as AdPriorityOrder decides. The show functions use the
// adapter unchecked because FullScreenWalk calls them straight after ready returned true, with no
// wait between.
bool AdsManager::ShowInterWalk() {
  return FullScreenWalk(
      "No interstitial ad is ready to be shown.",
      {{Priority::Admob, AdSDK::AdMob, "Showing AdMob interstitial.",
        [this] { return admobAd && admobAd->AdmobInitialized && admobAd->IsInterstitialReady(); },
        [this] { admobAd->ShowAdmobInterAds(); }},
       {Priority::Unity, AdSDK::UnityAds, "Showing Unity interstitial.",
        [this] { return unityAd && unityAd->IsInterstitialReady(); }, [this] { unityAd->ShowUnityInter(); }},
       {Priority::Applovin, AdSDK::AppLovin, "Showing AppLovin interstitial.",
        [this] { return applovinAd && applovinAd->IsInterstitialReady(); },
        [this] { applovinAd->ShowApplovin_Interstitial(); }}});
}

// The show functions capture rewardedAction by reference, which holds only because the walk calls
// them before it returns.
bool AdsManager::ShowRewardedWalk(const Action& rewardedAction) {
  return FullScreenWalk("No rewarded ad is ready to be shown.",
                        {{Priority::Admob, AdSDK::AdMob, "Showing AdMob Rewarded.",
                          [this] { return admobAd && admobAd->AdmobInitialized && admobAd->IsRewardedAdReady(); },
                          [&] { admobAd->ShowAdmobRewardedAds(rewardedAction); }},
                         {Priority::Unity, AdSDK::UnityAds, "Showing Unity Rewarded.",
                          [this] { return unityAd && unityAd->IsRewardedAdReady(); },
                          [&] { unityAd->ShowUnityRewarded(rewardedAction); }},
                         {Priority::Applovin, AdSDK::AppLovin, "Showing AppLovin Rewarded.",
                          [this] { return applovinAd && applovinAd->IsRewardedAdReady(); },
                          [&] { applovinAd->ShowApplovin_RewardedAd(rewardedAction); }}});
}

engine::Routine AdsManager::Reset_AppOpen_ADLoading(float wait) {
  co_await engine::WaitSeconds(wait);
  isADLoading = false;
}

// ---- loading panel ----------------------------------------------------------------------------

void AdsManager::HideLoadingPanelAtCreation() {
  // Hides the panel only if its object is on, so one that the scene already switched off is left
  // alone.
  if (AnimationBase* panel = LoadingPanel.Get(); panel && panel->sceneObject().activeSelf()) panel->Hide();
}

// The panel stays 2 seconds of game time, then hides; the ad waits until its object is off.
engine::Routine AdsManager::ShowLoadingPanelFor2Seconds() {
  if (!LoadingPanel) co_return;  // set without a panel: the ad comes without one
  LoadingPanel->Show();
  co_await engine::WaitSeconds(2);
  // Fetched again, because the panel may have been destroyed during the 2 seconds.
  if (AnimationBase* panel = LoadingPanel.Get()) panel->Hide();
  co_await engine::WaitUntil([this] {
    AnimationBase* panel = LoadingPanel.Get();
    // A panel that is gone counts as hidden; otherwise the routine would wait forever and the ad
    // would never come.
    return !panel || !panel->sceneObject().activeSelf();
  });
}

// ---- app-open ---------------------------------------------------------------------------------

bool AdsManager::CanShowADOpenAD() { return admobAd && admobAd->IsAppOpenAdReady(); }

// Only the AdMob adapter offers app-open ads here, so there is no walk over the priorities.
void AdsManager::ShowAppOpen() {
  if (!ENABLE_ADS) {
    Log::Info(kAdsDisabled);
    if (admobAd && admobAd->IsAppOpenAdReady()) admobAd->DestroyAppOpenAd();
    return;
  }
  if (admobAd && admobAd->AdmobInitialized && admobAd->IsAppOpenAdReady()) admobAd->ShowAppOpenAd();
}

void AdsManager::OnApplicationPause(bool pauseStatus) {
  if (IsAd_Removed() || !ShowAppOpenInBackground) {
    Log::Error("No App Open");
    return;
  }
  // The first call to get this far is used up whatever its value, so that opening the game does
  // not bring an ad. After it, a call with true does nothing and the following call with false may
  // show one.
  if (isFirstTimeOpen) {
    isFirstTimeOpen = false;
    return;
  }
  // False means the game is back in front. A return within 2 seconds of a full-screen ad being
  // shown is left out by isADLoading.
  if (!pauseStatus && !isADLoading && admobAd && admobAd->AdmobInitialized && admobAd->IsAppOpenAdReady()) {
    Log::Info("App resumed from the background. Attempting to show App Open Ad.");
    admobAd->ShowAppOpenAd();
  }
}
