#pragma once
// Connects the ad manager to the AppLovin MAX SDK: chooses the ad-unit ids for the platform,
// starts the SDK, creates the banner and the medium rectangle ("MRec") and keeps an
// interstitial and a rewarded ad loaded, retrying failed full-screen loads after 2^min(6, n)
// seconds of game time. A component on the manager's child object "ApplovinAd".
//
// It subscribes to the SDK's events when it starts the SDK and unsubscribes when destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/ads/AdSettings.h"
#include "game/toolkit/ads/AdsManager.h"

class IApplovinAD : public engine::Component {
  GLOSSMEND_DECLARE(IApplovinAD) {
    GLOSSMEND_MEMBERS(m_Platform, MaxSdkKey, Applovin_BannerPostion, Applovin_BigBannerPosition, ApplovinAndroidLiveID,
                      ApplovinIosLiveID, ShowApplovin_Banner, HideApplovin_Banner, DestroyBanner,
                      Show_ApplovinMRecBanner, HideApplovin_MRecBanner, DestroyMRecBanner, ShowApplovin_Interstitial,
                      LoadInterstitial, LoadRewardedAd);
  }

 public:
  using Action = std::function<void()>;

  // A waiting routine: copies the settings, chooses the ids and starts the SDK, without
  // waiting for the SDK's answer.
  engine::Routine Initialize_AppLovin(std::shared_ptr<AdSettings> adSettings, Platform platform, bool showBanneronLoad);

  AdsStatus CurrentBannerStatus() const { return BannerStatus; }
  void SetCurrentBannerStatus(AdsStatus s) { BannerStatus = s; }
  bool IsBannerReady() const { return isBannerLoaded; }
  bool IsMedBannerReady() const { return isMrecBannerLoaded; }

  void ShowApplovin_Banner();
  void HideApplovin_Banner();
  void DestroyBanner();
  void Show_ApplovinMRecBanner();
  void HideApplovin_MRecBanner();
  void DestroyMRecBanner();

  bool IsInterstitialReady();
  void ShowApplovin_Interstitial();
  // Not while one is on screen: a second show would take over the reward action of the first.
  bool IsRewardedAdReady();
  // `action` runs when the SDK reports the reward, once.
  void ShowApplovin_RewardedAd(Action action);
  bool IsAppOpenAdReady() const { return false; }

  bool IsAd_Removed() const;
  void LoadInterstitial();
  void LoadRewardedAd();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();

  // SDK callbacks.
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const sdk::max::ErrorInfo& errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnMRecAdLoadedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnMRecAdFailedEvent(const std::string& adUnitId, const sdk::max::ErrorInfo& errorInfo);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const sdk::max::ErrorInfo& errorInfo);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const sdk::max::ErrorInfo& errorInfo,
                                        const sdk::max::AdInfo& adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const sdk::max::ErrorInfo& errorInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const sdk::max::ErrorInfo& errorInfo,
                                        const sdk::max::AdInfo& adInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::max::Reward& reward,
                                       const sdk::max::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const sdk::max::AdInfo& adInfo);

  void OnDestroy() override;

  const std::string& bannerUnit() const { return Applovin_BannerAdsID; }
  const std::string& mrecUnit() const { return Applovin_MRecAdUnitId; }
  const std::string& interstitialUnit() const { return Applovin_InterstitialAdsID; }
  const std::string& rewardedUnit() const { return Applovin_RewardedAdsID; }
  const std::string& sdkKey() const { return MaxSdkKey; }

 private:
  engine::Routine Set_Ads_IDs_Before_Initializing();
  engine::Routine InitializeApplovin();
  void OnSdkInitialized();
  // The consent the player gave in the consent step, as the SDK must be told it.
  static bool UserConsent();
  template <class E, class F>
  void Subscribe(E& event, F member);

  Platform m_Platform = Platform::Android;
  std::string MaxSdkKey = "Enter your MAX SDK key in the ad settings";
  sdk::max::BannerPosition Applovin_BannerPostion = sdk::max::BannerPosition::TopLeft;
  sdk::max::AdViewPosition Applovin_BigBannerPosition = sdk::max::AdViewPosition::TopLeft;
  ApplovinIds ApplovinAndroidLiveID;
  ApplovinIds ApplovinIosLiveID;
  bool ShowBannerOnLoad = false;
  bool isApplovin_BannerShowing = false;
  int rewardedInterstitialRetryAttempt = 0;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool isMRecShowing = false;
  bool isApplovin_Initialized = false;
  std::string Applovin_BannerAdsID;
  std::string Applovin_InterstitialAdsID;
  std::string Applovin_RewardedAdsID;
  std::string Applovin_MRecAdUnitId;
  Action RewardAction;
  // From a rewarded show to its dismissal or display failure.
  bool rewardedOnScreen = false;
  bool isBannerLoaded = false;
  bool isMrecBannerLoaded = false;
  AdsStatus BannerStatus = AdsStatus::None;
  // Unsubscribes from every SDK event (run when the adapter goes).
  std::vector<std::function<void()>> unsubscribe_;
};
