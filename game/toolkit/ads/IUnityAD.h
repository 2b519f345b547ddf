#pragma once
// Connects the ad manager to the engine vendor's ad network: chooses the game id and the fixed
// placement names for the platform, initialises the network in test or live mode and keeps an
// interstitial and a rewarded ad loaded. It is the network's initialisation, load and show
// listener. A component on the manager's child object "UnityAd".
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/ads/AdSettings.h"
#include "game/toolkit/ads/AdsManager.h"

class IUnityAD : public engine::Component,
                 public sdk::unityads::InitializationListener,
                 public sdk::unityads::LoadListener,
                 public sdk::unityads::ShowListener {
  GLOSSMEND_DECLARE(IUnityAD) {
    GLOSSMEND_MEMBERS(EnableTestIds, m_Platform, UnityID_Adroid, UnityID_iOS, LoadUnityBanner, ShowUnityBanner,
                      UnityBannerClose, ShowUnityInter, LoadUnityInter, LoadUnityRewarded);
  }

 public:
  using Action = std::function<void()>;

  // A waiting routine: copies the settings, chooses the ids and starts the network, without
  // waiting for the network's answer.
  engine::Routine InitializeUnity_ID(std::shared_ptr<AdSettings> adSettings, Platform platform, bool testing);

  bool IsInterstitialReady() const { return unityInterAdsLoaded; }
  // Not while one is on screen: a second show would take over the reward action of the first.
  bool IsRewardedAdReady() const { return unityRewardAdsLoaded && !unityRewardedOnScreen; }
  void ShowUnityInter();
  // `action` runs when the network reports the rewarded ad completed, once.
  void ShowUnityRewarded(Action action);

  // Offered to scene bindings; nothing in the game calls them.
  void LoadUnityBanner();
  void ShowUnityBanner();
  void UnityBannerClose();
  bool IsBannerReady() const { return unityBannerAdsLoaded; }
  bool IsAd_Removed() const;
  void LoadUnityInter();
  void LoadUnityRewarded();

  // Listener operations.
  void OnInitializationComplete() override;
  void OnInitializationFailed(sdk::unityads::InitializationError error, const std::string& message) override;
  void OnUnityAdsAdLoaded(const std::string& placementId) override;
  void OnUnityAdsFailedToLoad(const std::string& placementId, sdk::unityads::LoadError error,
                              const std::string& message) override;
  void OnUnityAdsShowFailure(const std::string& placementId, sdk::unityads::ShowError error,
                             const std::string& message) override;
  void OnUnityAdsShowStart(const std::string& placementId) override;
  void OnUnityAdsShowClick(const std::string& placementId) override;
  void OnUnityAdsShowComplete(const std::string& placementId, sdk::unityads::ShowCompletionState state) override;

  const std::string& gameId() const { return unityGameId; }
  const std::string& interstitialPlacement() const { return InterPlacementID; }
  const std::string& rewardedPlacement() const { return RewardedPlacementID; }
  const std::string& bannerPlacement() const { return BannerPlacementID; }

 private:
  engine::Routine Set_Ads_IDs_Before_Initializing();
  engine::Routine InitializeUnity();

  bool EnableTestIds = false;
  bool DoShowUnityBanner = false;
  Platform m_Platform = Platform::Android;
  std::string UnityID_Adroid;
  std::string UnityID_iOS;
  sdk::unityads::BannerPosition bannerPositionUnity = sdk::unityads::BannerPosition::TOP_CENTER;
  std::string unityGameId;
  std::string BannerPlacementID;
  std::string InterPlacementID;
  std::string RewardedPlacementID;
  bool unityInterAdsLoaded = false;
  bool unityRewardAdsLoaded = false;
  bool unityBannerAdsLoaded = false;
  // From a rewarded show to its completion or failure; a load that lands meanwhile is kept for
  // the next show.
  bool unityRewardedOnScreen = false;
  Action RewardAction;
};
