#pragma once
// The single entry point through which the game asks for ads. Mediates over three networks,
// each behind its adapter (IAdmobAD, IApplovinAD, IUnityAD): starts the selected ones in a fixed
// order, and for every banner, medium-rectangle, interstitial and rewarded request walks
// `AdPriorityOrder` and uses the first network that is selected, present and ready.
//
// Lives on a scene object of the first scene, makes itself the single instance and survives
// scene loads. Everything runs on the main loop; the networks' callbacks arrive there too.
// Requests that find nothing to do cost nothing per frame: no routine polls while idle.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class AdSettings;
class AnimationBase;
class IAdmobAD;
class IApplovinAD;
class IUnityAD;

// Networks to initialise and to use in walks (a bit set).
enum class AdSDK : int32_t { None = 0, AdMob = 1, AppLovin = 2, UnityAds = 4 };
constexpr AdSDK operator|(AdSDK a, AdSDK b) { return AdSDK(int32_t(a) | int32_t(b)); }
constexpr bool HasFlag(AdSDK set, AdSDK flag) { return (int32_t(set) & int32_t(flag)) != 0; }

// Which id set the adapters use.
enum class Platform : int32_t { Android = 0, IOS = 1 };
enum class Priority : int32_t { Admob = 0, Unity = 1, Applovin = 2 };
// A banner's load state, kept by the adapters.
enum class AdsStatus : int32_t { None = 0, Ready = 1, NotReady = 2 };

class AdsManager : public engine::Component {
  GLOSSMEND_DECLARE(AdsManager) {
    GLOSSMEND_MEMBERS(adSDK, m_Platform, ShowDebugLogs, SetFrames, Frames, DEFAULT_ENABLE_ADS, DEFAULT_ENABLE_TEST_ADS,
                      adSettings, AdPriorityOrder, NeverSleepMode, ShowBannerOnLoad, ShowAppOpenAdOnLoad,
                      ShowAppOpenInBackground, ShowLoadingPanel, LoadingPanel, ShowBanner, ShowBigBannerAds,
                      DestroyBanner, DestroyBigBanner, ShowAppOpen)
        .Method<void()>("ShowInterAds", &AdsManager::ShowInterAds)
        .Method<void()>("ShowRewardedAds", &AdsManager::ShowRewardedAds);
  }

 public:
  using Action = std::function<void()>;

  static inline engine::Handle<AdsManager> Instance;

  // Requests (main loop). Banners wait for the walk's networks to report a banner result;
  // every other request acts at once.
  void ShowBanner();
  void ShowBigBannerAds();
  void DestroyBanner();
  void DestroyBigBanner();
  void ShowInterAds();
  // `action` runs after the walk, whether or not an ad was shown (never when ads are off).
  void ShowInterAds(Action action);
  void ShowRewardedAds();
  // `rewardedAction` runs when the network reports the reward as earned; `rewardNotReady` when
  // no network could show.
  void ShowRewardedAds(Action rewardedAction, Action rewardNotReady);
  bool CanShowADOpenAD();
  void ShowAppOpen();

  // Engine hooks.
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  bool IsAd_Removed() const;
  engine::Routine InitializeSelectedSDKs();
  engine::Routine ShowBannerAds();
  engine::Routine ShowInterAds_(Action action);
  engine::Routine ShowRewardedAds_(Action rewardedAction, Action RewardNotReady);
  engine::Routine Reset_AppOpen_ADLoading(float wait);
  engine::Routine ShowLoadingPanelFor2Seconds();
  void HideLoadingPanelAtCreation();
  // The walks: true when a network showed.
  bool ShowBigBannerWalk();
  bool ShowInterWalk();
  bool ShowRewardedWalk(const Action& rewardedAction);
  // One network's row in an interstitial or rewarded walk.
  struct FullScreenNetwork {
    Priority priority;  // its place in AdPriorityOrder
    AdSDK flag;         // the bit of adSDK that selects it
    const char* shown;  // logged when it shows
    std::function<bool()> ready;
    std::function<void()> show;
  };
  bool FullScreenWalk(const char* noneReady, std::initializer_list<FullScreenNetwork> networks);
  template <class Adapter>
  Adapter* CreateAdapter(engine::Handle<Adapter>& slot, const char* objectName);

  // SDK
  AdSDK adSDK = AdSDK::AdMob | AdSDK::AppLovin | AdSDK::UnityAds;
  engine::Handle<IAdmobAD> admobAd;
  engine::Handle<IApplovinAD> applovinAd;
  engine::Handle<IUnityAD> unityAd;
  // Test mode
  Platform m_Platform = Platform::Android;
  // Debugger
  bool ShowDebugLogs = false;
  // Frame limit
  bool SetFrames = true;
  int Frames = 60;
  // Setting
  bool DEFAULT_ENABLE_ADS = true;
  bool DEFAULT_ENABLE_TEST_ADS = false;
  std::shared_ptr<AdSettings> adSettings;
  std::vector<Priority> AdPriorityOrder{Priority::Admob, Priority::Applovin, Priority::Unity};
  bool NeverSleepMode = true;
  bool ShowBannerOnLoad = false;
  bool ShowAppOpenAdOnLoad = false;
  bool ShowAppOpenInBackground = false;
  bool ShowLoadingPanel = false;
  engine::Handle<AnimationBase> LoadingPanel;

  // Run-time state.
  bool admobBannerShowing = false;
  bool ApplovinBannerShowing = false;
  bool admobMedBannerShowing = false;
  bool ApplovinMedBannerShowing = false;
  bool isFirstTimeOpen = true;
  bool isADLoading = false;
  bool ENABLE_ADS = true;
  bool ENABLE_TEST_ADS = false;
  // A banner walk is under way: later banner requests join it instead of starting their own.
  bool bannerWalkRunning = false;
};
