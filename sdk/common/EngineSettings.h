#pragma once
// Sandbox settings that script the engine itself rather than one SDK stand-in. Called by the
// app once the sandbox file is loaded (and by tests after scripting the values).
//
// Sandbox section "reachability":
//   "force"  "reachable" or "notReachable" forces the engine's reachability answer;
//            "live" (or absent) leaves the live query of the machine's network.
namespace sdk {

void ApplySandboxToEngine();

}  // namespace sdk
