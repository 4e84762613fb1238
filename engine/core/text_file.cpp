/*
 * Reads files in chunks under a size limit and formats such limits for messages.
 */
#include "engine/core/text_file.h"

#include <fstream>

namespace engine {

TextFileRead ReadTextFile(const std::filesystem::path& path, size_t maxBytes) {
  TextFileRead r;
  std::ifstream in(path, std::ios::binary);
  if (!in) return r;
  std::string text;
  char buf[16384];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read usually comes up short and fails the stream, yet its bytes count.
    text.append(buf, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      r.tooLarge = true;
      return r;
    }
  }
  if (in.bad()) return r;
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
