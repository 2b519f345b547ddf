#pragma once
// What the level scripts ask of the long-lived services of the first scene: the loading screen,
// the ad manager and analytics. Each call is skipped (with a line saying so where it matters)
// when that service is not in the game.
#include <functional>
#include <string>
#include <vector>

namespace gameplay {

// Loads a scene by name through the loading screen, without manual fading; without a loading
// screen the scene is loaded directly.
void LoadThroughLoadingScreen(const std::string& sceneName);
void ShowInterstitial();
void ShowRewarded(std::function<void()> rewarded);
void DestroyBanner();
// Whether an analytics manager exists; LogEvents sends one event named from the texts.
bool AnalyticsExists();
void LogEvents(const std::vector<std::string>& messages);
// The remote switch "enable_ads" (default true).
bool RemoteAdsEnabled();

}  // namespace gameplay
