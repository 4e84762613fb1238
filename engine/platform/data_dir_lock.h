#pragma once
// One running game per data folder: an exclusive advisory lock (flock) on DIR/prefs.lock, held
// for the life of the object and let go by the system when the process ends in any way, so a
// crash never leaves a stale lock behind.
#include <filesystem>
#include <memory>
#include "engine/core/status.h"

namespace engine {

class DataDirLock {
 public:
  // Tries once, without waiting: the lock (this process is the folder's one writer), or why
  // not; then `inUse` (when given) tells a lock another process holds from a lock file that
  // cannot be made (a read-only folder: nobody can write here).
  static Result<std::unique_ptr<DataDirLock>> Take(const std::filesystem::path& dir,
                                                   bool* inUse = nullptr);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  static constexpr const char* kFileName = "prefs.lock";

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
