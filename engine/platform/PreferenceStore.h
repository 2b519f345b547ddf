#pragma once
// The platform's key-value preference store: strings, integers and floats by key, kept in
// memory and written in one SQLite transaction to <persistentDataPath>/prefs.sqlite on Save,
// on pause, on quit and at the end of any frame in which a value changed. A damaged file is
// moved aside (prefs.sqlite.damaged-<n>) with an error line and the game starts on a new store.
// A single row of a kind this build does not know is skipped with a warning naming its key and
// left in the file as it is; every other entry is read.
//
// Storage faults lose nothing the store has taken, and no frame waits on the disk: a write that
// cannot be made now (a lock held by another program, a full disk, an I/O error) is kept and
// tried again at the end of each later frame, and the failure is said once until a write
// succeeds. A write that fails for room first folds the write-ahead log into the file. A file
// that cannot be opened for writing at start is still read (read-only), so the saved game shows;
// one that cannot even be read is read once it can be, under what the run has set meanwhile.
// Close, the last chance, waits up to a second for a lock and says what it could not write.
//
// Each entry has one type: reading it as another type gives the caller's default, as for a
// missing key. Main thread only. Every operation opens the store on first use when the engine
// has not done so (the file under the current persistent data folder).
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
  // Writes every change since the last write in one transaction, never waiting for a lock. A
  // failed write keeps the changes pending (they are tried again on the next Save) and logs one
  // error per failure run.
  static void Save();

  // True when a value changed since the last write, or the file is still to be read; the engine
  // saves at the end of such frames.
  static bool Dirty();
  // Opens the store file under the current persistent data folder (done by the engine at start).
  // An open store is closed first (its pending changes written).
  static void Open();
  static void Close();  // writes pending changes and closes; the in-memory entries are dropped
  static bool IsOpen();
  // The file in use (empty when the store runs in memory only, because no file could be used).
  static std::string FilePath();
};

}  // namespace engine
