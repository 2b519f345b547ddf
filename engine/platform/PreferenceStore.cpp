#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored kind of an entry, as written in the file's `kind` column.
enum class Kind : int { String = 0, Int = 1, Float = 2 };

struct Entry {
  Kind kind = Kind::String;
  std::string text;
  int64_t number = 0;  // the int, or the float's bit pattern (SQLite turns a NaN REAL into NULL)

  bool operator==(const Entry&) const = default;
};

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  void Finalize() {
    if (stmt) sqlite3_finalize(stmt);
    stmt = nullptr;
  }
};

struct Store {
  bool open = false;
  sqlite3* db = nullptr;  // the write side: null until the file could be opened for writing
  std::string path;       // the file; empty when the store runs in memory only for good
  bool read = false;      // the file's entries are in memory (or it had none)
  std::unordered_map<std::string, Entry> entries;
  std::unordered_set<std::string> changed;  // keys written or deleted since the last write
  bool clearAll = false;                    // DeleteAll since the last write
  bool failing = false;                     // a failure was said; nothing written since
  Statement upsert, erase, eraseAll;

  bool Pending() const { return clearAll || !changed.empty(); }
};

Store& S() {
  static Store s;
  return s;
}

std::string SqlError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The cause of the last failure on `db`, read before anything else runs on it (a ROLLBACK after a
// failed write would leave "not an error" behind). An I/O failure adds the system's own reason.
std::string FailureCause(sqlite3* db) {
  if (!db) return "out of memory";
  std::string cause = sqlite3_errmsg(db);
  const int code = sqlite3_extended_errcode(db);
  if (code == SQLITE_OK || cause == "not an error") cause = sqlite3_errstr(code);
  if ((code & 0xFF) == SQLITE_IOERR || (code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_FULL) {
    if (int err = sqlite3_system_errno(db); err != 0) cause += std::string(" (") + std::strerror(err) + ")";
  }
  return cause;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void CloseDb(Store& s) {
  s.upsert.Finalize();
  s.erase.Finalize();
  s.eraseAll.Finalize();
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
}

// How a file turned out when read.
enum class LoadResult { Ok, Damaged, Unavailable };

// A failure code that says the file's content is broken (not that it is busy or unreadable).
bool IsDamage(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

LoadResult Failed(sqlite3* db, int rc, std::string& why) {
  why = SqlError(db);
  return IsDamage(rc) ? LoadResult::Damaged : LoadResult::Unavailable;
}

// Reads the whole file into `out`, telling a damaged file from one that cannot be used now.
// `create`: make the table when the file has none (a connection that may write).
LoadResult Load(sqlite3* db, std::unordered_map<std::string, Entry>& out, std::string& why, bool create = true) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return Failed(db, rc, why);
  rc = sqlite3_step(st);
  if (rc != SQLITE_ROW) {
    sqlite3_finalize(st);
    return Failed(db, rc, why);
  }
  const unsigned char* verdictText = sqlite3_column_text(st, 0);
  std::string verdict = verdictText ? reinterpret_cast<const char*>(verdictText) : "";
  sqlite3_finalize(st);
  if (verdict != "ok") {
    why = verdict;
    return LoadResult::Damaged;
  }
  if (create) {
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc, why);
  }
  rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    // A table of that name with other columns: not a store of ours.
    LoadResult r = Failed(db, rc, why);
    return (rc & 0xFF) == SQLITE_ERROR ? LoadResult::Damaged : r;
  }
  LoadResult result = LoadResult::Ok;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      why = "entry without a key";
      result = LoadResult::Damaged;
      break;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    Entry e;
    int kind = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : -1;
    int vtype = sqlite3_column_type(st, 2);
    if (kind == static_cast<int>(Kind::String) && vtype == SQLITE_TEXT) {
      e.kind = Kind::String;
      const unsigned char* t = sqlite3_column_text(st, 2);
      e.text.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else if ((kind == static_cast<int>(Kind::Int) || kind == static_cast<int>(Kind::Float)) &&
               vtype == SQLITE_INTEGER) {
      e.kind = static_cast<Kind>(kind);
      e.number = sqlite3_column_int64(st, 2);
    } else {
      // One row we cannot read (a newer game's kind, a hand edit) costs only that row: it stays
      // in the file as it is, and the player keeps everything else.
      const unsigned char* kindText = sqlite3_column_text(st, 1);
      Log::Warning("PreferenceStore: " + std::string(sqlite3_db_filename(db, "main")) + ": entry \"" + key +
                   "\" is of an unknown kind (" + (kindText ? reinterpret_cast<const char*>(kindText) : "none") +
                   ") or has no value of its kind; it is left in the file unread");
      continue;
    }
    out[std::move(key)] = std::move(e);
  }
  if (result == LoadResult::Ok && rc != SQLITE_DONE) result = Failed(db, rc, why);
  sqlite3_finalize(st);
  return result;
}

// Moves the damaged file and its journal siblings to the first free prefs.sqlite.damaged-<n>.
bool MoveAside(const std::string& path, std::string& movedTo) {
  std::error_code ec;
  for (int n = 1; n < 100000; ++n) {
    std::string target = path + ".damaged-" + std::to_string(n);
    if (fs::exists(target, ec) || fs::exists(target + "-wal", ec) || fs::exists(target + "-journal", ec)) continue;
    fs::rename(path, target, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::error_code ignored;
      if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
    }
    movedTo = target;
    return true;
  }
  return false;
}

// No busy handler: a lock held by another program fails at once, and the store tries again at a
// later frame instead of holding this one up.
int OpenDb(const std::string& path, sqlite3*& db, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
  db = nullptr;
  return sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
}

bool Prepare(Store& s) {
  return sqlite3_prepare_v3(s.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                            SQLITE_PREPARE_PERSISTENT, &s.upsert.stmt, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(s.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &s.erase.stmt,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(s.db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &s.eraseAll.stmt, nullptr) ==
             SQLITE_OK;
}

// The file's entries under those the run has already set: what the run changed is newer.
void MergeUnder(Store& s, std::unordered_map<std::string, Entry>& fromFile) {
  s.read = true;
  if (s.clearAll) return;  // the run wiped the store: the file's entries are gone with it
  for (auto& [key, e] : fromFile)
    if (!s.changed.count(key)) s.entries.insert_or_assign(key, std::move(e));
}

// Reads the file through a connection that never writes, when one that may write cannot be
// had: a full disk, an unwritable folder, a lock. Its failures never count as damage.
bool ReadOnly(Store& s) {
  std::unordered_map<std::string, Entry> fromFile;
  for (const std::string& name : {s.path, "file:" + s.path + "?immutable=1"}) {
    sqlite3* db = nullptr;
    std::string why;
    const int flags = SQLITE_OPEN_READONLY | (name == s.path ? 0 : SQLITE_OPEN_URI);
    const bool ok = OpenDb(name, db, flags) == SQLITE_OK && Load(db, fromFile, why, false) == LoadResult::Ok;
    sqlite3_close(db);
    if (ok) {
      MergeUnder(s, fromFile);
      return true;
    }
    fromFile.clear();
  }
  return false;
}

// Opens the write side, reading the file first when it has not been read yet. Never waits.
LoadResult Connect(Store& s, std::string& why) {
  std::unordered_map<std::string, Entry> fromFile;
  int rc = OpenDb(s.path, s.db);
  LoadResult loaded = rc != SQLITE_OK ? Failed(s.db, rc, why)
                      : s.read        ? (Exec(s.db, kSchema) ? LoadResult::Ok : Failed(s.db, SQLITE_ERROR, why))
                                      : Load(s.db, fromFile, why);
  if (loaded == LoadResult::Ok) {
    // WAL with NORMAL sync: a commit is on disk for any later process once it returns (a killed
    // process loses nothing committed), without a flush to the device on every frame.
    Exec(s.db, "PRAGMA journal_mode=WAL");
    Exec(s.db, "PRAGMA synchronous=NORMAL");
    if (Prepare(s)) {
      if (!s.read) MergeUnder(s, fromFile);
      return LoadResult::Ok;
    }
    why = SqlError(s.db);
    loaded = LoadResult::Unavailable;
  }
  CloseDb(s);
  return loaded;
}

// A damaged file is moved aside, never overwritten, and a new one takes its place.
void ReplaceDamaged(Store& s, const std::string& why) {
  std::string movedTo;
  if (!MoveAside(s.path, movedTo)) {
    Log::Error("PreferenceStore: " + s.path + " is damaged (" + why +
               ") and could not be moved aside; preferences are kept in memory only");
    s.path.clear();
    return;
  }
  Log::Error("PreferenceStore: " + s.path + " is damaged (" + why + "); moved aside to " + movedTo +
             ", starting with a new store");
  s.read = true;  // nothing of it is taken over
  std::string why2;
  if (Connect(s, why2) == LoadResult::Ok) return;
  Log::Error("PreferenceStore: cannot use " + s.path + " (" + why2 + "); preferences are kept in memory only");
  s.path.clear();
}

// Says once, until something is written again, that the file is not being written.
void SayNotWritten(Store& s, const std::string& what) {
  if (!s.failing) Log::Error(what);
  s.failing = true;
}

// The write side, opened if it can be now; says once why not.
bool Connected(Store& s) {
  if (s.db) return true;
  if (s.path.empty()) return false;
  std::string why;
  const LoadResult r = Connect(s, why);
  if (r == LoadResult::Damaged) ReplaceDamaged(s, why);
  if (s.db) return true;
  if (s.path.empty()) return false;
  // Busy or unusable is no damage: the file stays as it is and is tried again at a later frame;
  // what it holds is read now if it can be, so the player never sees defaults over it.
  if (!s.read) ReadOnly(s);
  SayNotWritten(s, "PreferenceStore: cannot " + std::string(s.read ? "write " : "read or write ") + s.path + " (" +
                       why + "); changes are kept and written once it can be");
  return false;
}

void OpenStore(Store& s) {
  s.open = true;
  s.entries.clear();
  s.changed.clear();
  s.clearAll = false;
  s.failing = false;
  s.read = false;
  std::string folder = Application::persistentDataPath();
  std::error_code ec;
  fs::create_directories(folder, ec);
  s.path = (fs::path(folder) / kFileName).string();
  Connected(s);
}

Store& Opened() {
  Store& s = S();
  if (!s.open) OpenStore(s);
  return s;
}

void Put(const std::string& key, Entry e) {
  Store& s = Opened();
  auto it = s.entries.find(key);
  if (it != s.entries.end()) {
    if (it->second == e) return;  // unchanged: nothing to write
    it->second = std::move(e);
  } else {
    s.entries.emplace(key, std::move(e));
  }
  s.changed.insert(key);
}

const Entry* Find(const std::string& key, Kind kind) {
  Store& s = Opened();
  auto it = s.entries.find(key);
  return it != s.entries.end() && it->second.kind == kind ? &it->second : nullptr;
}

bool Step(sqlite3* db, sqlite3_stmt* st, std::string& why) {
  int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE) why = FailureCause(db);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_DONE;
}

// Writes every pending change in one transaction; on failure `why` holds the cause and the
// result is its code.
int WritePending(Store& s, std::string& why) {
  if (!Exec(s.db, "BEGIN IMMEDIATE")) {
    why = FailureCause(s.db);
    return sqlite3_extended_errcode(s.db);
  }
  bool ok = true;
  if (s.clearAll) ok = Step(s.db, s.eraseAll.stmt, why);
  for (auto it = s.changed.begin(); ok && it != s.changed.end(); ++it) {
    const std::string& key = *it;
    auto found = s.entries.find(key);
    if (found == s.entries.end()) {
      sqlite3_bind_text(s.erase.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      ok = Step(s.db, s.erase.stmt, why);
      continue;
    }
    const Entry& e = found->second;
    sqlite3_bind_text(s.upsert.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s.upsert.stmt, 2, static_cast<int>(e.kind));
    if (e.kind == Kind::String)
      sqlite3_bind_text(s.upsert.stmt, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_STATIC);
    else sqlite3_bind_int64(s.upsert.stmt, 3, e.number);
    ok = Step(s.db, s.upsert.stmt, why);
  }
  if (ok && Exec(s.db, "COMMIT")) return SQLITE_OK;
  if (ok) why = FailureCause(s.db);  // the commit itself failed
  const int code = sqlite3_extended_errcode(s.db);
  Exec(s.db, "ROLLBACK");
  return code == SQLITE_OK ? SQLITE_ERROR : code;
}

// Writes what is pending, if the write side can be had now; keeps it pending otherwise.
void WriteNow(Store& s) {
  if (!s.open || !s.Pending() || !Connected(s)) return;
  std::string why;
  int rc = WritePending(s, why);
  if ((rc & 0xFF) == SQLITE_FULL) {
    // The write-ahead log only grows until it is folded into the file; on a nearly full disk that
    // is what takes the room. Fold it in, empty it, and try once more.
    Exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)");
    rc = WritePending(s, why);
  }
  if (rc == SQLITE_OK) {
    s.changed.clear();
    s.clearAll = false;
    s.failing = false;
    return;
  }
  SayNotWritten(
      s, "PreferenceStore: cannot write " + s.path + ": " + why + "; changes are kept and written once it can be");
}

}  // namespace

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Put(key, Entry{Kind::String, value, 0});
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  const Entry* e = Find(key, Kind::String);
  return e ? e->text : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Put(key, Entry{Kind::Int, {}, value}); }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
  const Entry* e = Find(key, Kind::Int);
  return e ? static_cast<int>(e->number) : defaultValue;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  Put(key, Entry{Kind::Float, {}, static_cast<int64_t>(std::bit_cast<uint32_t>(value))});
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  const Entry* e = Find(key, Kind::Float);
  return e ? std::bit_cast<float>(static_cast<uint32_t>(e->number)) : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) { return Opened().entries.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
  Store& s = Opened();
  // While the file is unread the key may be in it: the deletion is kept for it too.
  if (s.entries.erase(key) || (!s.read && !s.path.empty())) s.changed.insert(key);
}

