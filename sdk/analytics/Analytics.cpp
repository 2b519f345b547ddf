/*
 * Gates event logging behind a scripted dependency check. CheckAndFixDependenciesAsync posts its
 * outcome, and an Available result sets the per-run ready flag that LogEvent requires; before
 * that, LogEvent throws. Events go straight to a file in the persistent data folder, with no queue
 * in between.
 */
#include "sdk/analytics/Analytics.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "sdk/Sandbox.h"

namespace sdk::analytics {
namespace {

struct State {
  bool ready = false;
};
State& S() { return engine::RunState<State>(); }

// Indexed by the numeric value of DependencyStatus, so the order must match the enum: 3 is
// UnavailableMissing in both. StatusName does no range check, so a new enumerator needs its entry
// here.
constexpr const char* kNames[] = {
    "Available",
    "UnavailableDisabled",
    "UnavailableInvalid",
    "UnavailableMissing",
    "UnavailablePermission",
    "UnavailableUpdating",
    "UnavailableUpdaterequired",
    "UnavailableOther",
};

}  // namespace

std::string StatusName(DependencyStatus s) { return kNames[static_cast<int>(s)]; }

DependencyStatus StatusFromName(const std::string& name) {
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (name == kNames[i]) return static_cast<DependencyStatus>(i);
  return DependencyStatus::UnavailableOther;
}

Task<DependencyStatus> AnalyticsApp::CheckAndFixDependenciesAsync() {
  Task<DependencyStatus> task;
  const double latency = Sandbox::Get("/analytics/latency", 0.2);
  const std::string error = Sandbox::Get<std::string>("/analytics/checkError", "");
  const DependencyStatus status = StatusFromName(Sandbox::Get<std::string>("/analytics/dependencyStatus", "Available"));
  // The scripted values were read at the call, so changing the sandbox during the latency does not
  // affect this check.
  Sandbox::Post(latency, [task, error, status]() mutable {
    if (!error.empty()) {
      task.SetException(std::make_exception_ptr(SdkError(error, "DependencyCheckError")));
      return;
    }
    // Set before the task completes, so code that reacts to the result can log at once. A later
    // check with another status does not clear it.
    if (status == DependencyStatus::Available) S().ready = true;
    task.SetResult(status);
  });
  return task;
}

bool AnalyticsApp::IsReady() { return S().ready; }

std::string Analytics::EventsFilePath() {
  return engine::Application::persistentDataPath() + "/analytics_events.jsonl";
}

void Analytics::LogEvent(const std::string& name, const Parameters& parameters) {
  if (!S().ready) throw SdkError("the analytics service is not ready", "InvalidOperation");
  const std::string error = Sandbox::Get<std::string>("/analytics/logError", "");
  if (!error.empty()) throw SdkError(error, "AnalyticsError");
  // Without an engine there is no clock to read, so the time is written as 0.
  nlohmann::json line = {{"time", engine::Engine::Exists() ? engine::Time::unscaledTimeAsDouble() : 0.0},
                         {"name", name},
                         {"parameters", nlohmann::json::object()}};
  for (const auto& [k, v] : parameters) line["parameters"][k] = v;
  // Append mode keeps the lines of earlier events and earlier runs.
  std::ofstream out(EventsFilePath(), std::ios::app);
  // Invalid UTF-8 in a name is written replaced, never refused: the event still counts.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) throw SdkError("cannot write " + EventsFilePath(), "IOError");
}

}  // namespace sdk::analytics
