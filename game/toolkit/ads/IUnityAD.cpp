/*
 * Runs a load, show and reload cycle for full-screen ads on the Unity Ads network. Start-up copies
 * the ids from the settings, picks the game id and placement names for the platform and starts the
 * network with this object as its listener. Results come back through the listener methods, which
 * tell the formats apart by comparing the placement name with the stored strings, so those strings
 * must be set before the first load. The loaded flags set there answer the readiness checks, and a
 * finished or failed show asks for the next ad.
 */
#include "game/toolkit/ads/IUnityAD.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/ads/AdFormats.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using engine::Log;
using Morvane::SaveManager::SaveManager;
namespace unity = sdk::unityads;
using unity::Advertisement;

GLOSSMEND_DEFINE(IUnityAD);

// Looked up again on each call and not kept here, so a removal saved during play counts at the
// next reload decision.
bool IUnityAD::IsAd_Removed() const { return SaveManager::Prefs::GetBool(SharedVariables::RemoveAds, false, false); }

// With null settings the ids and the banner position keep the values they already had, and the
// start-up goes on with them.
engine::Routine IUnityAD::InitializeUnity_ID(std::shared_ptr<AdSettings> adSettings, Platform platform, bool testing) {
  if (adSettings) {
    UnityID_Adroid = adSettings->UnityAndroidID();
    UnityID_iOS = adSettings->UnityIosID();
    bannerPositionUnity = adSettings->UnityBannerPos();
  }
  m_Platform = platform;
  EnableTestIds = testing;
  // Must finish before InitializeUnity, which passes on the unityGameId chosen here from
  // m_Platform.
  co_await Set_Ads_IDs_Before_Initializing();
  co_await InitializeUnity();
  co_await engine::NextFrame();
}

// A platform other than these two leaves the game id and the placement names as they were.
engine::Routine IUnityAD::Set_Ads_IDs_Before_Initializing() {
  if (m_Platform == Platform::Android) {
    unityGameId = UnityID_Adroid;
    BannerPlacementID = "Banner_Android";
    InterPlacementID = "Interstitial_Android";
    RewardedPlacementID = "Rewarded_Android";
  } else if (m_Platform == Platform::IOS) {
    unityGameId = UnityID_iOS;
    BannerPlacementID = "Banner_iOS";
    InterPlacementID = "Interstitial_iOS";
    RewardedPlacementID = "Rewarded_iOS";
  }
  Log::Info("Unity: Game ID: " + unityGameId);
  co_await engine::NextFrame();
}

engine::Routine IUnityAD::InitializeUnity() {
  Log::Info("SDK: UNITY, Initializing...");
  Log::Info("Unity: Initializing with Game ID: " + unityGameId);
  // The answer arrives in OnInitializationComplete or OnInitializationFailed, not in this routine,
  // which goes on after one frame.
  Advertisement::Initialize(unityGameId, EnableTestIds, this);
  co_await engine::NextFrame();
}

void IUnityAD::OnInitializationComplete() {
  Log::Info("Unity: Initialization complete.");
  if (Advertisement::isInitialized()) Log::Info("Unity: Loading ads...");
  // The interstitial and rewarded loaders are handed over separately, together with the
  // removed-ads flag. In the reloads below that flag holds back only the interstitial; rewarded
  // ads go on loading for a player who removed ads.
  RequestFormats(*this, IsAd_Removed(), {&IUnityAD::LoadUnityInter}, {&IUnityAD::LoadUnityRewarded});
}

void IUnityAD::OnInitializationFailed(unity::InitializationError error, const std::string& message) {
  Log::Error("Unity: Initialization failed.\nError: " + unity::ToString(error) + "\n Message: " + message);
}

void IUnityAD::LoadUnityInter() {
  Log::Info("Unity: Loading interstitial ad: " + InterPlacementID);
  Advertisement::Load(InterPlacementID, this);
}

void IUnityAD::LoadUnityRewarded() {
  Log::Info("Unity: Loading rewarded ad: " + RewardedPlacementID);
  Advertisement::Load(RewardedPlacementID, this);
}

// Banner results come through callbacks instead of the listener, so they are passed by hand to the
// same two load methods as the other formats.
void IUnityAD::LoadUnityBanner() {
  // A handle instead of a raw pointer: a callback that comes after the component has gone gets
  // null from Get() and does nothing.
  engine::Handle<IUnityAD> self(this);
  unity::BannerLoadOptions options;
  options.loadCallback = [self] {
    if (IUnityAD* a = self.Get()) a->OnUnityAdsAdLoaded(a->BannerPlacementID);
  };
  options.errorCallback = [self](const std::string& message) {
    // The callback brings only a text, so the error code is filled in as UNKNOWN.
    if (IUnityAD* a = self.Get()) a->OnUnityAdsFailedToLoad(a->BannerPlacementID, unity::LoadError::UNKNOWN, message);
  };
  Advertisement::Banner::Load(BannerPlacementID, options);
}

