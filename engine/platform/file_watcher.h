#pragma once
// Tells whether a file has changed since the last look, for tools that follow a file as it is
// edited (the game's --watch). Where the system has inotify it watches the file's folder, so a
// save that writes a new file and renames it over the old one is seen as well as a save in
// place; elsewhere, or when the folder cannot be watched, it compares the file's modification
// time, size and identity on each look.
//
//   FileWatcher w("stage.json");
//   each frame: if (w.Changed()) reload();
#include <filesystem>

namespace engine {

class FileWatcher {
 public:
  enum class Method { Auto, Poll };
  explicit FileWatcher(std::filesystem::path file, Method method = Method::Auto);
  ~FileWatcher();
  FileWatcher(const FileWatcher&) = delete;
  FileWatcher& operator=(const FileWatcher&) = delete;

  // True once after each change seen since the last call (several events between two looks
  // count once); a file that goes away or comes back is a change. Never blocks.
  bool Changed();
  // Whether inotify serves (false: polling).
  bool notified() const { return fd_ >= 0; }
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    unsigned long long inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp Look(const std::filesystem::path& file);

  std::filesystem::path file_;
  int fd_ = -1;
  Stamp last_;
};

}  // namespace engine
