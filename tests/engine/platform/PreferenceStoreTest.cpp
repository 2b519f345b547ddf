/*
 * Drives the preference store through its static interface against a real SQLite file in a
 * temporary folder, and checks what a later open reads back. Restart closes and reopens the store
 * to force a read from disk, and InChild covers a process that ends without closing it. Damage is
 * done to the file while the store is closed; storage faults come from a failing SQLite VFS, a
 * second connection holding a lock, or a file moved away. The store's state is static, so the
 * order of Close, fault and Open decides what a case really tests.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include <sqlite3.h>

#include "DiskFaults.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

// Reads in binary for byte-exact comparison. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is set first, because Open takes the store's folder from the application.
    Application::SetPersistentDataPath(dir_);
    PreferenceStore::Open();
  }
  void TearDown() override {
    // Closed first, while the path still names the case's folder and that folder still exists.
    PreferenceStore::Close();
    Application::SetPersistentDataPath("");
  }
  fs::path File() const { return dir_ / "prefs.sqlite"; }
  // Close writes pending changes, so a Restart also saves whatever was set or deleted without a
  // Save.
  void Restart() {
    PreferenceStore::Close();
    PreferenceStore::Open();
  }
  // Runs `body` in a child process that ends with _exit (no destructors, no Close), and waits.
  static void InChild(const std::function<void()>& body) {
    PreferenceStore::Close();  // the child must not share an open SQLite connection
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child exits with 0 whenever body returns, so a failed check inside it would go
      // unnoticed. Checks belong in the parent, after the wait.
      body();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Rejects a child ended by a signal, whose exit code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
  engine::test::TempFolder folder_{"prefs"};
  fs::path dir_ = folder_.path();
};

// Compares floats by representation: with == a NaN differs from itself, and -0.0 equals 0.0.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(PreferenceStoreTest, TypedValuesSurviveARestartBitForBit) {
  // The length of 10 is needed to get past the zero byte: 3 letters, the zero and 6 more letters.
  // Without it the string would end after "nul".
  const std::string odd = std::string("nul\0inside", 10) + " \xE2\x80\xA8 \"quote\" 'single'";
  // Used as a key. It comes back only if keys are handed to SQL as data and not pasted into the
  // statement.
  const std::string injection = "k'); DROP TABLE prefs; --";
  // A NaN with extra bits set, which a trip through text would not preserve.
  const float nan = std::bit_cast<float>(0x7FC01234u);
  PreferenceStore::SetString("s", "hello");
  PreferenceStore::SetString("empty", "");
  PreferenceStore::SetString("odd", odd);
  PreferenceStore::SetString(injection, "x");
  PreferenceStore::SetInt("min", INT_MIN);
  PreferenceStore::SetInt("max", INT_MAX);
  PreferenceStore::SetFloat("f", 0.7f);
  PreferenceStore::SetFloat("negzero", -0.0f);
  PreferenceStore::SetFloat("nan", nan);
  PreferenceStore::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PreferenceStore::SetFloat("tiny", std::numeric_limits<float>::denorm_min());

  // The first pass reads what this run has set; the Restart at its end makes the second pass read
  // the same values from the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after restart");
    EXPECT_EQ(PreferenceStore::GetString("s"), "hello");
    EXPECT_TRUE(PreferenceStore::HasKey("empty"));
    // The default differs from the stored value, so an empty string that was stored is told apart
    // from a missing entry.
    EXPECT_EQ(PreferenceStore::GetString("empty", "d"), "");
    EXPECT_EQ(PreferenceStore::GetString("odd"), odd);
    EXPECT_EQ(PreferenceStore::GetString(injection), "x");
    EXPECT_EQ(PreferenceStore::GetInt("min"), INT_MIN);
    EXPECT_EQ(PreferenceStore::GetInt("max"), INT_MAX);
    EXPECT_EQ(Bits(PreferenceStore::GetFloat("f")), Bits(0.7f));
    EXPECT_EQ(Bits(PreferenceStore::GetFloat("negzero")), Bits(-0.0f));
    EXPECT_EQ(Bits(PreferenceStore::GetFloat("nan")), Bits(nan));
    EXPECT_EQ(Bits(PreferenceStore::GetFloat("inf")), Bits(-std::numeric_limits<float>::infinity()));
    EXPECT_EQ(Bits(PreferenceStore::GetFloat("tiny")), Bits(std::numeric_limits<float>::denorm_min()));
    Restart();
  }
}

TEST_F(PreferenceStoreTest, AnEntryReadAsAnotherTypeGivesTheDefault) {
  PreferenceStore::SetString("s", "5");
  PreferenceStore::SetInt("i", 5);
  PreferenceStore::SetFloat("f", 5.0f);
  // Reads never convert: the text "5" is not taken for an int, nor the int 5 for a float. The
  // defaults differ from 5, so a conversion would show.
  EXPECT_EQ(PreferenceStore::GetInt("s", 7), 7);
  EXPECT_EQ(PreferenceStore::GetFloat("s", 7.5f), 7.5f);
  EXPECT_EQ(PreferenceStore::GetString("i", "d"), "d");
  EXPECT_EQ(PreferenceStore::GetFloat("i", 7.5f), 7.5f);
  EXPECT_EQ(PreferenceStore::GetInt("f", 7), 7);
  EXPECT_EQ(PreferenceStore::GetInt("missing", 7), 7);
  EXPECT_TRUE(PreferenceStore::HasKey("s"));
  EXPECT_FALSE(PreferenceStore::HasKey("missing"));
  // A write of another type replaces the entry and its type.
  PreferenceStore::SetInt("s", 9);
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("s"), 9);
  EXPECT_EQ(PreferenceStore::GetString("s", "d"), "d");
}

TEST_F(PreferenceStoreTest, DeletionsReachTheFile) {
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetInt("b", 2);
  PreferenceStore::SetInt("c", 3);
  PreferenceStore::Save();
  PreferenceStore::DeleteKey("a");
  // The deletion has not been saved yet; the Close inside Restart has to write it.
  Restart();
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(PreferenceStore::GetInt("b"), 2);

  PreferenceStore::DeleteAll();
  // The wipe must reach the file before this value does. In the opposite order it would remove "d"
  // as well.
  PreferenceStore::SetInt("d", 4);  // written after the wipe, in the same transaction
  Restart();
  EXPECT_FALSE(PreferenceStore::HasKey("b"));
  EXPECT_FALSE(PreferenceStore::HasKey("c"));
  EXPECT_EQ(PreferenceStore::GetInt("d"), 4);
}

TEST_F(PreferenceStoreTest, DirtyOnlyWhenSomethingChanged) {
  EXPECT_FALSE(PreferenceStore::Dirty());
  PreferenceStore::SetInt("a", 1);
  EXPECT_TRUE(PreferenceStore::Dirty());
  PreferenceStore::Save();
  EXPECT_FALSE(PreferenceStore::Dirty());
  // Changes are judged by comparing with the present entry and not by counting calls, so the same
  // value again leaves nothing to write.
  PreferenceStore::SetInt("a", 1);  // the same value again
  PreferenceStore::DeleteKey("missing");
  EXPECT_FALSE(PreferenceStore::Dirty());
  // The type is part of the comparison: int 1 and float 1.0 are different entries.
  PreferenceStore::SetFloat("a", 1.0f);  // same number, other type
  EXPECT_TRUE(PreferenceStore::Dirty());
  PreferenceStore::Save();
  PreferenceStore::DeleteKey("a");
  EXPECT_TRUE(PreferenceStore::Dirty());
}

TEST_F(PreferenceStoreTest, AProcessKilledAfterASaveKeepsWhatWasSaved) {
  // The child opens its own connection and exits with 43 still pending. The parent must then find
  // 42, the last value saved.
  InChild([] {
    PreferenceStore::Open();
    PreferenceStore::SetInt("Coins", 42);
    PreferenceStore::SetString("Name", "saved");
    PreferenceStore::Save();               // what the engine does at the end of a frame that changed a value
    PreferenceStore::SetInt("Coins", 43);  // a later frame that never ended
  });
  PreferenceStore::Open();
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 42);
  EXPECT_EQ(PreferenceStore::GetString("Name"), "saved");
}

// Files that cannot be a store: each is moved aside untouched and the game starts afresh.
struct DamagedCase {
  // Doubles as the suffix of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* name;
  std::function<void(const fs::path&)> damage;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class DamagedStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndReportedNeverOverwritten) {
  PreferenceStore::SetInt("old", 1);
  // Closed before the damage, so that no open connection can write to the file afterwards.
  PreferenceStore::Close();
  GetParam().damage(File());
  // Taken after the damage: the file set aside must match it byte for byte.
  const std::string before = ReadAll(File());

  LogCapture log;
  PreferenceStore::Open();
  auto errors = log.Messages(LogLevel::Error);
  // One report for the whole incident, which has to name the new file so that a player can find
  // it.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("prefs.sqlite.damaged-1"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadAll(dir_ / "prefs.sqlite.damaged-1"), before);
  EXPECT_FALSE(PreferenceStore::HasKey("old"));

  // The fresh store must be a working one: the value has to survive a restart.
  PreferenceStore::SetInt("new", 2);
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("new"), 2);

  // A second damaged file takes the next free name.
  PreferenceStore::Close();
  // Damages the replacement store this time. The suffix -1 is taken, so the file must become -2
  // and the first one must remain.
  GetParam().damage(File());
  PreferenceStore::Open();
  EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.damaged-1"));
  EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(DamagedCase{"NotADatabase", [](const fs::path& p) { WriteBytes(p, std::string(4096, 'x')); }},
                      DamagedCase{"BrokenPages",
                                  [](const fs::path& p) {
                                    // A real SQLite header followed by pages of rubbish.
                                    std::string bytes = ReadAll(p);
                                    // Makes the file at least 8192 bytes long, so there is plenty
                                    // to overwrite after the header even if the store was small.
                                    bytes.resize(std::max<size_t>(bytes.size(), 8192), '\0');
                                    // The first 100 bytes are SQLite's header and stay valid, so
                                    // the damage shows only when pages are read. The pattern is
                                    // the same in each run: byte 100 becomes 700 modulo 256, which
                                    // is 188.
                                    for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
                                    WriteBytes(p, bytes);
                                  }},
                      DamagedCase{"ForeignTable",
                                  [](const fs::path& p) {
                                    // Builds a sound SQLite file whose prefs table has the wrong
                                    // columns. It passes as a database but not as a store, and
                                    // must be set aside too.
                                    fs::remove(p);
                                    sqlite3* db = nullptr;
                                    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
                                    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr),
                                              SQLITE_OK);
                                    sqlite3_close(db);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `sql` on the store file through a connection of its own.
void ExecOn(const fs::path& file, const char* sql) {
  // Call it with the store closed, so that the next Open sees the change. A failed assertion
  // returns from this helper only; the calling test goes on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Gives the kind and the SQL-quoted value as the file holds them, such as "1|5" for the int 5, or
// "(none)" if there is no such row. It reads past the store, which does not show rows it cannot
// understand.
std::string RowOf(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  std::string row = "(none)";
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT kind || '|' || quote(value) FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
          SQLITE_OK) {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement, so it is copied into row before the statement is
    // finalized.
    if (sqlite3_step(st) == SQLITE_ROW) row = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  // The statement goes first, since sqlite3_close refuses while one is open. Both calls accept
  // null, which covers a failed open or prepare.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return row;
}

TEST_F(PreferenceStoreTest, ARowOfUnknownKindIsSkippedWithAWarningAndLeftInTheFile) {
  PreferenceStore::SetInt("Level", 4);
  PreferenceStore::SetString("Name", "kept");
  PreferenceStore::Close();
  // Two rows the store cannot use: one has a kind it does not know, the other has the kind of an
  // int but no value.
  ExecOn(File(), "INSERT INTO prefs VALUES('FromANewerGame', 9, 'x'); INSERT INTO prefs VALUES('NoValue', 1, NULL)");

  LogCapture log;
  PreferenceStore::Open();
  // Unreadable rows are not damage: there is no error, the file is not set aside, and the sound
  // entries load as usual.
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
  auto warnings = log.Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"FromANewerGame\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("\"NoValue\""), std::string::npos) << warnings[1];
  EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite.damaged-1"));
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 4);
  EXPECT_EQ(PreferenceStore::GetString("Name"), "kept");
  EXPECT_FALSE(PreferenceStore::HasKey("FromANewerGame"));

  // Writing other entries, and deleting the unread key, leave its row as it was.
  PreferenceStore::SetInt("Level", 5);
  // The key was never loaded, so for the store it does not exist and deleting it must not touch
  // the row.
  PreferenceStore::DeleteKey("FromANewerGame");
  PreferenceStore::Close();
  EXPECT_EQ(RowOf(File(), "FromANewerGame"), "9|'x'");
  EXPECT_EQ(RowOf(File(), "Level"), "1|5");
}

TEST_F(PreferenceStoreTest, AFailedWriteNamesItsRealCause) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;  // makes the next write fail
    const char* cause;
  };
  const Case cases[] = {
      // Byte 18 of the header above 2 tells SQLite the file is for a newer writer: read-only to us,
      // whoever runs the test (file modes would not stop root).
      {"read-only",
       [](const fs::path& f) {
         // Opened for both reading and writing, because output alone would truncate the file.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(18);
         io.put(3);
         // Byte 19 is the version needed for reading. Kept low, it lets the store still load the
         // file while writing is refused.
         io.put(1);
       },
       "readonly database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::Close();
    c.prepare(File());
    LogCapture log;
    PreferenceStore::Open();
    // Shows that loading works, so the error captured below comes from the write.
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
    PreferenceStore::SetInt("a", 2);
    PreferenceStore::Save();
    auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot write " + File().string() + ": "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.cause), std::string::npos) << errors[0];
    // "not an error" is SQLite's text for success. It would appear if the message were fetched
    // after another call had replaced the failed one's code.
    EXPECT_EQ(errors[0].find("not an error"), std::string::npos) << errors[0];
  }
}

// ---- storage faults ----------------------------------------------------------------------------
// Nothing the store has taken is lost, nothing it could read is shown as a default, and no frame
// waits on the disk: a write that cannot be made now is kept and made at a later frame.

// Another connection to the store's file holding a lock until it goes.
class OtherProgram {
 public:
  // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
  // allow.
  OtherProgram(const fs::path& file, const char* sql) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~OtherProgram() { Release(); }
  void Release() {
    // Makes a second call harmless, so a test can release the lock early and leave the destructor
    // to run later.
    if (!db_) return;
    // Undoes the open transaction, so the other program leaves the data as it found it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Takes the write lock at once but lets other connections go on reading.
constexpr const char* kWriteLock = "BEGIN IMMEDIATE";
// In WAL mode BEGIN EXCLUSIVE alone still admits readers, so the locking mode is set first to shut
// them out. The UPDATE writes each value back to itself, so the data stays the same.
constexpr const char* kExclusiveLock =
    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;";

class StorageFaultTest : public PreferenceStoreTest {
 protected:
  void SetUp() override {
    PreferenceStoreTest::SetUp();
    PreferenceStore::SetInt("Level", 5);  // the saved game on disk
    // Closed before disk_ is made, because a connection opened earlier would bypass the faults.
    // The test's own Open then goes through them.
    PreferenceStore::Close();
    disk_ = std::make_unique<storage_test::DiskFaults>(dir_);
  }
  void TearDown() override {
    // The connection's files call into disk_, so the store must be closed before disk_ is
    // destroyed. The base class then closes it once more, with nothing open.
    PreferenceStore::Close();
    disk_.reset();
    PreferenceStoreTest::TearDown();
  }
  // The engine's end of a frame.
  static void EndFrame() {
    // Only a frame with pending changes tries to write, so the number of attempts in these tests
    // equals the number of dirty frames.
    if (PreferenceStore::Dirty()) PreferenceStore::Save();
  }
  // What a later run reads from the file, on a sound disk.
  int LevelOnDisk() {
    // Closes before the faults are lifted, so that a value still only in memory is not rescued by
    // the healthy disk.
    PreferenceStore::Close();
    disk_->SetUnlimited();
    disk_->SetWriteErrors(false);
    disk_->SetNoNewFiles(false);
    PreferenceStore::Open();
    // No test stores -1, so a lost entry cannot pass for a saved level.
    return PreferenceStore::GetInt("Level", -1);
  }
  std::unique_ptr<storage_test::DiskFaults> disk_;
};

TEST_F(StorageFaultTest, ANearlyFullDiskTakesEveryWriteOnceTheLogIsFoldedIntoTheFile) {
  LogCapture log;
  PreferenceStore::Open();
  // One write before measuring, so that the files SQLite keeps beside the database exist and count
  // in Used.
  PreferenceStore::SetInt("Level", 6);
  EndFrame();
  disk_->SetCapacity(disk_->Used() + 6000);  // room for about one more page
  // These are 34 saves. A log that only grew would soon need more than the 6000 bytes left, so its
  // content has to be moved into the main file and its space used again.
  for (int level = 7; level <= 40; ++level) {
    PreferenceStore::SetInt("Level", level);
    EndFrame();
  }
  EXPECT_FALSE(PreferenceStore::Dirty());
  // The message after << is built only if the check fails, and then the list has a first entry to
  // show.
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << log.Messages(LogLevel::Error)[0];
  EXPECT_EQ(LevelOnDisk(), 40);
}

TEST_F(StorageFaultTest, AFullDiskKeepsWhatIsPendingSaysSoOnceAndWritesItWhenThereIsRoom) {
  LogCapture log;
  PreferenceStore::Open();
  // No file may grow from here on, so every save in the loop fails.
  disk_->SetCapacity(0);
  for (int level = 6; level <= 10; ++level) {
    PreferenceStore::SetInt("Level", level);
    PreferenceStore::SetInt("Coins", level * 10);
    EndFrame();
    EXPECT_TRUE(PreferenceStore::Dirty());
  }
  // Five frames failed, from level 6 to 10, but the error is reported once and not at each retry.
  ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Messages(LogLevel::Error)[0].find("database or disk is full"), std::string::npos);
  disk_->SetUnlimited();
  EndFrame();
  EXPECT_FALSE(PreferenceStore::Dirty());
  // One successful save brings the latest of both values: level 10 and 10 * 10 = 100 coins. The
  // levels in between are not replayed.
  EXPECT_EQ(LevelOnDisk(), 10);
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 100);
}

// The write side cannot be had when the game starts: the saved game is still read and shown,
// and what the run changes is written once the file can be written again.
TEST_F(StorageFaultTest, AStoreThatCannotBeWrittenAtStartIsReadAndWrittenLater) {
  struct Case {
    const char* name;
    // The flag switches the fault on or off, so one loop can run the same steps for each kind of
    // fault.
    std::function<void(storage_test::DiskFaults&, bool)> fault;
  };
  const Case cases[] = {
      {"an unwritable folder", [](storage_test::DiskFaults& d, bool on) { d.SetNoNewFiles(on); }},
      {"a full disk", [](storage_test::DiskFaults& d, bool on) { on ? d.SetCapacity(0) : d.SetUnlimited(); }},
      {"write errors", [](storage_test::DiskFaults& d, bool on) { d.SetWriteErrors(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing comes before the fault, so the level put back by the previous round still reaches
    // the disk. Opening comes after it, so the store starts under the fault.
    PreferenceStore::Close();
    c.fault(*disk_, true);
    LogCapture log;
    PreferenceStore::Open();
    // The default is 1, so a 5 proves that the saved game was read and not replaced by a default.
    EXPECT_EQ(PreferenceStore::GetInt("Level", 1), 5);
    PreferenceStore::SetInt("Level", 6);
    for (int frame = 0; frame < 3; ++frame) EndFrame();
    EXPECT_TRUE(PreferenceStore::Dirty());
    // At most one error over the start and three failed frames; a kind of fault may also pass
    // without any.
    EXPECT_LE(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite.damaged-1"));
    c.fault(*disk_, false);
    EndFrame();
    EXPECT_FALSE(PreferenceStore::Dirty());
    EXPECT_EQ(LevelOnDisk(), 6);
    // Puts back the level that the next round expects to read; the Close at the top of the loop
    // writes it.
    PreferenceStore::SetInt("Level", 5);
  }
}

TEST_F(StorageFaultTest, AWriteLockOfAnotherProgramNeverMakesAFrameWait) {
  struct Case {
    const char* name;
    bool heldAtStart;
  };
  for (const Case c : {Case{"taken during the run", false}, Case{"held at start", true}}) {
    SCOPED_TRACE(c.name);
    // Lives for one round of the loop, so a lock still held when a check ends the round is given
    // up.
    std::optional<OtherProgram> other;
    // Taken before Open in one case and after the first read in the other, so both the start and a
    // running store meet the lock.
    if (c.heldAtStart) other.emplace(File(), kWriteLock);
    LogCapture log;
    PreferenceStore::Open();
    EXPECT_EQ(PreferenceStore::GetInt("Level", 1), 5);
    if (!other) other.emplace(File(), kWriteLock);
    for (int level = 6; level <= 9; ++level) {
      PreferenceStore::SetInt("Level", level);
      EndFrame();
    }
    // Waiting for a lock would go through the VFS's sleep. The count runs on over both cases, so
    // it has to stay 0 throughout.
    EXPECT_EQ(disk_->sleeps(), 0);
    EXPECT_TRUE(PreferenceStore::Dirty());
    EXPECT_LE(log.Messages(LogLevel::Error).size(), 1u);
    other->Release();
    EndFrame();
    EXPECT_FALSE(PreferenceStore::Dirty());
    EXPECT_EQ(LevelOnDisk(), 9);
    PreferenceStore::SetInt("Level", 5);
    // Writes the 5 now, while no lock is held. The next round locks the file before it opens the
    // store.
    PreferenceStore::Close();
  }
}

TEST_F(StorageFaultTest, AFileLockedByAnotherProgramAtStartIsStillReadAndWrittenOnceFree) {
  OtherProgram other(File(), kExclusiveLock);
  LogCapture log;
  PreferenceStore::Open();
  // The lock keeps ordinary readers out, yet the saved 5 must appear and not the default 1.
  EXPECT_EQ(PreferenceStore::GetInt("Level", 1), 5);
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  PreferenceStore::SetInt("session", 1);
  EndFrame();
  EXPECT_TRUE(PreferenceStore::Dirty());
  EXPECT_EQ(disk_->sleeps(), 0);

  other.Release();
  EndFrame();
  EXPECT_FALSE(PreferenceStore::Dirty());
  // A locked file is busy, not damaged, so it must stay in its place.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite.damaged-1"));
  // The run changed only "session", so the late write must leave the level it never touched at 5.
  EXPECT_EQ(LevelOnDisk(), 5);
  EXPECT_EQ(PreferenceStore::GetInt("session"), 1);
  // Still the one error from the start: neither the failed frame nor the recovery adds another.
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

// A file that cannot be read at all when the game starts is read once it can be, under what
// the run has set or deleted meanwhile, and never moved aside for it.
TEST_F(StorageFaultTest, AFileUnreadableAtStartIsReadUnderTheRunsChangesOnceItCanBe) {
  PreferenceStore::Open();
  PreferenceStore::SetInt("Coins", 30);
  PreferenceStore::SetInt("Stars", 2);
  PreferenceStore::Close();
  fs::path aside = dir_ / "held";
  fs::rename(File(), aside);  // gone for now, as behind a mount that is not there yet
  // A directory under the store's name cannot be opened as a database by any user, while file
  // permissions would not stop root.
  fs::create_directory(File());
  LogCapture log;
  PreferenceStore::Open();
  EXPECT_EQ(PreferenceStore::GetInt("Level", 1), 1);  // nothing to read yet
  PreferenceStore::SetInt("Level", 2);
  // "Stars" is not known to the store at this point, as the file has not been read. The deletion
  // still has to be remembered for when it is.
  PreferenceStore::DeleteKey("Stars");
  EndFrame();
  EXPECT_TRUE(PreferenceStore::Dirty());
  fs::remove(File());
  fs::rename(aside, File());
  // This frame finds the file again, reads it and lays the run's changes over it: Coins 30 comes
  // from the file, Level 2 replaces the saved 5, and Stars is removed.
  EndFrame();
  EXPECT_FALSE(PreferenceStore::Dirty());
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 30);
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 2);
  EXPECT_FALSE(PreferenceStore::HasKey("Stars"));
  EXPECT_EQ(LevelOnDisk(), 2);
  // LevelOnDisk has reopened the store, so these repeated checks look at the file and no longer at
  // the merge in memory.
  EXPECT_FALSE(PreferenceStore::HasKey("Stars"));
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 30);
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST_F(PreferenceStoreTest, ChangingTheDataFolderWritesAndClosesTheOpenStore) {
  PreferenceStore::SetInt("a", 1);
  fs::path other = dir_ / "other";
  // The value has not been saved yet, so the change of folder itself must write it before closing
  // the store.
  Application::SetPersistentDataPath(other);
  EXPECT_FALSE(PreferenceStore::IsOpen());
  EXPECT_FALSE(PreferenceStore::HasKey("a"));  // opens the store of the new folder
  // Asked only after HasKey has opened the new store, so the path is that of the store now in use.
  EXPECT_EQ(PreferenceStore::FilePath(), (other / "prefs.sqlite").string());
  PreferenceStore::Close();
  Application::SetPersistentDataPath(dir_);
  // Opens the first folder's store again on demand; finding 1 proves that the pending value went
  // there and not to the new folder.
  EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
}

}  // namespace
