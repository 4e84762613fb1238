// Fuzzes the automation script parser: any text gives a script or an error naming a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = automation::ParseScript(text, "fuzz.txt");
  // Exactly one of the two, and an error always names the source.
  if (r.script.has_value() == !r.error.empty()) std::abort();
  if (!r.script && r.error.rfind("fuzz.txt:", 0) != 0) std::abort();
  if (r.script)
    for (const auto& c : r.script->commands)
      if (c.line < 1) std::abort();
  return 0;
}
