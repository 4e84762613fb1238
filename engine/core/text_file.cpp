#include "engine/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

TextFileRead ReadTextFile(const std::filesystem::path& path, size_t maxBytes) {
  TextFileRead r;
  // Opened without waiting (a FIFO would block the open until a writer comes) and looked at
  // before a byte is read: only a regular file is an input.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return r;
  struct stat st{};
  const bool looked = ::fstat(fd, &st) == 0;
  if (!looked || !S_ISREG(st.st_mode)) {
    r.notRegular = looked;
    ::close(fd);
    return r;
  }
  std::string text;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > maxBytes) {
      r.tooLarge = true;
      ::close(fd);
      return r;
    }
  }
  ::close(fd);
  r.text = std::move(text);
  return r;
}

std::string ByteSizeText(size_t bytes) {
  // Only whole multiples get a unit: 1536 stays "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace engine
