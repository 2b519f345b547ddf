#pragma once
// Remote configuration: hands the in-app defaults to the service, fetches and activates the
// remote values (at most once per fetchIntervalInSeconds) and answers typed reads with the
// caller's default whenever it cannot give a remote value. Callers go through
// FirebaseManager::GetRemoteConfigValue, which creates this component and initialises it.
#include <chrono>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/analytics/AnalyticsText.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/RemoteConfig.h"
#include "sdk/common/Task.h"

class FirebaseRemoteConfigManager : public engine::Component {
  GLOSSMEND_DECLARE(FirebaseRemoteConfigManager) {
    GLOSSMEND_MEMBERS(fetchIntervalInSeconds, fetchOnAwake, FetchRemoteConfig, ApplyRemoteConfig);
  }

 public:
  using UtcTime = std::chrono::system_clock::time_point;

  uint32_t fetchIntervalInSeconds = 3600;
  bool fetchOnAwake = true;
  bool isFirebaseInitialized = false;
  // When the last fetch completed; in memory only, so every run starts with a fetch.
  UtcTime lastFetchTime = UtcTime::min();

  // Asynchronous (a routine of this component); runs up to its first wait at once.
  void InitializeFirebase(sdk::analytics::DependencyStatus status);
  void SetDefaultValues();
  // Fetch and activate, subject to the cooldown; true also when skipped by it.
  sdk::Task<bool> FetchRemoteConfigAsync();
  void FetchRemoteConfig();
  sdk::Task<bool> ForceFetchRemoteConfigAsync();
  void ApplyRemoteConfig();
  UtcTime GetLastFetchTime() const { return lastFetchTime; }

  template <class T>
  T GetConfigValue(const std::string& key, T defaultValue);

  // Now, in UTC, on the engine's real clock (so that cooldowns follow the manual clock in tests).
  static UtcTime UtcNow();

 private:
  engine::Routine Initialize(sdk::analytics::DependencyStatus status);
  engine::Routine Fetch(sdk::Task<bool> result, bool force);
};

template <class T>
T FirebaseRemoteConfigManager::GetConfigValue(const std::string& key, T defaultValue) {
  if (!isFirebaseInitialized) {
    engine::Log::Info("Remote: Firebase not initialized. Returning default value for key: " + key);
    return defaultValue;
  }
  try {
    const sdk::analytics::ConfigValue value = sdk::analytics::RemoteConfig::GetValue(key);
    T converted{};
    if constexpr (std::is_same_v<T, bool>) {
      converted = value.BooleanValue();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      // Cut to the low 32 bits: larger values wrap.
      converted = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value.LongValue())));
    } else if constexpr (std::is_same_v<T, int64_t>) {
      converted = value.LongValue();
    } else if constexpr (std::is_same_v<T, float>) {
      converted = static_cast<float>(value.DoubleValue());
    } else if constexpr (std::is_same_v<T, double>) {
      converted = value.DoubleValue();
    } else if constexpr (std::is_same_v<T, std::string>) {
      converted = value.StringValue();
    } else {
      engine::Log::Info("Remote: Key: " + key + " has unsupported type. Returning default value.");
      return defaultValue;
    }
    if (engine::Log::Enabled())
      engine::Log::Info("Remote: Key: {0}, Value: {1}", key, AnalyticsText::DefaultText(converted));
    return converted;
  } catch (const std::exception& e) {
    engine::Log::Error("Remote: Error retrieving value for key: " + key +
                       ", Returning default value. Exception: " + e.what());
    return defaultValue;
  }
}
