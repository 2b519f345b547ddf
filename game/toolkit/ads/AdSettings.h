#pragma once
// The ad settings asset (content/settings/AdSettings.json): each network's unit ids, game ids,
// key and positions. Loaded once by name and shared; read only through the accessors.
//
// Our own test ids stand beside the live ones: the adapters use them in test mode.
#include <string>

#include "engine/scene/Declaration.h"

#include "sdk/ads/Admob.h"
#include "sdk/ads/Max.h"
#include "sdk/ads/UnityAds.h"

struct AdmobIds {
  std::string BannerID;
  std::string MedBannerID;
  std::string InterID;
  std::string RewardedID;
  std::string AppOpenID;
  GLOSSMEND_DECLARE_RECORD(AdmobIds) { GLOSSMEND_MEMBERS(BannerID, MedBannerID, InterID, RewardedID, AppOpenID); }
};

struct ApplovinIds {
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  GLOSSMEND_DECLARE_RECORD(ApplovinIds) {
    GLOSSMEND_MEMBERS(BannerAdUnitId, MRecAdUnitId, InterstitialAdUnitId, RewardedAdUnitId);
  }
};

class AdSettings {
 public:
  sdk::admob::AdPosition AdmobBannerPos() const { return Admob_BannerPosition; }
  sdk::admob::AdPosition AdmobMedBannerPos() const { return Admob_MedBannerPosition; }
  const AdmobIds& AdmobAndroidID() const { return AdmobAndroidLiveID; }
  const AdmobIds& AdmobIosID() const { return AdmobIosLiveID; }
  const AdmobIds& AdmobAndroidTestID() const { return AdmobAndroidTestingID; }
  const AdmobIds& AdmobIosTestID() const { return AdmobIOSTestingID; }
  const std::string& MaxSDKKey() const { return MaxSdkKey; }
  sdk::max::BannerPosition ApplovinBannerPos() const { return ApplovinBannerPosition; }
  sdk::max::AdViewPosition ApplovinBigBannerPos() const { return Applovin_BigBannerPosition; }
  const ApplovinIds& ApplovinAndroidID() const { return ApplovinAndroidLiveID; }
  const ApplovinIds& ApplovinIosID() const { return ApplovinIosLiveID; }
  const std::string& UnityAndroidID() const { return UnityID_Adroid; }
  const std::string& UnityIosID() const { return UnityID_iOS; }
  sdk::unityads::BannerPosition UnityBannerPos() const { return UnityBannerPosition; }

  GLOSSMEND_DECLARE_RECORD(AdSettings) {
    GLOSSMEND_MEMBERS(Admob_BannerPosition, Admob_MedBannerPosition, AdmobAndroidLiveID, AdmobIosLiveID,
                      AdmobAndroidTestingID, AdmobIOSTestingID, MaxSdkKey, ApplovinBannerPosition,
                      Applovin_BigBannerPosition, ApplovinAndroidLiveID, ApplovinIosLiveID, UnityID_Adroid,
                      UnityID_iOS);
  }

 private:
  // AdMob
  sdk::admob::AdPosition Admob_BannerPosition = sdk::admob::AdPosition::Top;
  sdk::admob::AdPosition Admob_MedBannerPosition = sdk::admob::AdPosition::Center;
  AdmobIds AdmobAndroidLiveID;
  AdmobIds AdmobIosLiveID;
  // Our own test ids; the medium rectangle uses the banner's, as the network's own test set does.
  AdmobIds AdmobAndroidTestingID{"glossmend-test-admob-android-banner", "glossmend-test-admob-android-banner",
                                 "glossmend-test-admob-android-interstitial", "glossmend-test-admob-android-rewarded",
                                 "glossmend-test-admob-android-appopen"};
  AdmobIds AdmobIOSTestingID{"glossmend-test-admob-ios-banner", "glossmend-test-admob-ios-banner",
                             "glossmend-test-admob-ios-interstitial", "glossmend-test-admob-ios-rewarded",
                             "glossmend-test-admob-ios-appopen"};
  // AppLovin settings. The key is a setting that ships empty.
  std::string MaxSdkKey;
  sdk::max::BannerPosition ApplovinBannerPosition = sdk::max::BannerPosition::TopCenter;
  sdk::max::AdViewPosition Applovin_BigBannerPosition = sdk::max::AdViewPosition::Centered;
  ApplovinIds ApplovinAndroidLiveID;
  ApplovinIds ApplovinIosLiveID;
  // Third network settings. The banner position is not a setting.
  std::string UnityID_Adroid;
  std::string UnityID_iOS;
  sdk::unityads::BannerPosition UnityBannerPosition = sdk::unityads::BannerPosition::TOP_CENTER;
};
