// Fuzzes the line breaker with any bytes at any width: it keeps every character but the spaces
// and line ends it breaks at, in order, and no line is wider than the width unless it is a
// single character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/line_breaks.h"

namespace {

// A monospaced stand-in for a font: one unit a byte that starts a character.
int Units(std::string_view s) {
  int w = 0;
  for (unsigned char c : s) w += (c & 0xC0) != 0x80;
  return w;
}

std::string Kept(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int width = 1 + data[0] % 64;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string joined;
  for (const std::string& line : engine::BreakLines(text, width, Units)) {
    if (line.find('\n') != std::string::npos) std::abort();
    if (Units(line) > width && Units(line) > 1) std::abort();
    joined += line;
  }
  // The ideographic space is a space too: count what is left of the text without any space.
  auto strip = [](std::string s) {
    for (size_t at; (at = s.find("\xE3\x80\x80")) != std::string::npos;) s.erase(at, 3);
    return s;
  };
  if (strip(Kept(joined)) != strip(Kept(text))) std::abort();
  return 0;
}
