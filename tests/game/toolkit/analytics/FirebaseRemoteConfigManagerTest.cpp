/*
 * Covers remote config from start-up to typed reads, the fetch cooldown, forced fetches and
 * failures. Values are placed in the sandbox, a manager with only the remote config part is
 * started, and fetches return tasks that complete as frames pass. A read goes through the manager
 * to the config component, which tries the activated value, then the in-app default, then the
 * service's static value; the caller's default is for reads before readiness or that cannot
 * convert. Two separate limits apply to fetching: the component's own interval and the service's
 * short cache.
 */
#include "game/toolkit/analytics/FirebaseRemoteConfigManager.h"

#include <chrono>
#include <regex>

#include "AnalyticsFixture.h"

namespace {

class RemoteConfigTest : public AnalyticsTest {
 protected:
  // A manager with remote configuration only, ready and with its first fetch done.
  FirebaseRemoteConfigManager* Ready(nlohmann::json values, bool fetchOnAwake = true) {
    // The values must be in place before activation, because the first fetch may start as soon as
    // the part is ready.
    sdk::Sandbox::Set("/remoteConfig/values", std::move(values));
    FirebaseManager* m = MakeManager(FirebaseSDK::RemoteConfig, false);
    // The component is added by hand so that fetchOnAwake can be set before start-up reads it; the
    // manager then uses this preset.
    auto* rc = m->sceneObject().AddComponent<FirebaseRemoteConfigManager>();
    rc->fetchOnAwake = fetchOnAwake;
    m->remoteConfig = rc;
    m->sceneObject().SetActive(true);
    // One second covers the 0.2 s check and the 0.5 s fetch that follows it.
    AdvanceSeconds(1);
    manager = m;
    return rc;
  }
  // The seconds in the cooldown line.
  double SecondsLeft() {
    static const std::regex line(
        "Remote: Skipping fetch due to cooldown\\. Next fetch available in ([0-9.e+-]+) seconds");
    // The first matching line wins, so after several skipped fetches this gives the oldest figure.
    // Without a match the result is -1, which cannot be mistaken for a remaining time.
    for (const std::string& m : log().Messages()) {
      std::smatch match;
      if (std::regex_match(m, match, line)) return std::stod(match[1]);
    }
    return -1;
  }
  FirebaseManager* manager = nullptr;
};

TEST_F(RemoteConfigTest, ReadsBeforeReadinessOrWithoutRemoteConfigGiveTheCallersDefault) {
  FirebaseManager* m = MakeManager(static_cast<FirebaseSDK>(3));
  // No frame has run yet, so the manager has no config component and answers by itself. After the
  // Step below the component exists but is not initialised, and the fallback line is its own.
  EXPECT_TRUE(m->GetRemoteConfigValue<bool>(RemoteConfigKeys::ENABLE_ADS, true));  // created, not ready
  EXPECT_TRUE(log().Contains(
      "Firebase: RemoteConfigManager is not initialized:\nReturning default value: Key: enable_ads, VAlue: True"));
  Step();
  EXPECT_TRUE(m->GetRemoteConfigValue<bool>(RemoteConfigKeys::ENABLE_ADS, true));
  EXPECT_TRUE(log().Contains("Remote: Firebase not initialized. Returning default value for key: enable_ads"));
  EXPECT_EQ(m->GetRemoteConfigValue<int>("n", 7), 7);
  EXPECT_TRUE(log().Contains("Remote: Firebase not initialized. Returning default value for key: n"));
}

TEST_F(RemoteConfigTest, TypedReadsConvertTheActivatedValueElseTheInAppDefaultElseTheStaticValue) {
  Ready({{"enable_ads", false},
         {"big", 4294967297LL},
         {"ratio", 0.25},
         {"name", "blue"},
         {"text", "abc"},
         {"flag", "yes"},
         {"neg", -3}});
  EXPECT_TRUE(log().Contains("Remote: config fetched and activated successfully"));
  FirebaseManager* m = manager;
  EXPECT_FALSE(m->GetRemoteConfigValue<bool>(RemoteConfigKeys::ENABLE_ADS, true));
  EXPECT_TRUE(log().Contains("Remote: Key: enable_ads, Value: False"));
  // The fetched values lack this key, so the in-app default of false is used, although the caller
  // passed true.
  EXPECT_FALSE(m->GetRemoteConfigValue<bool>(RemoteConfigKeys::ENABLE_TEST_ADS, true));  // in-app default
  EXPECT_TRUE(m->GetRemoteConfigValue<bool>("flag", false));
  // 4294967297 is 2^32 + 1, so narrowing to 32 bits leaves 1 instead of failing or giving the
  // default.
  EXPECT_EQ(m->GetRemoteConfigValue<int32_t>("big", 0), 1);  // low 32 bits
  EXPECT_EQ(m->GetRemoteConfigValue<int64_t>("big", 0), 4294967297LL);
  EXPECT_TRUE(log().Contains("Remote: Key: big, Value: 4294967297"));
  EXPECT_EQ(m->GetRemoteConfigValue<int32_t>("neg", 0), -3);
  EXPECT_FLOAT_EQ(m->GetRemoteConfigValue<float>("ratio", 0), 0.25f);
  EXPECT_DOUBLE_EQ(m->GetRemoteConfigValue<double>("ratio", 0), 0.25);
  EXPECT_TRUE(log().Contains("Remote: Key: ratio, Value: 0.25"));
  EXPECT_EQ(m->GetRemoteConfigValue<std::string>("name", "red"), "blue");
  EXPECT_TRUE(log().Contains("Remote: Key: name, Value: blue"));
  // Held by neither: the service's static value, not the caller's default.
  EXPECT_FALSE(m->GetRemoteConfigValue<bool>("unknown", true));
  EXPECT_EQ(m->GetRemoteConfigValue<std::string>("unknown", "x"), "");
}

TEST_F(RemoteConfigTest, AValueThatDoesNotConvertOrAnUnsupportedTypeGivesTheDefault) {
  Ready({{"text", "abc"}});
  FirebaseManager* m = manager;
  EXPECT_TRUE(m->GetRemoteConfigValue<bool>("text", true));
  EXPECT_EQ(m->GetRemoteConfigValue<int>("text", 5), 5);
  const auto errors = log().Messages(engine::LogLevel::Error);
  // One error for each failed conversion, the bool and the int. The list is copied before the
  // unsupported types are tried.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("Remote: Error retrieving value for key: text, Returning default value. Exception: ", 0),
            0u)
      << errors[0];
  // An unsupported type is turned down for its type, whatever the key holds, and the caller's
  // default comes back unchanged.
  EXPECT_EQ(m->GetRemoteConfigValue<char>("text", 'z'), 'z');
  EXPECT_TRUE(log().Contains("Remote: Key: text has unsupported type. Returning default value."));
  const auto date = std::chrono::sys_days{};
  EXPECT_EQ(m->GetRemoteConfigValue("text", date), date);
}

