#pragma once
// Connects the ad manager to the AdMob SDK: chooses the unit ids for the platform and test mode,
// starts the SDK, and once it reports ready requests one ad of each format. Interstitial,
// rewarded and app-open ads are replaced after every close. A component on the manager's child
// object "AdmobAd", created by the manager at initialisation.
//
// SDK objects are owned here; SDK callbacks reach this component through a handle, so a
// callback that arrives after it is gone does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/ads/AdSettings.h"
#include "game/toolkit/ads/AdsManager.h"

class IAdmobAD : public engine::Component {
  GLOSSMEND_DECLARE(IAdmobAD) {
    GLOSSMEND_MEMBERS(m_Platform, EnableTestIds, BannerPosition, BigBannerPosition, ShowAppOpenAdOnLoad,
                      ShowBannerOnLoad, AdmobAndroidLiveID, AdmobIosLiveID, ShowAdmobBanner, DestroyBanner,
                      AdmobBannerHide, ShowMedAdmobBanner, DestroyMedBanner, AdmobMedBannerHide, ShowAdmobInterAds,
                      DestroyInterAds, DestroyRewardedAds, ShowAppOpenAd, DestroyAppOpenAd);
  }

 public:
  using Action = std::function<void()>;

  // A waiting routine: copies the settings, chooses the ids and starts the SDK, without
  // waiting for the SDK's answer.
  engine::Routine Initialize_Admob(std::shared_ptr<AdSettings> adSettings, Platform platform, bool showBannerOnLoad,
                                   bool appOpenOnLoad, bool Testing);

  // The SDK reported its adapters; the manager tests it before every AdMob show.
  bool AdmobInitialized = false;

  bool IsBannerReady() const { return isAdmobBanner; }
  bool IsMedBannerReady() const { return isAdmobBannerMed; }
  bool IsAppOpenAdReady() const;
  AdsStatus CurrentBannerStatus() const { return BannerStatus; }
  void SetCurrentBannerStatus(AdsStatus s) { BannerStatus = s; }

  void ShowAdmobBanner();
  void DestroyBanner();
  void AdmobBannerHide();
  void ShowMedAdmobBanner();
  void DestroyMedBanner();
  void AdmobMedBannerHide();

  // Readiness tests start a new load when they answer false.
  bool IsInterstitialReady();
  void ShowAdmobInterAds();
  void DestroyInterAds();
  bool IsRewardedAdReady();
  // `action` runs when the SDK reports the reward, once.
  void ShowAdmobRewardedAds(Action action);
  void DestroyRewardedAds();
  void ShowAppOpenAd();
  void DestroyAppOpenAd();

  void OnDestroy() override;

  // The unit ids in use (chosen at initialisation).
  const std::string& bannerUnit() const { return BannerAdsID; }
  const std::string& interstitialUnit() const { return InterstitialAdsID; }
  const std::string& rewardedUnit() const { return RewardedAdsID; }
  const std::string& appOpenUnit() const { return AppOpenAdsID; }
  const std::string& medBannerUnit() const { return MedBannerAdsID; }

 private:
  bool IsAd_Removed() const;
  engine::Routine Set_Ads_IDs_Before_Initializing();
  engine::Routine InitializeAdmob();
  void OnInitializationComplete(const std::vector<sdk::admob::AdapterStatus>& map);
  void RequestBannerAd();
  void RequestMedBannerAd();
  void RequestInterstitialAd();
  void RequestRewardedAd();
  void RequestAppOpenAd();

  Platform m_Platform = Platform::Android;
  bool EnableTestIds = false;
  sdk::admob::AdPosition BannerPosition = sdk::admob::AdPosition::Top;
  sdk::admob::AdPosition BigBannerPosition = sdk::admob::AdPosition::Top;
  bool ShowAppOpenAdOnLoad = false;
  bool ShowBannerOnLoad = false;
  AdmobIds AdmobAndroidTestingID;
  AdmobIds AdmobIOSTestingID;
  AdmobIds AdmobAndroidLiveID;
  AdmobIds AdmobIosLiveID;
  std::unique_ptr<sdk::admob::BannerView> bannerView;
  std::unique_ptr<sdk::admob::BannerView> medBannerView;
  // The ads of one full-screen format. A load result replaces the ad held for the next show,
  // never the one on screen: that one stays owned until it closes or fails to show, so that
  // its close and its reward still arrive.
  struct FullScreenSlot {
    std::shared_ptr<sdk::admob::FullScreenAd> held;   // loaded, for the next show
    std::shared_ptr<sdk::admob::FullScreenAd> shown;  // on screen, from show to close
    bool CanShow() const { return held && held->CanShowAd(); }
    bool OnScreen() const { return shown != nullptr; }
    void DestroyHeld();
    void Keep(std::shared_ptr<sdk::admob::FullScreenAd> ad);
    sdk::admob::FullScreenAd& MoveToScreen();
    // `ad` closed or failed to show: it goes (a stale report of another ad changes nothing).
    void Release(const std::weak_ptr<sdk::admob::FullScreenAd>& ad);
    void Clear();
  };
  FullScreenSlot interstitialAd;
  FullScreenSlot rewardedAd;
  FullScreenSlot appOpenAd;
  std::string BannerAdsID, MedBannerAdsID, InterstitialAdsID, RewardedAdsID, AppOpenAdsID;
  bool isAdmobBanner = false;
  bool isAdmobBannerMed = false;
  bool m_ShowAppOpenAd = true;
  AdsStatus BannerStatus = AdsStatus::None;
  Action RewardAction;
  int RewardretryAttempt = 0;
  static constexpr int RewardmaxRetryAttempts = 3;
};
