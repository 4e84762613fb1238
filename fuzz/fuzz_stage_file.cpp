// Fuzzes the stage file parser: any input must give a stage or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stage/builder/stage_file.h"
#include "stage/design/stage_solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = stagefile::Parse(text, "fuzz.json");
  if (r.stage) {
    // A parsed stage must be safe to search, too (kept small so the fuzzer stays fast).
    stagefile::Solve(*r.stage, 3, 2000);
  }
  return 0;
}
