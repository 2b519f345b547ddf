/*
 * Wraps the default SQLite VFS in one registered as the new default, so that connections opened
 * while the object lives get file handles pointing back to it. Open lays the system's own handle
 * directly behind the wrapper's, in the one block SQLite allocates. The I/O methods unwrap that
 * handle, and those that can fail on purpose first read the switches on the shared object, so a
 * switch also affects connections already open. The object must outlive every connection made
 * through it.
 */
#pragma once
// Storage faults under SQLite, for the preference store's tests: while one of these lives, every
// new connection goes through a VFS that passes each call on to the system's own, except that
//   - `SetCapacity(n)`: a write that would grow the files of the folder past n bytes in all fails
//     as on a full disk (SQLITE_FULL), whatever space the real disk has;
//   - `SetWriteErrors(true)`: every write, truncation and sync fails with an I/O error;
//   - `SetNoNewFiles(true)`: files that do not exist cannot be created (an unwritable folder);
//   - `sleeps()`: how often SQLite slept to wait for a lock (its busy handler's only way to wait).
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

namespace storage_test {

class DiskFaults {
 public:
  explicit DiskFaults(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Looked up before the registration below, while the default is still the system's VFS.
    real_ = sqlite3_vfs_find(nullptr);
    // Entries not replaced below, such as xDelete and xAccess, keep pointing at the system's
    // functions, so deleting a file does not fail on purpose.
    vfs_ = *real_;
    vfs_.zName = "glossmend-disk-faults";
    // SQLite allocates this many bytes for each open file: room for the wrapper, then for whatever
    // the system's VFS needs.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xSleep = &Sleep;
    // The 1 makes this the default VFS, so code that opens a database without naming a VFS gets
    // it. The struct has to be filled in by now.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~DiskFaults() { sqlite3_vfs_unregister(&vfs_); }
  // SQLite keeps the address of vfs_, and pAppData holds this, so a copy would leave both pointing
  // at the other object.
  DiskFaults(const DiskFaults&) = delete;
  DiskFaults& operator=(const DiskFaults&) = delete;

  // Bytes the folder's files take now.
  int64_t Used() const {
    // Counts the regular files directly in the folder, so SQLite's log and shared-memory files add
    // to the database itself. A folder that cannot be listed counts as 0.
    int64_t n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
      if (e.is_regular_file(ec)) n += static_cast<int64_t>(e.file_size(ec));
    return n;
  }
  // May lie below what is already used: with 0, writes inside the present size of a file still
  // pass and only growth fails.
  void SetCapacity(int64_t bytes) { capacity_ = bytes; }
  void SetUnlimited() { capacity_ = std::numeric_limits<int64_t>::max(); }
  void SetWriteErrors(bool on) { writeErrors_ = on; }
  void SetNoNewFiles(bool on) { noNewFiles_ = on; }
  int sleeps() const { return sleeps_; }

 private:
  // base must stay the first member, since SQLite hands back a sqlite3_file pointer that F casts
  // to File.
  struct File {
    sqlite3_file base;
    DiskFaults* disk;
    // The system's handle starts at the first byte after this struct, which is the space szOsFile
    // adds.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* R(sqlite3_file* f) { return F(f)->real(); }
  static DiskFaults* D(sqlite3_file* f) { return F(f)->disk; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<DiskFaults*>(vfs->pAppData);
    std::error_code ec;
    // SQLite passes a null name for temporary files; those are let through. An existing file still
    // opens, even with the create flag.
    if (disk->noNewFiles_ && name && (flags & SQLITE_OPEN_CREATE) && !std::filesystem::exists(name, ec))
      return SQLITE_CANTOPEN;
    File* f = F(file);
    // Cleared before the real open, because SQLite calls xClose after a failed open whenever
    // pMethods is set.
    f->base.pMethods = nullptr;
    f->disk = disk;
    const int rc = disk->real_->xOpen(disk->real_, name, f->real(), flags, outFlags);
    // Follows the system's handle and not rc, so that a handle which needs closing after a failure
    // still gets its Close.
    if (f->real()->pMethods) f->base.pMethods = &kMethods;
    return rc;
  }
  static int Sleep(sqlite3_vfs* vfs, int micro) {
    auto* disk = static_cast<DiskFaults*>(vfs->pAppData);
    ++disk->sleeps_;
    // The wait really happens after being counted, so lock timing stays that of the system.
    return disk->real_->xSleep(disk->real_, micro);
  }

  static int Close(sqlite3_file* f) {
    const int rc = R(f)->pMethods->xClose(R(f));
    f->pMethods = nullptr;
    return rc;
  }
  static int Read(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) {
    return R(f)->pMethods->xRead(R(f), buf, amt, off);
  }
  static int Write(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
    DiskFaults* d = D(f);
    if (d->writeErrors_) return SQLITE_IOERR_WRITE;
    sqlite3_int64 size = 0;
    if (R(f)->pMethods->xFileSize(R(f), &size) != SQLITE_OK) return SQLITE_IOERR_WRITE;
    // Only bytes past the end count as growth. In a file of 8192 bytes, writing 4096 at offset
    // 8192 grows it by 4096, while the same write at 4096 gives 0 and passes on a full disk.
    const int64_t growth = off + amt - size;
    if (growth > 0 && d->Used() + growth > d->capacity_) return SQLITE_FULL;
    return R(f)->pMethods->xWrite(R(f), buf, amt, off);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (D(f)->writeErrors_) return SQLITE_IOERR_TRUNCATE;
    return R(f)->pMethods->xTruncate(R(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) {
    if (D(f)->writeErrors_) return SQLITE_IOERR_FSYNC;
    return R(f)->pMethods->xSync(R(f), flags);
  }
  // The plain forwards below pass R(f) and not f, because the system's methods cast the handle to
  // their own type.
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
  static int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
  static int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
  // The capacity is not applied here, although Used counts the shared-memory file when it lies in
  // the folder.
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
  // No memory-mapped reads: every read goes through Read.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that nothing is mapped and makes it fall back to
    // xRead.
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  // The entries must follow the order of SQLite's struct. Version 3 tells SQLite that the
  // shared-memory methods and the fetch pair are present.
  static constexpr sqlite3_io_methods kMethods = {3,
                                                  &Close,
                                                  &Read,
                                                  &Write,
                                                  &Truncate,
                                                  &Sync,
                                                  &FileSize,
                                                  &Lock,
                                                  &Unlock,
                                                  &CheckReservedLock,
                                                  &FileControl,
                                                  &SectorSize,
                                                  &DeviceCharacteristics,
                                                  &ShmMap,
                                                  &ShmLock,
                                                  &ShmBarrier,
                                                  &ShmUnmap,
                                                  &Fetch,
                                                  &Unfetch};

  std::filesystem::path folder_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  int64_t capacity_ = std::numeric_limits<int64_t>::max();
  bool writeErrors_ = false;
  bool noNewFiles_ = false;
  int sleeps_ = 0;
};

}  // namespace storage_test
