#pragma once
// Reading a whole input file (a stage, a script, the text table) with a ceiling on its size, so
// a huge file is refused after reading one byte past the ceiling instead of filling memory. Only
// a regular file is read: a FIFO (which would block), a device (which may never end) or a
// folder is refused at once, without waiting.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct TextFileRead {
  std::optional<std::string> text;  // the whole file; empty when it cannot be read or is too large
  bool tooLarge = false;            // the file holds more than the ceiling
  bool notRegular = false;          // a FIFO, a device or a folder: refused without reading
};

TextFileRead ReadTextFile(const std::filesystem::path& path, size_t maxBytes);

// "64 KiB", "4 MiB": a ceiling as messages quote it.
std::string ByteSizeText(size_t bytes);

}  // namespace engine
