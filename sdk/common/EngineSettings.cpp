/*
 * Turns the sandbox's reachability setting into an engine override, or clears that override so a
 * repeated call can return to the live query.
 */
#include "sdk/common/EngineSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/Sandbox.h"

namespace sdk {

void ApplySandboxToEngine() {
  const std::string force = Sandbox::Get<std::string>("/reachability/force", "live");
  if (force == "reachable") {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  } else if (force == "notReachable") {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  } else {
    // A misspelt value gets a warning and then behaves as "live".
    if (force != "live") engine::Log::Warning("Sandbox: unknown reachability \"" + force + "\"; using the live query");
    engine::Application::ClearInternetReachabilityOverride();
  }
}

}  // namespace sdk
