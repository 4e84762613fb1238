#include "engine/platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

Result<std::unique_ptr<DataDirLock>> DataDirLock::Take(const std::filesystem::path& dir,
                                                       Refusal* refusal) {
  const std::filesystem::path file = dir / kFileName;
  auto refuse = [&](Refusal why, int err) {
    if (refusal) *refusal = why;
    return Status::Failed(file.string() + ": " + std::strerror(err));
  };
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    const int err = errno;
    // Where nothing can be written the store plays from a copy anyway; anything else means
    // the lock is missing where a save could be written.
    const bool readOnly = err == EROFS || ((err == EACCES || err == EPERM) &&
                                           ::access(dir.c_str(), W_OK | X_OK) != 0);
    return refuse(readOnly ? Refusal::NobodyWrites : Refusal::CannotBeMade, err);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return refuse(err == EWOULDBLOCK ? Refusal::InUse : Refusal::CannotBeMade, err);
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  ::close(fd_);
}

}  // namespace engine
