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
  // Why the lock was not taken.
  enum class Refusal {
    InUse,          // another process holds it
    NobodyWrites,   // the folder cannot be written (read-only): no game can write the save
    CannotBeMade,   // the lock file cannot be opened (a folder in its place, another user's)
  };
  // Tries once, without waiting: the lock (this process is the folder's one writer), or why
  // not, with `refusal` (when given) telling which.
  static Result<std::unique_ptr<DataDirLock>> Take(const std::filesystem::path& dir,
                                                   Refusal* refusal = nullptr);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  static constexpr const char* kFileName = "prefs.lock";

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