void PreferenceStore::DeleteAll() {
  Store& s = Opened();
  if (s.entries.empty() && !s.Pending()) return;
  s.entries.clear();
  s.changed.clear();
  s.clearAll = true;
}

void PreferenceStore::Save() { WriteNow(S()); }

bool PreferenceStore::Dirty() {
  const Store& s = S();
  return s.open && !s.path.empty() && (s.Pending() || !s.read);
}

void PreferenceStore::Open() {
  Store& s = S();
  if (s.open) Close();
  OpenStore(s);
}

void PreferenceStore::Close() {
  Store& s = S();
  if (!s.open) return;
  WriteNow(s);
  if (s.Pending() && s.db) {
    // The last chance to write: no frame runs any more, so a lock may be waited for a little.
    sqlite3_busy_timeout(s.db, 1000);
    WriteNow(s);
  }
  if (s.Pending() && !s.path.empty()) {
    const size_t n = s.changed.size() + (s.clearAll ? 1 : 0);
    Log::Error("PreferenceStore: " + std::to_string(n) + (n == 1 ? " change" : " changes") +
               " could not be written to " + s.path + " and " + (n == 1 ? "is" : "are") + " lost");
  }
  CloseDb(s);
  s.open = false;
  s.entries.clear();
  s.changed.clear();
  s.clearAll = false;
  s.failing = false;
  s.read = false;
  s.path.clear();
}

bool PreferenceStore::IsOpen() { return S().open; }

std::string PreferenceStore::FilePath() { return S().path; }

}  // namespace engine
