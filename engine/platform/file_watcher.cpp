/*
 * Construction records a stamp of the file and tries to set up an inotify watch. Each Changed()
 * call then either drains the queued folder events or compares a new stamp with the stored one. A
 * negative fd_ selects the comparison, so a failed setup still leaves a working watcher.
 */
#include "engine/platform/file_watcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

// Emscripten has the header, but no inotify behind it.
#if __has_include(<sys/inotify.h>) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#define SG_HAS_INOTIFY 1
#endif

#include "engine/core/log.h"

namespace engine {

FileWatcher::FileWatcher(std::filesystem::path file, Method method)
    : file_(std::move(file)), last_(Look(file_)) {
#ifdef SG_HAS_INOTIFY
  if (method == Method::Poll) return;
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    log::Warn("watching ", file_.string(), ": no inotify (", std::strerror(errno),
              "); looking at the file each frame instead");
    return;
  }
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  // The folder, not the file: an editor that saves by renaming a new file over the old one
  // leaves a watch on the old file with nothing to report.
  const uint32_t mask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
  if (inotify_add_watch(fd_, folder.c_str(), mask) < 0) {
    log::Warn("watching ", file_.string(), ": cannot watch ", folder.string(), " (",
              std::strerror(errno), "); looking at the file each frame instead");
    close(fd_);
    // Sends Changed() to the stamp comparison and keeps the destructor from closing the descriptor
    // twice.
    fd_ = -1;
  }
#else
  (void)method;
#endif
}

FileWatcher::~FileWatcher() {
  if (fd_ >= 0) close(fd_);
}

FileWatcher::Stamp FileWatcher::Look(const std::filesystem::path& file) {
  Stamp s;
  struct stat st{};
  // A missing file gives the default stamp, so two looks at a missing file compare equal, while
  // vanishing or reappearing differs in exists.
  if (stat(file.c_str(), &st) != 0) return s;
  s.exists = true;
  std::error_code ec;
  s.time = std::filesystem::last_write_time(file, ec);
  s.size = static_cast<std::uintmax_t>(st.st_size);
  s.inode = static_cast<unsigned long long>(st.st_ino);
  return s;
}

bool FileWatcher::Changed() {
  bool seen = false;
#ifdef SG_HAS_INOTIFY
  if (fd_ >= 0) {
    const std::string name = file_.filename().string();
    alignas(inotify_event) char buf[4096];
    for (;;) {
      const ssize_t n = read(fd_, buf, sizeof buf);
      // The descriptor is non-blocking, so an empty queue makes read return -1 and ends the loop.
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        // Events arrive for every name in the folder; those about the folder itself have len 0 and
        // no name to compare.
        if (e->len > 0 && name == e->name) seen = true;
        // len counts the name's NUL padding: "stage.json" padded to 16 after a 16-byte header
        // advances at by 32.
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    if (seen) last_ = Look(file_);
    return seen;
  }
#endif
  const Stamp now = Look(file_);
  seen = !(now == last_);
  last_ = now;
  return seen;
}

}  // namespace engine
