/*
 * Moves configuration values through three stages: FetchAsync fills a pending set, ActivateAsync
 * turns it into the active set, and GetValue reads active values before defaults. A fetch alone
 * therefore changes nothing a reader sees. All work is posted to the sandbox queue, and failures
 * are delivered through the returned task. ConfigValue keeps the raw JSON and converts it only
 * when an accessor is called.
 */
#include "sdk/analytics/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "sdk/Sandbox.h"

namespace sdk::analytics {
namespace {

using Json = nlohmann::json;

struct State {
  std::map<std::string, Json> defaults;
  std::map<std::string, Json> active;
  std::optional<std::map<std::string, Json>> fetched;  // fetched, not activated yet
  std::optional<double> lastFetch;                     // real time of the last completed fetch
};
State& S() { return engine::RunState<State>(); }

double Now() { return engine::Engine::Exists() ? engine::Time::unscaledTimeAsDouble() : 0.0; }

// The common text form the accessors parse: strings without their quotes, null as empty, anything
// else as JSON, so the number 1 becomes "1" and true becomes "true".
std::string Text(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  return v.dump();
}

// The remote values: the sandbox's inline "values", or the values file.
std::map<std::string, Json> ReadRemoteValues() {
  Json doc = Sandbox::Get<Json>("/remoteConfig/values", Json());
  // Inline values win; the file is opened only when there are none.
  if (doc.is_null()) {
    std::string path = Sandbox::Get<std::string>("/remoteConfig/valuesFile", "settings/remote_values.json");
    if (!std::filesystem::path(path).is_absolute()) path = engine::Assets::FullPath(path);
    std::ifstream in(path);
    if (!in) throw SdkError(path + ": cannot read the remote values", "FetchError");
    try {
      doc = Json::parse(in);
    } catch (const Json::exception& e) {
      throw SdkError(path + ": " + e.what(), "FetchError");
    }
  }
  // Reached by both sources; a file holding just `null` or an array is refused here.
  if (!doc.is_object()) throw SdkError("the remote values must be a JSON object", "FetchError");
  std::map<std::string, Json> out;
  for (auto it = doc.begin(); it != doc.end(); ++it) out[it.key()] = it.value();
  return out;
}

// Returns null when nothing is scripted; callers test the pointer to choose between failure and
// success.
std::exception_ptr ScriptedError(const char* pointer, const char* type) {
  const std::string message = Sandbox::Get<std::string>(pointer, "");
  return message.empty() ? nullptr : std::make_exception_ptr(SdkError(message, type));
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool ConfigValue::BooleanValue() const {
  if (value_.is_boolean()) return value_.get<bool>();
  // Numbers go through their text as well: 1 is true and 0 is false, but 2 and 1.0 match no word
  // and throw.
  const std::string t = Lower(Text(value_));
  if (t == "true" || t == "1" || t == "yes" || t == "on" || t == "y" || t == "t") return true;
  if (t == "false" || t == "0" || t == "no" || t == "off" || t == "n" || t == "f" || t.empty()) return false;
  throw SdkError("\"" + Text(value_) + "\" cannot be converted to a boolean", "FormatException");
}

int64_t ConfigValue::LongValue() const {
  if (value_.is_number_integer()) {
    // JSON integers above INT64_MAX are stored unsigned and would turn negative in the conversion
    // below.
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
      throw SdkError(Text(value_) + " is out of the 64-bit range", "OverflowException");
    return value_.get<int64_t>();
  }
  const std::string t = Text(value_);
  if (t.empty()) return 0;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec == std::errc::result_out_of_range) throw SdkError(t + " is out of the 64-bit range", "OverflowException");
  // The whole text must be consumed: "42" gives 42, but "42.5" stops at the point and throws. A
  // JSON 42.0 arrives here as "42.0" and throws too.
  if (ec != std::errc() || end != t.data() + t.size())
    throw SdkError("\"" + t + "\" cannot be converted to a whole number", "FormatException");
  return v;
}

double ConfigValue::DoubleValue() const {
  if (value_.is_number()) return value_.get<double>();
  const std::string t = Text(value_);
  if (t.empty()) return 0.0;
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars accepts "inf" and "nan", so finiteness is tested separately.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
    throw SdkError("\"" + t + "\" cannot be converted to a number", "FormatException");
  return v;
}

std::string ConfigValue::StringValue() const { return Text(value_); }

Task<void> RemoteConfig::SetDefaultsAsync(const std::map<std::string, Json>& defaults) {
  Task<void> task;
  std::exception_ptr error = ScriptedError("/remoteConfig/defaultsError", "RemoteConfigError");
  Sandbox::Post(Sandbox::Get("/remoteConfig/latency", 0.0), [task, defaults, error]() mutable {
    if (error) return task.SetException(error);
    // Replaces the whole set; defaults from an earlier call are not merged in.
    S().defaults = defaults;
    task.SetResult();
  });
  return task;
}

Task<void> RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
  Task<void> task;
  std::exception_ptr error = ScriptedError("/remoteConfig/fetchError", "FetchError");
  // Judged at the call, not at completion. With a fetch completed at 100 s and an expiration of
  // 60, a call at 130 is served from the cache and one at 160 reads again. An expiration of 0
  // always reads.
  const bool cached = S().lastFetch && Now() - *S().lastFetch < cacheExpirationSeconds;
  const double latency = cached ? 0.0 : Sandbox::Get("/remoteConfig/fetchLatency", 0.5);
  Sandbox::Post(latency, [task, error, cached]() mutable {
    // Comes before the error test, so a scripted fetch error does not affect a cached fetch.
    if (cached) return task.SetResult();
    if (error) return task.SetException(error);
    try {
      S().fetched = ReadRemoteValues();
    } catch (...) {
      return task.SetException(std::current_exception());
    }
    // Reached only after a successful read: a failed fetch does not start the cache period, so the
    // next call tries again.
    S().lastFetch = Now();
    task.SetResult();
  });
  return task;
}

Task<bool> RemoteConfig::ActivateAsync() {
  Task<bool> task;
  std::exception_ptr error = ScriptedError("/remoteConfig/activateError", "RemoteConfigError");
  Sandbox::Post(Sandbox::Get("/remoteConfig/latency", 0.0), [task, error]() mutable {
    if (error) return task.SetException(error);
    if (!S().fetched) return task.SetResult(false);
    // The new set replaces the old one entirely; a key missing from it falls back to its default.
    S().active = std::move(*S().fetched);
    // A moved-from optional still holds a value, so without the reset the next activation would
    // report true and install the moved-from map.
    S().fetched.reset();
    task.SetResult(true);
  });
  return task;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
  if (auto it = S().active.find(key); it != S().active.end()) return ConfigValue(it->second, ValueSource::Remote);
  if (auto it = S().defaults.find(key); it != S().defaults.end()) return ConfigValue(it->second, ValueSource::Default);
  return ConfigValue();
}

}  // namespace sdk::analytics
