#pragma once
// A disk that fails on cue, for the preference store's tests: an SQLite VFS over the system's
// own, made the default while a FaultyDisk lives, that fails chosen calls on files whose name
// holds `match` (the save and its -wal and -shm) the way a failing disk or a full one does.
//
//   FaultyDisk disk("prefs.sqlite3");
//   disk.FailRead(2);            // the second read of the save gives an I/O error, once
//   disk.FailReadsFrom(1);       // every read fails (a bad sector)
//   disk.FailWritesFrom(1, SQLITE_FULL);  // the disk is full
//
// Counts start at the FaultyDisk's birth; each kind of call (read, write, size) has its own.
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace testutil {

class FaultyDisk {
 public:
  explicit FaultyDisk(std::string match) : match_(std::move(match)) {
    self() = this;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "sg-faulty-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    self() = nullptr;
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // The nth read from now fails, once.
  void FailRead(int n) { read_ = {reads_ + n, reads_ + n, SQLITE_IOERR_READ}; }
  void FailReadsFrom(int n) { read_ = {reads_ + n, kForever, SQLITE_IOERR_READ}; }
  // The nth look at a file's size from now fails, once (an fstat that gives EIO).
  void FailSize(int n) { size_ = {sizes_ + n, sizes_ + n, SQLITE_IOERR_FSTAT}; }
  void FailWritesFrom(int n, int code) { write_ = {writes_ + n, kForever, code}; }
  // Every read-write connection's mapping of the log's index fails with `code` (a full disk:
  // SQLITE_IOERR_SHMSIZE; a read-only -shm: SQLITE_READONLY_CANTINIT); readers still map it.
  void FailWritersIndex(int code) { shm_ = {1, kForever, code}; }
  // The next read-write opening of the save fails, once (a passing error of the file system).
  void FailWriterOpen() { open_ = {opens_ + 1, opens_ + 1, SQLITE_CANTOPEN}; }
  void Heal() { read_ = write_ = size_ = shm_ = open_ = {}; }
  int reads() const { return reads_; }
  int sizes() const { return sizes_; }

 private:
  static constexpr long long kForever = 1LL << 62;
  struct Rule {
    long long from = 0, to = -1;  // the calls (counted from 1) that fail
    int code = SQLITE_OK;
    bool Hits(long long call) const { return call >= from && call <= to; }
  };
  struct File {
    sqlite3_file base;
    sqlite3_io_methods methods;
    bool watched;
    bool writer;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static FaultyDisk*& self() {
    static FaultyDisk* disk = nullptr;
    return disk;
  }
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    FaultyDisk& d = *self();
    File* file = Of(f);
    std::memset(file, 0, sizeof(File));
    const bool watched = name && std::strstr(name, d.match_.c_str()) != nullptr;
    if (watched && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE) &&
        d.open_.Hits(++d.opens_))
      return d.open_.code;
    int rc = d.real_->xOpen(d.real_, name, file->real(), flags, out);
    if (rc != SQLITE_OK || !file->real()->pMethods) return rc;
    file->watched = watched;
    file->writer = (flags & SQLITE_OPEN_READWRITE) != 0;
    file->methods = *file->real()->pMethods;
    file->methods.xClose = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xClose(Of(f)->real());
    };
    file->methods.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
      FaultyDisk& d = *self();
      if (Of(f)->watched && d.read_.Hits(++d.reads_)) return d.read_.code;
      return Of(f)->real()->pMethods->xRead(Of(f)->real(), buf, n, at);
    };
    file->methods.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
      FaultyDisk& d = *self();
      if (Of(f)->watched && d.write_.Hits(++d.writes_)) return d.write_.code;
      return Of(f)->real()->pMethods->xWrite(Of(f)->real(), buf, n, at);
    };
    file->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      FaultyDisk& d = *self();
      if (Of(f)->watched && d.size_.Hits(++d.sizes_)) return d.size_.code;
      return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    };
    // Everything else passes straight through to the real file.
#define SG_PASS(member, ...)                                                               \
  file->methods.member = [](sqlite3_file* f, auto... a) {                                   \
    return Of(f)->real()->pMethods->member(Of(f)->real(), a...);                            \
  }
    SG_PASS(xTruncate);
    SG_PASS(xSync);
    SG_PASS(xLock);
    SG_PASS(xUnlock);
    SG_PASS(xCheckReservedLock);
    SG_PASS(xFileControl);
    file->methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                               void volatile** out) {
      FaultyDisk& d = *self();
      if (Of(f)->watched && Of(f)->writer && d.shm_.Hits(1)) return d.shm_.code;
      return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, out);
    };
    SG_PASS(xShmLock);
    SG_PASS(xShmUnmap);
    SG_PASS(xFetch);
    SG_PASS(xUnfetch);
#undef SG_PASS
    file->methods.xSectorSize = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xSectorSize(Of(f)->real());
    };
    file->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    };
    file->methods.xShmBarrier = [](sqlite3_file* f) {
      Of(f)->real()->pMethods->xShmBarrier(Of(f)->real());
    };
    file->base.pMethods = &file->methods;
    return SQLITE_OK;
  }

  std::string match_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  Rule read_, write_, size_, shm_, open_;
  long long reads_ = 0, writes_ = 0, sizes_ = 0, opens_ = 0;
};

}  // namespace testutil
