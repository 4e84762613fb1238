#pragma once
// Reading a whole input file (a stage, a script, the text table) with a ceiling on its size, so
// a huge file or a device that never ends (/dev/zero) is refused after reading one byte past the
// ceiling instead of filling memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct TextFileRead {
  std::optional<std::string> text;  // the whole file; empty when it cannot be read or is too large
  bool tooLarge = false;            // the file holds more than the ceiling
};

TextFileRead ReadTextFile(const std::filesystem::path& path, size_t maxBytes);

// "64 KiB", "4 MiB": a ceiling as messages quote it.
std::string ByteSizeText(size_t bytes);

}  // namespace engine
