#pragma once
// Stand-in for the analytics service: a dependency check that makes it ready after its
// latency, and event logging that writes every event with its parameters as one JSON line to
// <persistent data folder>/analytics_events.jsonl, so a developer can read what the game sent.
//
// Sandbox section "analytics":
//   "latency"          real seconds until the dependency check completes (default 0.2)
//   "dependencyStatus" status name the check reports (default "Available"; see StatusName)
//   "checkError"       when set, the check itself fails with this message
//   "logError"         when set, every LogEvent throws SdkError with this message
#include <map>
#include <string>

#include "sdk/common/Task.h"

namespace sdk::analytics {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
std::string StatusName(DependencyStatus s);
// The status of a name (StatusName's texts); UnavailableOther for an unknown one.
DependencyStatus StatusFromName(const std::string& name);

class AnalyticsApp {
 public:
  // Checks (and, where it can, fixes) what the service needs; completes on the main loop
  // after the sandbox latency with the sandbox's status (or fails with its "checkError").
  // The service is ready once a check has completed with Available.
  static Task<DependencyStatus> CheckAndFixDependenciesAsync();
  static bool IsReady();  // each run starts not ready
};

class Analytics {
 public:
  using Parameters = std::map<std::string, std::string>;
  // Appends {"time": <real seconds>, "name": name, "parameters": {...}} as one line. Throws
  // SdkError when the service is not ready, when the sandbox scripts "logError", or when the
  // file cannot be written.
  static void LogEvent(const std::string& name, const Parameters& parameters = {});
  static std::string EventsFilePath();
};

}  // namespace sdk::analytics
