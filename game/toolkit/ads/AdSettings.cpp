#include "game/toolkit/ads/AdSettings.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_RECORD(AdmobIds, "AdmobIds") {
  type.Field("BannerID", &AdmobIds::BannerID)
      .Field("MedBannerID", &AdmobIds::MedBannerID)
      .Field("InterID", &AdmobIds::InterID)
      .Field("RewardedID", &AdmobIds::RewardedID)
      .Field("AppOpenID", &AdmobIds::AppOpenID);
}

GLOSSMEND_RECORD(ApplovinIds, "ApplovinIds") {
  type.Field("BannerAdUnitId", &ApplovinIds::BannerAdUnitId)
      .Field("MRecAdUnitId", &ApplovinIds::MRecAdUnitId)
      .Field("InterstitialAdUnitId", &ApplovinIds::InterstitialAdUnitId)
      .Field("RewardedAdUnitId", &ApplovinIds::RewardedAdUnitId);
}

struct AdSettingsFields {
  static void Declare(engine::TypeBuilder<AdSettings>& type) {
    type.Field("Admob_BannerPosition", &AdSettings::Admob_BannerPosition)
        .Field("Admob_MedBannerPosition", &AdSettings::Admob_MedBannerPosition)
        .Field("AdmobAndroidLiveID", &AdSettings::AdmobAndroidLiveID)
        .Field("AdmobIosLiveID", &AdSettings::AdmobIosLiveID)
        .Field("AdmobAndroidTestingID", &AdSettings::AdmobAndroidTestingID)
        .Field("AdmobIOSTestingID", &AdSettings::AdmobIOSTestingID)
        .Field("MaxSdkKey", &AdSettings::MaxSdkKey)
        .Field("ApplovinBannerPosition", &AdSettings::ApplovinBannerPosition)
        .Field("Applovin_BigBannerPosition", &AdSettings::Applovin_BigBannerPosition)
        .Field("ApplovinAndroidLiveID", &AdSettings::ApplovinAndroidLiveID)
        .Field("ApplovinIosLiveID", &AdSettings::ApplovinIosLiveID)
        .Field("UnityID_Adroid", &AdSettings::UnityID_Adroid)
        .Field("UnityID_iOS", &AdSettings::UnityID_iOS);
  }
};
GLOSSMEND_RECORD(AdSettings, "AdSettings") { AdSettingsFields::Declare(type); }
