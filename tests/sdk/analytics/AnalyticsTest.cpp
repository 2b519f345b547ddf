/*
 * Checks the path from the dependency check to the events file: the check answers through a task
 * after a scripted latency, and only an available result makes the SDK ready to log. Events then
 * go to a file as one JSON object per line, which the tests read back.
 */
#include "sdk/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "sdk/Sandbox.h"
#include "support/TestEngine.h"

namespace sdk::analytics {
namespace {

class AnalyticsSdkTest : public engine::test::EngineTest {};

TEST_F(AnalyticsSdkTest, BecomesReadyAfterItsLatencyAndWritesEachEventAsAJsonLine) {
  Sandbox::Set("/analytics/latency", 0.5);
  Task<DependencyStatus> check = AnalyticsApp::CheckAndFixDependenciesAsync();
  EXPECT_THROW(Analytics::LogEvent("early"), SdkError);
  // The two waits add up to 0.45 s and then 0.55 s, on either side of the scripted 0.5 s.
  AdvanceSeconds(0.45);
  EXPECT_FALSE(check.IsCompleted());
  AdvanceSeconds(0.1);
  ASSERT_TRUE(check.IsCompleted());
  EXPECT_EQ(check.Result(), DependencyStatus::Available);
  EXPECT_TRUE(AnalyticsApp::IsReady());
  Analytics::LogEvent("Level_Done", {{"level", "3"}, {"quote", "a\"b"}});
  Analytics::LogEvent("Second");
  std::ifstream in(Analytics::EventsFilePath());
  std::string first, second, none;
  std::getline(in, first);
  std::getline(in, second);
  // A third read must fail, so the refused early event left no line behind.
  EXPECT_FALSE(std::getline(in, none));
  const auto j = nlohmann::json::parse(first);
  EXPECT_EQ(j.at("name"), "Level_Done");
  EXPECT_EQ(j.at("parameters"), (nlohmann::json{{"level", "3"}, {"quote", "a\"b"}}));
  // The stamp is the engine's time in seconds at logging, about 0.45 + 0.1.
  EXPECT_NEAR(j.at("time").get<double>(), 0.55, 0.02);
  EXPECT_EQ(nlohmann::json::parse(second).at("parameters"), nlohmann::json::object());
}

TEST_F(AnalyticsSdkTest, ScriptedStatusesAndErrorsArriveAsTheCheckResult) {
  Sandbox::Set("/analytics/latency", 0);
  Sandbox::Set("/analytics/dependencyStatus", "UnavailablePermission");
  Task<DependencyStatus> refused = AnalyticsApp::CheckAndFixDependenciesAsync();
  Step();
  EXPECT_EQ(refused.Result(), DependencyStatus::UnavailablePermission);
  EXPECT_FALSE(AnalyticsApp::IsReady());
  EXPECT_EQ(StatusFromName("no such status"), DependencyStatus::UnavailableOther);

  // The refused status is still scripted, so this also shows that an error takes precedence over
  // it.
  Sandbox::Set("/analytics/checkError", "broken install");
  Task<DependencyStatus> failed = AnalyticsApp::CheckAndFixDependenciesAsync();
  Step();
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_EQ(ErrorMessage(failed.Exception()), "broken install");
}

}  // namespace
}  // namespace sdk::analytics
