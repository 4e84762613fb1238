/*
 * Opens or creates the lock file and takes an exclusive flock without waiting; the returned object
 * owns the descriptor, and closing it lets the lock go.
 */
#include "engine/platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::filesystem::path& dir, Outcome* outcome,
                                               std::string* why) {
  const std::filesystem::path file = dir / kFileName;
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the lock
  // longer.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    *outcome = Outcome::NoLockFile;
    *why = file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno, which decides the outcome below.
    const int err = errno;
    ::close(fd);
    *outcome = err == EWOULDBLOCK ? Outcome::InUse : Outcome::NoLockFile;
    *why = file.string() + ": " + std::strerror(err);
    return nullptr;
  }
  *outcome = Outcome::Held;
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  ::close(fd_);
}

}  // namespace engine
