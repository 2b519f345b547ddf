/*
 * Gives the remote configuration its default values, fetches and activates newer ones, and logs
 * the two ad switches. Initialize must run first, because a fetch is refused until it has set
 * isFirebaseInitialized. Normal and forced fetches share one routine, and callers get a task that
 * the routine completes. The time of the last successful fetch is what holds back the next normal
 * one.
 */
#include "game/toolkit/analytics/FirebaseRemoteConfigManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/analytics/RemoteConfigKeys.h"

GLOSSMEND_DEFINE(FirebaseRemoteConfigManager);

namespace {
using sdk::analytics::RemoteConfig;
// The age limit the SDK applies to its own cached values; fetchIntervalInSeconds decides
// separately whether the SDK is asked at all.
constexpr double kCacheExpirationSeconds = 3;
}  // namespace

// The system clock is read once as a base and the engine's running time is added, so changing the
// device clock during play does not disturb the cooldown. Calls at 10 and 70 seconds of running
// time differ by exactly 60.
FirebaseRemoteConfigManager::UtcTime FirebaseRemoteConfigManager::UtcNow() {
  static const UtcTime base = std::chrono::system_clock::now();
  if (!engine::Engine::Exists()) return std::chrono::system_clock::now();
  const auto since = std::chrono::duration<double>(engine::Engine::Current().RealtimeSinceStartup());
  return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
}

void FirebaseRemoteConfigManager::InitializeFirebase(sdk::analytics::DependencyStatus status) {
  StartRoutine(Initialize(status));
}

engine::Routine FirebaseRemoteConfigManager::Initialize(sdk::analytics::DependencyStatus status) {
  if (status != sdk::analytics::DependencyStatus::Available) {
    engine::Log::Error("Remote: Could not resolve Firebase dependencies: {0}", sdk::analytics::StatusName(status));
    co_return;
  }
  std::string failure;
  try {
    SetDefaultValues();
    // Set before the fetch below, which would otherwise be refused and end with false.
    isFirebaseInitialized = true;
    if (fetchOnAwake) co_await sdk::Await(FetchRemoteConfigAsync());
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) engine::Log::Error("Remote: initialization failed: " + failure);
}

void FirebaseRemoteConfigManager::SetDefaultValues() {
  const std::map<std::string, nlohmann::json> defaults = {{RemoteConfigKeys::ENABLE_ADS, true},
                                                          {RemoteConfigKeys::ENABLE_TEST_ADS, false}};
  // Not waited for: a failure is only logged and the start-up goes on.
  RemoteConfig::SetDefaultsAsync(defaults).ContinueWithOnMainThread([](sdk::Task<void> t) {
    if (t.IsFaulted())
      engine::Log::Error("Remote: Failed to set default values: {0}", sdk::ErrorDescription(t.Exception()));
  });
}

sdk::Task<bool> FirebaseRemoteConfigManager::FetchRemoteConfigAsync() {
  sdk::Task<bool> result;
  // The routine's copy of the task completes the one returned here, so the caller can wait on it
  // at once.
  StartRoutine(Fetch(result, false));
  return result;
}

void FirebaseRemoteConfigManager::FetchRemoteConfig() { FetchRemoteConfigAsync(); }

// Forcing skips only the cooldown; the fetch is still refused before initialisation.
sdk::Task<bool> FirebaseRemoteConfigManager::ForceFetchRemoteConfigAsync() {
  sdk::Task<bool> result;
  StartRoutine(Fetch(result, true));
  return result;
}

// True means fetched or still within the cooldown; false means not initialised or failed. Each
// exit sets the result first, since a caller waiting on the task would otherwise never go on.
engine::Routine FirebaseRemoteConfigManager::Fetch(sdk::Task<bool> result, bool force) {
  if (!isFirebaseInitialized) {
    engine::Log::Warning("Remote: Firebase is not initialized yet. Cannot fetch remote config.");
    result.SetResult(false);
    co_return;
  }
  if (!force && lastFetchTime != UtcTime::min()) {
    // An unset last fetch time never holds a fetch back; the difference of two set ones fits.
    const double elapsed = std::chrono::duration<double>(UtcNow() - lastFetchTime).count();
    // With an interval of 60 and a fetch 45 seconds ago, 45 < 60 skips this one and logs 15
    // seconds left.
    if (elapsed < static_cast<double>(fetchIntervalInSeconds)) {
      if (engine::Log::Enabled())
        engine::Log::Info("Remote: Skipping fetch due to cooldown. Next fetch available in {0} seconds",
                          static_cast<double>(fetchIntervalInSeconds) - elapsed);
      result.SetResult(true);
      co_return;
    }
  }
  const char* failed =
      force ? "Remote: Force fetch of remote config failed: " : "Remote: config fetch or activation failed: ";
  sdk::Task<void> fetch = RemoteConfig::FetchAsync(kCacheExpirationSeconds);
  co_await sdk::Await(fetch);
  if (fetch.IsFaulted()) {
    engine::Log::Error(failed + sdk::ErrorMessage(fetch.Exception()));
    result.SetResult(false);
    co_return;
  }
  // Set only after a successful fetch, so a failed one can be retried at once. A failure in the
  // activation below still leaves the cooldown running.
  lastFetchTime = UtcNow();
  sdk::Task<bool> activate = RemoteConfig::ActivateAsync();
  co_await sdk::Await(activate);
  if (activate.IsFaulted()) {
    engine::Log::Error(failed + sdk::ErrorMessage(activate.Exception()));
    result.SetResult(false);
    co_return;
  }
  // False means there was nothing new to activate, which still counts as success.
  if (activate.Result()) {
    engine::Log::Info(force ? "Remote: config force fetched and activated"
                            : "Remote: config fetched and activated successfully");
  } else {
    engine::Log::Info(force ? "Remote: config force fetched but not activated (no changes found)"
                            : "Remote: config was fetched but not activated (no changes found)");
  }
  result.SetResult(true);
}

// Reads the two switches and logs them; it changes no state here.
void FirebaseRemoteConfigManager::ApplyRemoteConfig() {
  try {
    const bool ads = RemoteConfig::GetValue(RemoteConfigKeys::ENABLE_ADS).BooleanValue();
    const bool test = RemoteConfig::GetValue(RemoteConfigKeys::ENABLE_TEST_ADS).BooleanValue();
    engine::Log::Info("Applying config values - ENABLE_ADS: {0}, ENABLE_TEST_ADS: {1}", AnalyticsText::DefaultText(ads),
                      AnalyticsText::DefaultText(test));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error applying remote config values: ") + e.what());
  }
}
