/*
 * Writes the JSON of a stage by hand rather than dumping one object, which fixes the order of the
 * keys and keeps each grid row on its own line. Only the string and number literals go through the
 * JSON library, so escapes are its work.
 */
#include "stage/design/stage_text.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace stagefile {
namespace {

// A JSON string literal with its quotes and escapes.
std::string Quoted(const std::string& s) {
  return nlohmann::json(s).dump();
}

// The shortest text that reads back as the same double (1.5, 0.0375, 3).
std::string Number(double v) {
  return nlohmann::json(v).dump();
}

}  // namespace

std::string StageText(const StageDraft& d) {
  std::ostringstream os;
  os << "{\n";
  // An empty title drops the whole line, comma included.
  if (!d.title.empty()) os << "  \"title\": " << Quoted(d.title) << ",\n";
  os << "  \"sky\": " << Quoted(d.sky) << ",\n";
  os << "  \"floor\": " << Quoted(d.floor) << ",\n";
  os << "  \"wall\": " << Quoted(d.wall) << ",\n";
  if (!d.tune.empty()) {
    os << "  \"tune\": {";
    // JSON allows no trailing comma, so the separator goes before each entry: a space before the
    // first, a comma before the later ones.
    bool firstObject = true;
    for (const auto& [object, fields] : d.tune) {
      os << (firstObject ? " " : ", ") << Quoted(object) << ": {";
      bool firstField = true;
      for (const auto& [field, v] : fields) {
        os << (firstField ? " " : ", ") << Quoted(field) << ": " << Number(v);
        firstField = false;
      }
      os << " }";
      firstObject = false;
    }
    os << " },\n";
  }
  os << "  \"grid\": [\n";
  for (size_t i = 0; i < d.grid.size(); ++i)
    os << "    " << Quoted(d.grid[i]) << (i + 1 < d.grid.size() ? ",\n" : "\n");
  os << "  ]\n}\n";
  return os.str();
}

}  // namespace stagefile
