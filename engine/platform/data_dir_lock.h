#pragma once
// One running game per data folder: an exclusive advisory lock (flock) on DIR/prefs.lock, held
// for the life of the object and let go by the system when the process ends in any way, so a
// crash never leaves a stale lock behind.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
 public:
  enum class Outcome {
    Held,      // this process is the folder's one writer
    InUse,     // another process holds it
    NoLockFile // the lock file cannot be made (a read-only folder): nobody can write here
  };

  // Tries once, without waiting. `why` says what failed, for the log.
  static std::unique_ptr<DataDirLock> Take(const std::filesystem::path& dir, Outcome* outcome,
                                           std::string* why);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  static constexpr const char* kFileName = "prefs.lock";

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
