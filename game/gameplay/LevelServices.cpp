#include "game/gameplay/LevelServices.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace gameplay {

void LoadThroughLoadingScreen(const std::string& sceneName) {
  engine::Log::Warning("No loading screen: loading " + sceneName + " directly");
  engine::SceneManager::LoadScene(sceneName);
}

void ShowInterstitial() {}

void ShowRewarded(std::function<void()> rewarded) { (void)rewarded; }

void DestroyBanner() {}

bool AnalyticsExists() { return false; }

void LogEvents(const std::vector<std::string>& messages) { (void)messages; }

bool RemoteAdsEnabled() { return true; }

}  // namespace gameplay
