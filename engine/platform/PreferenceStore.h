#pragma once
// The platform's key-value preference store: strings, integers and floats by key, kept in
// memory and written in one SQLite transaction to <persistentDataPath>/prefs.sqlite on Save,
// on pause, on quit and at the end of any frame in which a value changed. A damaged file is
// moved aside (prefs.sqlite.damaged-<n>) with an error line and the game starts on a new store.
#include <string>

namespace engine {

class PreferenceStore {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // True when a value changed since the last write; the engine saves at the end of such frames.
  static bool Dirty();
  // Opens the store file under the current persistent data folder (done by the engine at start).
  static void Open();
  static void Close();  // writes pending changes and closes
};

}  // namespace engine