TEST_F(RemoteConfigTest, TheFirstFetchIsNeverSkippedAndALaterOneWaitsOutTheCooldown) {
  FirebaseRemoteConfigManager* rc = Ready({{"enable_ads", true}});
  EXPECT_NE(rc->GetLastFetchTime(), FirebaseRemoteConfigManager::UtcTime::min());
  EXPECT_FALSE(log().ContainsSubstring("Skipping fetch"));
  const auto fetchedAt = rc->GetLastFetchTime();
  AdvanceSeconds(10);
  sdk::Task<bool> second = rc->FetchRemoteConfigAsync();
  // A skipped fetch completes at once, without a frame, and reports true: being within the
  // cooldown is not a failure.
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_TRUE(second.Result());
  const double elapsed = std::chrono::duration<double>(FirebaseRemoteConfigManager::UtcNow() - fetchedAt).count();
  EXPECT_GE(elapsed, 10);
  EXPECT_LT(elapsed, 11);
  // The default interval is 3600 s. The start-up fetch ended at about 0.7 s and the clock now
  // stands near 11 s, so about 3589.7 s remain. No frame runs between the call and this reading,
  // which allows the tight tolerance.
  EXPECT_NEAR(SecondsLeft(), 3600 - elapsed, 1e-6);
  EXPECT_EQ(rc->GetLastFetchTime(), fetchedAt);
  // Once the interval has passed, it fetches again.
  rc->fetchIntervalInSeconds = 5;
  sdk::Task<bool> third = rc->FetchRemoteConfigAsync();
  AdvanceSeconds(1);
  ASSERT_TRUE(third.IsCompleted());
  EXPECT_TRUE(third.Result());
  EXPECT_GT(rc->GetLastFetchTime(), fetchedAt);
}