void IUnityAD::ShowUnityBanner() {
  if (!Advertisement::isInitialized()) return;
  Log::Info("Unity: Showing banner ad: " + BannerPlacementID);
  engine::Handle<IUnityAD> self(this);
  unity::BannerOptions options;
  // DoShowUnityBanner follows what the network reports, not what was asked: it changes when the
  // banner really appears or hides.
  options.showCallback = [self] {
    if (IUnityAD* a = self.Get()) a->DoShowUnityBanner = true;
  };
  options.hideCallback = [self] {
    if (IUnityAD* a = self.Get()) a->DoShowUnityBanner = false;
  };
  Advertisement::Banner::SetPosition(bannerPositionUnity);
  Advertisement::Banner::Show(BannerPlacementID, options);
}

void IUnityAD::UnityBannerClose() {
  Log::Info("Unity: Hiding banner ad: " + BannerPlacementID);
  Advertisement::Banner::Hide(false);
}

// The loaded flag stays set while the ad is shown; the completion or failure callback clears it
// and loads the next one.
void IUnityAD::ShowUnityInter() {
  Log::Info("Unity: Showing interstitial ad: " + InterPlacementID);
  if (Advertisement::isInitialized()) Advertisement::Show(InterPlacementID, this);
}

// Before the network is initialised this returns without keeping the action, which then never
// runs.
void IUnityAD::ShowUnityRewarded(Action action) {
  Log::Info("Unity: Showing rewarded ad: " + RewardedPlacementID);
  if (!Advertisement::isInitialized()) return;
  RewardAction = std::move(action);
  // The loaded ad is used up by the show: the flag now marks only a load that lands later.
  unityRewardAdsLoaded = false;
  // Set before Show, like the action, so that a callback of this show finds its state already in
  // place.
  unityRewardedOnScreen = true;
  Advertisement::Show(RewardedPlacementID, this);
}

// A rewarded load that lands during a rewarded show sets its flag here, but IsRewardedAdReady
// stays false until that show ends.
void IUnityAD::OnUnityAdsAdLoaded(const std::string& placementId) {
  Log::Info("Unity: Ad loaded: " + placementId);
  if (placementId == InterPlacementID) unityInterAdsLoaded = true;
  else if (placementId == RewardedPlacementID) unityRewardAdsLoaded = true;
  else if (placementId == BannerPlacementID) unityBannerAdsLoaded = true;
}

void IUnityAD::OnUnityAdsFailedToLoad(const std::string& placementId, unity::LoadError error,
                                      const std::string& message) {
  Log::Error("Unity: Failed to load ad: " + placementId + " - " + unity::ToString(error) + " - " + message);
}

void IUnityAD::OnUnityAdsShowFailure(const std::string& placementId, unity::ShowError error,
                                     const std::string& message) {
  Log::Info("Unity: Show failed: " + placementId + " - " + unity::ToString(error) + " - " + message);
  // The failed ad is used up: without this the manager would keep choosing a placement that
  // can never show, and never load another one.
  if (placementId == InterPlacementID) {
    unityInterAdsLoaded = false;
    if (!IsAd_Removed()) LoadUnityInter();
  } else if (placementId == RewardedPlacementID) {
    unityRewardedOnScreen = false;
    // A failed show pays nothing: the action is dropped without running, so no later ad can pay
    // it.
    RewardAction = nullptr;
    if (!unityRewardAdsLoaded) LoadUnityRewarded();
  }
}

void IUnityAD::OnUnityAdsShowStart(const std::string& placementId) { Log::Info("Unity: Show started: " + placementId); }

void IUnityAD::OnUnityAdsShowClick(const std::string& placementId) { Log::Info("Unity: Ad clicked: " + placementId); }

void IUnityAD::OnUnityAdsShowComplete(const std::string& placementId, unity::ShowCompletionState state) {
  Log::Info("Unity: Show complete: " + placementId);
  if (placementId == InterPlacementID) {
    // Cleared before the new request, so that only the new load can set it again.
    unityInterAdsLoaded = false;
    if (!IsAd_Removed()) LoadUnityInter();
  } else if (placementId == RewardedPlacementID) {
    Log::Info(" Rewarded ads completed: Assigning reward.");
    // Any other end, such as a skipped ad, runs no action; the stored one stays until the next
    // rewarded show replaces it.
    if (state == unity::ShowCompletionState::COMPLETED) {
      // Taken out before it runs: one reward pays one action, and a later ad never pays this one.
      Action reward = std::move(RewardAction);
      RewardAction = nullptr;
      if (reward) reward();
      else Log::Error(" Rewarded Action missing");
    }
    // Cleared after the action has run, so an action that asks IsRewardedAdReady is still told no.
    unityRewardedOnScreen = false;
    if (!unityRewardAdsLoaded) LoadUnityRewarded();  // one that loaded during the show is kept
  }
}
