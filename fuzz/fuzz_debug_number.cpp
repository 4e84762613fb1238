// Fuzzes the debug panel's number parser against a plain reading of the same format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "framework/screens/debug_number.h"

namespace {

// The C locale's white space: space, tab and the line breaks (\n \v \f \r).
bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Blanks, an optional sign, digits, blanks; the value within the signed 32-bit range.
std::optional<int32_t> Reference(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n && Blank(s[i])) ++i;
  while (n > i && Blank(s[n - 1])) --n;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == n) return std::nullopt;
  long long v = 0;
  for (; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (Brimvale::ParseDebugNumber(text) != Reference(text)) std::abort();
  return 0;
}
