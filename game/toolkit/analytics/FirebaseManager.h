#pragma once
// The single entry point for analytics events and remote values. Lives in the first scene and
// survives scene loads; a later copy destroys its own object. At start it adds the components
// of the selected SDK parts to its own object, waits for the service's dependency check and,
// when the service is available, initialises them on the main loop.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/analytics/AnalyticsText.h"
#include "game/toolkit/analytics/CustomAnalytics.h"
#include "game/toolkit/analytics/FirebaseRemoteConfigManager.h"
#include "game/toolkit/analytics/RemoteConfigKeys.h"
#include "sdk/analytics/Analytics.h"

// Flags, tested bit by bit: 3 selects both.
enum class FirebaseSDK : int { None = 0, Analytics = 1, RemoteConfig = 2 };
inline bool HasSdk(FirebaseSDK set, FirebaseSDK part) { return (static_cast<int>(set) & static_cast<int>(part)) != 0; }

class FirebaseManager : public engine::Component {
  GLOSSMEND_DECLARE(FirebaseManager) { GLOSSMEND_MEMBERS(SelectedFirebaseSDK, customAnalytics, remoteConfig); }

 public:
  static inline engine::Handle<FirebaseManager> Instance;

  FirebaseSDK SelectedFirebaseSDK = FirebaseSDK::None;
  engine::Handle<CustomAnalytics> customAnalytics;
  engine::Handle<FirebaseRemoteConfigManager> remoteConfig;

  // One event named from the texts joined with "_"; never fails towards the caller.
  void LogEvents(const std::vector<std::string>& messages);
  template <class T>
  T GetRemoteConfigValue(const std::string& key, T defaultValue);

  // The two awaitable steps of the start-up.
  engine::Routine Setup();
  engine::Routine Custom_Start();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartUp();
  void OnDependencies(sdk::Task<sdk::analytics::DependencyStatus> check);
};

template <class T>
T FirebaseManager::GetRemoteConfigValue(const std::string& key, T defaultValue) {
  FirebaseRemoteConfigManager* rc = remoteConfig.Get();
  if (!rc || rc->IsDestroying()) {
    engine::Log::Error("Firebase: RemoteConfigManager is not initialized:\nReturning default value: Key: " + key +
                       ", VAlue: " + AnalyticsText::DefaultText(defaultValue));
    return defaultValue;
  }
  try {
    return rc->GetConfigValue<T>(key, defaultValue);
  } catch (const std::exception& e) {
    engine::Log::Error("Firebase: Error getting config value for key '" + key + "': " + e.what());
    return defaultValue;
  }
}
