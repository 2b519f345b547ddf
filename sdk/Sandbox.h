#pragma once
// The sandbox that every SDK stand-in answers from: one JSON settings file scripts their outcomes
// (latency in real seconds, fill or no fill, errors, consent status, purchase results,
// reachability), one top-level section per stand-in ("analytics", "admob", ...). Tests script
// the same values with Set. The settings are the running engine's: each run starts with
// nothing scripted.
//
// Default file: settings/sandbox.json under the content folder; the app can name another.
// A missing default file leaves every section empty, so each stand-in takes its own defaults.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

class Sandbox {
 public:
  // Reads `path`; throws std::runtime_error naming the file and the reason when it cannot be
  // read or is not a JSON object.
  static void Load(const std::string& path);
  // Reads the default file when it exists (a bad one throws as Load does).
  static void LoadDefault();

  // The section of one stand-in, or an empty object.
  static nlohmann::json Section(const std::string& name);
  // A value by JSON pointer ("/admob/banner/fill"), or `fallback` when absent or of another type.
  template <class T>
  static T Get(const std::string& pointer, T fallback) {
    const nlohmann::json* v = Find(pointer);
    if (!v) return fallback;
    try {
      return v->get<T>();
    } catch (const nlohmann::json::exception&) {
      return fallback;
    }
  }
  // Scripts one value by JSON pointer, creating the objects on the way.
  static void Set(const std::string& pointer, nlohmann::json value);

  // Delivers `callback` on the engine's main loop once `latencySeconds` of real time have passed,
  // and never inside the call that posts it (at the earliest on the next frame's drain).
  static void Post(double latencySeconds, std::function<void()> callback);

 private:
  static const nlohmann::json* Find(const std::string& pointer);
};

}  // namespace sdk
