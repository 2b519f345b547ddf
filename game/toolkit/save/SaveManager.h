#pragma once
// The toolkit's save store: every typed value is kept as its JSON text (see PrefsJson.h) in a
// string entry of the platform preference store, under the caller's key as given. Reads go to
// the store and parse the text every time; there is no cache. Also the save-file folder, level
// progression, the large-number formatter and the coin balance.
//
// Every operation with a trailing `debug` writes its one log line only when `debug` is true
// (and the engine's log switch is on). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/PreferenceStore.h"
#include "game/toolkit/save/PrefsJson.h"

namespace engine {
class Text;
}

template <class T>
class ObservableObject;

namespace Morvane::SaveManager {

class SaveManager {
 public:
  class Prefs {
   public:
    // Writes the platform store to disk now.
    static void Save();

    template <class T>
    static T Get(const std::string& baseKey, T defaultValue, bool debug = false);
    // Returns exactly the text that was stored.
    template <class T>
    static std::string Set(const std::string& baseKey, T value, bool debug = false);
    static void DeleteKey(const std::string& baseKey, bool debug = false);
    static bool Has(const std::string& baseKey, bool debug = false);

    static void SetInt(const std::string& baseKey, int value, bool debug = false) { Set<int>(baseKey, value, debug); }
    static void SetFloat(const std::string& baseKey, float value, bool debug = false) {
      Set<float>(baseKey, value, debug);
    }
    template <class T>
    static void SetObject(const std::string& baseKey, T value, bool debug = false) {
      Set<T>(baseKey, std::move(value), debug);
    }
    static void SetColor(const std::string& baseKey, engine::Color value, bool debug = false) {
      Set<engine::Color>(baseKey, value, debug);
    }
    static void SetString(const std::string& baseKey, const std::string& value, bool debug = false) {
      Set<std::string>(baseKey, value, debug);
    }
    static void SetVector3(const std::string& baseKey, engine::Vector3 value, bool debug = false) {
      Set<SerializableVector3>(baseKey, SerializableVector3(value), debug);
    }
    static void SetVector2(const std::string& baseKey, engine::Vector2 value, bool debug = false) {
      Set<SerializableVector2>(baseKey, SerializableVector2(value), debug);
    }
    static void SetBool(const std::string& baseKey, bool value, bool debug = false) {
      Set<bool>(baseKey, value, debug);
    }

    static int GetInt(const std::string& baseKey, int defaultValue, bool debug = false) {
      return Get<int>(baseKey, defaultValue, debug);
    }
    static float GetFloat(const std::string& baseKey, float defaultValue, bool debug = false) {
      return Get<float>(baseKey, defaultValue, debug);
    }
    template <class T>
    static T GetObject(const std::string& baseKey, T defaultValue, bool debug = false) {
      return Get<T>(baseKey, std::move(defaultValue), debug);
    }
    static engine::Color GetColor(const std::string& baseKey, engine::Color defaultValue, bool debug = false) {
      return Get<engine::Color>(baseKey, defaultValue, debug);
    }
    // A stored null reads as the empty text here; the overload with a null default keeps it.
    static std::string GetString(const std::string& baseKey, const std::string& defaultValue, bool debug = false) {
      return Get<std::string>(baseKey, defaultValue, debug);
    }
    static std::optional<std::string> GetString(const std::string& baseKey, std::nullopt_t, bool debug = false) {
      return Get<std::optional<std::string>>(baseKey, std::nullopt, debug);
    }
    static engine::Vector3 GetVector3(const std::string& baseKey, engine::Vector3 defaultValue, bool debug = false) {
      return Get<SerializableVector3>(baseKey, SerializableVector3(defaultValue), debug).ToVector3();
    }
    static engine::Vector2 GetVector2(const std::string& baseKey, engine::Vector2 defaultValue, bool debug = false) {
      return Get<SerializableVector2>(baseKey, SerializableVector2(defaultValue), debug).ToVector2();
    }
    static bool GetBool(const std::string& baseKey, bool defaultValue, bool debug = false) {
      return Get<bool>(baseKey, defaultValue, debug);
    }
    static bool HasKey(const std::string& baseKey, bool debug = false) { return Has(baseKey, debug); }
  };

  // Save files: "<persistent data folder>/SaveFiles/<name>.json". Only deletion exists.
  class FileSystem {
   public:
    // The folder, with its trailing separator; created when missing. Follows the engine's
    // persistent data folder of the moment.
    static std::string SaveFolder();
    // Deletes <name>.json from the folder; the name may hold folder parts inside it ("sub/x").
    // A name that would leave the folder (an absolute path, "..", a link to a folder elsewhere)
    // deletes nothing and is reported as a failure; a folder of the name is not found. Never throws.
    static void DeleteSaveFile(const std::string& fileName, bool debug = false);
  };

  // 999 → "999", 1500 → "1.5K", 999500 → "1.00M"; values below 1000 (negatives too) have no
  // suffix. The decimal separator is the current locale's.
  static std::string FormatEveryThirdPower(int64_t target);

  // The level to load; writes "Level : <n>" into the label when it still exists (in replay mode
  // n is the shown counter, not the level returned).
  static int GetLevel(engine::Handle<engine::Text> levelText = {}, bool debug = false);
  static bool GetLevelModule(int moduleBy, int currentLevel, bool debug = false);
  static void SaveNextLevel(bool debug);
  // After each won level. `totalLevels` is one more than the number of levels (the game: 6).
  static void SaveNextLevel(int totalLevels, bool debug);
  // The older scheme (levels from 0, unlocked levels, free random mode).
  static void SaveNextLevel_(int totalLevels);
  static void InCaseOfRestart();
  static int GetRandomLevel(int totalLevels, bool SaveRandomLevel);

  // The coin balance. Starts as an unbound observable; the panel manager replaces it with one
  // bound to the "Coins" key and its coin label.
  static std::shared_ptr<ObservableObject<int>> Currency;
};

// ---------------------------------------------------------------------------------------------

template <class T>
T SaveManager::Prefs::Get(const std::string& baseKey, T defaultValue, bool debug) {
  const std::string fallback = JsonCodec<T>::Write(defaultValue);
  const std::string text = engine::PreferenceStore::GetString(baseKey, fallback);
  T value = defaultValue;
  // Text that is not a value of T (written by something else) reads as the default, and the
  // entry stays as it is.
  if (!JsonCodec<T>::Read(text, value)) value = defaultValue;
  if (debug && engine::Log::Enabled())
    engine::Log::Info("<color=yellow>SaveManager: Getting Value </color> of " + baseKey + ": " + DisplayText(value));
  return value;
}

template <class T>
std::string SaveManager::Prefs::Set(const std::string& baseKey, T value, bool debug) {
  std::string text = JsonCodec<T>::Write(value);
  engine::PreferenceStore::SetString(baseKey, text);
  if (debug && engine::Log::Enabled())
    engine::Log::Info("<color=yellow>SaveManager: Setting Value </color> of " + baseKey + ": " + DisplayText(value));
  return text;
}

}  // namespace Morvane::SaveManager
