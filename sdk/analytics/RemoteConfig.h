#pragma once
// Stand-in for the remote-configuration service (one per application run: each engine starts
// with no defaults and nothing fetched). Remote values come from
// a JSON file of remote values; a fetch reads it after its latency, activation makes the
// fetched values the active ones. A key read gives the active fetched value, else the in-app
// default, else the service's static value (empty text: false, 0, 0.0, "").
//
// Sandbox section "remoteConfig":
//   "valuesFile"      the remote values file, relative to the content folder or absolute
//                     (default "settings/remote_values.json"); a JSON object of key → value
//   "values"          an object of remote values used instead of the file (tests)
//   "fetchLatency"    real seconds a fetch takes (default 0.5)
//   "fetchError"      when set, fetches fail with this message
//   "activateError"   when set, activation fails with this message
//   "defaultsError"   when set, handing over the defaults fails with this message
//   "latency"         real seconds for defaults and activation (default 0)
//
// A fetch within the cache expiration of the last completed one serves the cached values and
// reads nothing.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/common/Task.h"

namespace sdk::analytics {

enum class ValueSource { Static, Default, Remote };

// One looked-up value. Accessors convert its text and throw SdkError when it does not convert.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(nlohmann::json value, ValueSource source) : value_(std::move(value)), source_(source) {}
  bool BooleanValue() const;   // true/false, "true"/"false", "1"/"0", "yes"/"no", "on"/"off"
  int64_t LongValue() const;   // a whole number, or text holding one
  double DoubleValue() const;  // a number, or text holding one
  std::string StringValue() const;
  ValueSource Source() const { return source_; }

 private:
  nlohmann::json value_ = "";
  ValueSource source_ = ValueSource::Static;
};

class RemoteConfig {
 public:
  // Completes after the sandbox latency; the defaults are in place from then on.
  static Task<void> SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults);
  // `cacheExpirationSeconds`: a fetch completed less than this long ago is reused.
  static Task<void> FetchAsync(double cacheExpirationSeconds);
  // True when fetched values were made active, false when nothing new was fetched since.
  static Task<bool> ActivateAsync();
  static ConfigValue GetValue(const std::string& key);
};

}  // namespace sdk::analytics
