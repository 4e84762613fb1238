/*
 * Decides from what stands at a path whether a picture may go there, then moves a finished picture
 * onto it. The refusal check runs before the caller writes and again just before the rename, since
 * the target can change in between. Results are error texts, and no value means success.
 */
#include "framework/automation/script_screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/printable.h"

namespace automation {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool StartsAsPng(const std::string& file) {
  // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOFOLLOW fails on a link, should
  // either have taken the name since the lstat.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char head[8] = {};
  const bool png = ::read(fd, head, sizeof head) == sizeof head &&
                   std::memcmp(head, kPngSignature, sizeof head) == 0;
  ::close(fd);
  return png;
}

}  // namespace

std::optional<std::string> ScriptScreenshotRefusal(const std::string& file) {
  const std::string name = engine::Printable(file);
  struct stat st{};
  // lstat describes a link itself, so a dangling one is refused below instead of passing as
  // absent.
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return "screenshot " + name + ": cannot look at it (" + std::strerror(errno) + ")";
  }
  if (S_ISLNK(st.st_mode))
    return "screenshot " + name + ": is a link; a script's screenshot writes through none";
  if (!S_ISREG(st.st_mode)) return "screenshot " + name + ": not a regular file";
  // An empty file passes; one of 1 to 7 bytes is refused, as the read comes back short.
  if (st.st_size > 0 && !StartsAsPng(file))
    return "screenshot " + name + ": not a PNG picture; a script's screenshot replaces no other file";
  return std::nullopt;
}

std::string ScriptScreenshotStaging(const std::string& file) {
  const std::filesystem::path target(file);
  // rename cannot cross file systems, hence the target's own directory.
  return (target.parent_path() /
          (".sweepguard-screenshot-" + std::to_string(::getpid()) + ".png"))
      .string();
}

std::optional<std::string> PlaceScriptScreenshot(const std::string& fresh,
                                                 const std::string& file) {
  std::optional<std::string> refused = ScriptScreenshotRefusal(file);
  if (!refused && std::rename(fresh.c_str(), file.c_str()) != 0)
    refused = "screenshot " + engine::Printable(file) + ": cannot be written (" +
              std::strerror(errno) + ")";
  if (refused) std::remove(fresh.c_str());
  return refused;
}

}  // namespace automation