TEST_F(RemoteConfigTest, FetchFailuresReturnFalseAndOnlyACompletedFetchStartsTheCooldown) {
  FirebaseRemoteConfigManager* rc = Ready({{"enable_ads", true}}, false);
  // The minimum time means that no fetch has completed yet; a fetch is never skipped in that
  // state.
  EXPECT_EQ(rc->GetLastFetchTime(), FirebaseRemoteConfigManager::UtcTime::min());
  sdk::Sandbox::Set("/remoteConfig/fetchError", "timeout");
  sdk::Task<bool> failed = rc->FetchRemoteConfigAsync();
  AdvanceSeconds(1);
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_FALSE(failed.Result());
  EXPECT_TRUE(log().Contains("Remote: config fetch or activation failed: timeout"));
  // The failed fetch leaves the time untouched, so the next attempt can follow at once instead of
  // waiting out the interval.
  EXPECT_EQ(rc->GetLastFetchTime(), FirebaseRemoteConfigManager::UtcTime::min());

  sdk::Sandbox::Set("/remoteConfig/fetchError", "");
  sdk::Sandbox::Set("/remoteConfig/activateError", "store locked");
  sdk::Task<bool> activation = rc->FetchRemoteConfigAsync();
  AdvanceSeconds(1);
  EXPECT_FALSE(activation.Result());
  EXPECT_TRUE(log().Contains("Remote: config fetch or activation failed: store locked"));
  // Here the fetch itself completed and only the activation failed, so the call returns false but
  // the cooldown has begun.
  EXPECT_NE(rc->GetLastFetchTime(), FirebaseRemoteConfigManager::UtcTime::min());
}

TEST_F(RemoteConfigTest, ForceFetchIgnoresTheCooldownAndTellsWhetherItActivated) {
  FirebaseRemoteConfigManager* rc = Ready({{"enable_ads", false}});
  sdk::Task<bool> again = rc->ForceFetchRemoteConfigAsync();  // within the 3-second cache: nothing new
  AdvanceSeconds(1);
  // The result is true although nothing was activated; only the log line tells the two outcomes
  // apart.
  EXPECT_TRUE(again.Result());
  EXPECT_TRUE(log().Contains("Remote: config force fetched but not activated (no changes found)"));
  // Together with the second above, this goes past the service's 3 s cache, so the next forced
  // fetch gets fresh data and activates it.
  AdvanceSeconds(3);
  sdk::Task<bool> fresh = rc->ForceFetchRemoteConfigAsync();
  AdvanceSeconds(1);
  EXPECT_TRUE(fresh.Result());
  EXPECT_TRUE(log().Contains("Remote: config force fetched and activated"));
  sdk::Sandbox::Set("/remoteConfig/fetchError", "offline");
  AdvanceSeconds(3);  // past the service's cache, which would answer without the network
  sdk::Task<bool> failed = rc->ForceFetchRemoteConfigAsync();
  AdvanceSeconds(1);
  EXPECT_FALSE(failed.Result());
  EXPECT_TRUE(log().Contains("Remote: Force fetch of remote config failed: offline"));
  rc->ApplyRemoteConfig();
  // The failed fetch did not disturb the active values: the first False is the fetched one, the
  // second the in-app default.
  EXPECT_TRUE(log().Contains("Applying config values - ENABLE_ADS: False, ENABLE_TEST_ADS: False"));
}

TEST_F(RemoteConfigTest, InitialisationReportsTheDefaultsFailureAndAnUnavailableStatus) {
  sdk::Sandbox::Set("/remoteConfig/defaultsError", "read-only");
  FirebaseRemoteConfigManager* rc = Ready({{"enable_ads", true}}, false);
  // Failing to store the in-app defaults is only logged; the part still becomes ready.
  EXPECT_TRUE(rc->isFirebaseInitialized);
  EXPECT_TRUE(log().Contains("Remote: Failed to set default values: RemoteConfigError: read-only"));

  auto* other = Create<FirebaseRemoteConfigManager>("Other");
  other->InitializeFirebase(sdk::analytics::DependencyStatus::UnavailableDisabled);
  EXPECT_TRUE(log().Contains("Remote: Could not resolve Firebase dependencies: UnavailableDisabled"));
  EXPECT_FALSE(other->isFirebaseInitialized);
  sdk::Task<bool> refused = other->FetchRemoteConfigAsync();
  // No frame is needed before reading the result, because an uninitialised component refuses
  // straight away.
  EXPECT_FALSE(refused.Result());
  EXPECT_TRUE(log().Contains("Remote: Firebase is not initialized yet. Cannot fetch remote config."));
}

}  // namespace
