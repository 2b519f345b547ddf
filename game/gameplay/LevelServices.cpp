/*
 * Free functions that look up a service's Instance handle on each call and forward to it, so no
 * service pointer is kept between calls. When the handle is empty, scene loading falls back to a
 * direct load and the two ad requests log a warning, while the banner and event calls do nothing
 * without a message.
 */
#include "game/gameplay/LevelServices.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/toolkit/ads/AdsManager.h"
#include "game/toolkit/analytics/FirebaseManager.h"
#include "game/toolkit/analytics/RemoteConfigKeys.h"
#include "game/toolkit/screens/LoadingScript.h"

using Morvane::LoadingManager::LoadingScript;

namespace gameplay {

void LoadThroughLoadingScreen(const std::string& sceneName) {
  if (LoadingScript* loading = LoadingScript::Instance.Get()) {
    loading->LoadingAsync(sceneName, false);
    return;
  }
  // A level started on its own (without the first scene) still moves on.
  engine::Log::Warning("No loading screen: loading " + sceneName + " directly");
  engine::SceneManager::LoadScene(sceneName);
}

void ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterAds();
  else engine::Log::Warning("No ad manager: no interstitial");
}

// Without an ad manager the callback is dropped and never runs, so a caller must not wait for it
// to continue.
void ShowRewarded(std::function<void()> rewarded) {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowRewardedAds(std::move(rewarded), {});
  else engine::Log::Warning("No ad manager: no rewarded ad");
}

void DestroyBanner() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->DestroyBanner();
}

bool AnalyticsExists() { return FirebaseManager::Instance.Get() != nullptr; }

void LogEvents(const std::vector<std::string>& messages) {
  if (FirebaseManager* analytics = FirebaseManager::Instance.Get()) analytics->LogEvents(messages);
}

bool RemoteAdsEnabled() {
  FirebaseManager* analytics = FirebaseManager::Instance.Get();
  // A missing analytics manager gives the same answer as the default passed for the key: ads count
  // as enabled.
  return analytics ? analytics->GetRemoteConfigValue<bool>(RemoteConfigKeys::ENABLE_ADS, true) : true;
}

}  // namespace gameplay
