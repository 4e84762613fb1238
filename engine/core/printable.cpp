/*
 * Copies text in one pass, keeping printable ASCII and UTF-8 sequences whole and turning other
 * bytes into hex escapes.
 */
#include "engine/core/printable.h"

namespace engine {

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto hex = [&out](unsigned char b) {
    static const char* kDigits = "0123456789abcdef";
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7f) {
      out += text[i++];
      continue;
    }
    // The lead byte fixes the length: 0xe3 gives 3, while a stray continuation byte such as 0x81
    // gives 0.
    const size_t len = b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3
                       : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
    bool whole = len > 0 && i + len <= text.size();
    for (size_t k = 1; whole && k < len; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    if (whole) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      // Only one byte is consumed, so a cut-off e3 81 prints as \xe3\x81.
      hex(b);
      ++i;
    }
  }
  return out;
}

}  // namespace engine
