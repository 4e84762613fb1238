#include "engine/platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

Result<std::unique_ptr<DataDirLock>> DataDirLock::Take(const std::filesystem::path& dir,
                                                       bool* inUse) {
  const std::filesystem::path file = dir / kFileName;
  if (inUse) *inUse = false;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Status::Failed(file.string() + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (inUse) *inUse = err == EWOULDBLOCK;
    return Status::Failed(file.string() + ": " + std::strerror(err));
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  ::close(fd_);
}

}  // namespace engine
