/*
 * Turns the JSON text of a stage into a StageDesc, or into an error message that names the source
 * and, where it can, the line. ParseFile fetches the text through ReadFile and hands it to Parse,
 * which does all the checking. Parse works in a fixed order: grid characters become cells, a scan
 * of the cells fills the object lists, and only then can tuning names and the hint be checked
 * against those lists. Helpers report a bad field by throwing, and Parse turns that into the error
 * of its result. The remaining functions convert between grid cells, their characters and world
 * positions.
 */
#include "stage/builder/stage_file.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/asset_store.h"
#include "engine/core/printable.h"
#include "engine/core/text_file.h"
#include "engine/nav/nav_bake_settings.h"

namespace stagefile {
namespace {

using nlohmann::json;

// Must stay the inverse of CellChar: a new cell kind needs a line in both. An unknown character
// gives nullopt rather than a default cell, so Parse can report its column.
std::optional<Cell> FromChar(char c) {
  switch (c) {
    case ' ': return Cell::Void;
    case '.': return Cell::Floor;
    case '#': return Cell::Wall;
    case 'S': return Cell::Stone;
    case 'D': return Cell::Dirt;
    case 'X': return Cell::StoneOnDirt;
    case 'P': return Cell::Cleaner;
    case 'L': return Cell::Lion;
    case 'c': return Cell::Coin;
    case '*': return Cell::Star;
    default: return std::nullopt;
  }
}

// 1-based line of a byte offset, for messages about the JSON text itself.
int LineOf(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// The line on which each element of the top-level "grid" array starts, found in one pass over
// the text (the JSON reader keeps no positions). Only called on text the JSON reader accepted.
std::vector<int> GridRowLines(std::string_view text) {
  // Depth 1 is the inside of the top-level object and depth 2 the inside of its "grid" array, so a
  // "grid" key nested deeper is ignored.
  std::vector<int> lines;
  int line = 1, depth = 0;
  bool keyIsGrid = false;   // the last string at depth 1 was "grid"
  bool gridNext = false;    // ... and its ':' has been read
  bool inGrid = false, elementNext = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    // Runs before the switch, so the first character of an element records its line whatever its
    // type, and the result keeps the same indices as the parsed array. The test for ']' keeps an
    // empty array from recording a row.
    if (inGrid && depth == 2 && elementNext && c != ']') {
      lines.push_back(line);
      elementNext = false;
    }
    switch (c) {
      case '"': {
        const size_t start = i + 1;
        // Leaves i on the closing quote. Skipping the character after a backslash keeps an escaped
        // quote from ending the string early, and brackets or commas inside strings never reach
        // the switch.
        for (++i; i < text.size() && text[i] != '"'; ++i)
          if (text[i] == '\\') ++i;
        keyIsGrid = depth == 1 && text.substr(start, i - start) == "grid";
        continue;
      }
      case ':':
        // Only a colon turns the string before it into a key. With "title": "grid", the value also
        // sets keyIsGrid, but the next key overwrites it before another colon is read.
        gridNext = keyIsGrid;
        keyIsGrid = false;
        continue;
      case '[':
      case '{':
        ++depth;
        // The depth is already raised here, so 2 means an array opened directly in the top-level
        // object.
        if (gridNext && c == '[' && depth == 2) {
          lines.clear();  // a repeated "grid" key: the last one counts, as for the reader
          inGrid = elementNext = true;
        }
        gridNext = false;
        continue;
      case ']':
      case '}':
        if (inGrid && depth == 2) inGrid = false;
        --depth;
        continue;
      case ',':
        if (inGrid && depth == 2) elementNext = true;
        continue;
      default:
        gridNext = keyIsGrid = false;
        continue;
    }
  }
  return lines;
}

// Every tunable field and the values a designer may give it: wide enough for any stage the game
// can play, a character that stands (speed 0) or waits up to an hour among them, narrow enough
// that none breaks the game (a negative speed, a zero clearing time, no number at all).
struct TunableField {
  const char* kind;  // "Lion", "Cleaner", "Stone" (StoneN, Stone*), "Dirt" (DirtN, Dirt*)
  const char* field;
  double min, max;
  // When set, a value with a fraction is refused even if it lies within the range.
  bool whole = false;
};
constexpr double kHour = 3600;
constexpr TunableField kTunables[] = {
    {"Lion", "MOVE_SPEED", 0, 20},         {"Lion", "CHASE_SPEED", 0, 20},
    {"Lion", "CHASE_TIMER", 0, kHour},     {"Lion", "WAIT_TIMER", 0, kHour},
    {"Lion", "MASS_SIZE", 1, 45, true},    {"Cleaner", "MOVE_SPEED", 0, 20},
    {"Cleaner", "CLEAN_SPEED", 0, 20},     {"Cleaner", "WAIT_TIMER", 0, kHour},
    {"Stone", "MOVE_SPEED", 0.001, 3},     {"Stone", "MOVE_LENGH", 1, 45},
    {"Stone", "SLIDE_DISTANCE", 0, 1080},  {"Dirt", "CLEAR_TIME", 0.1, kHour},
};

const TunableField* FindTunable(std::string_view kind, std::string_view field) {
  for (const TunableField& f : kTunables)
    if (kind == f.kind && field == f.field) return &f;
  return nullptr;
}

// Streams with the default six significant digits, so 3600 prints as "3600" and 0.001 as "0.001",
// without the trailing zeros of std::to_string.
std::string Number(double v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

std::string TooLarge(const std::string& source) {
  return source + ": larger than " + engine::ByteSizeText(kMaxFileBytes) +
         ", the most a stage file may hold";
}

// Carries a finished message out of nested checks and helpers. It does not derive from
// std::exception, so it needs its own catch clause in Parse.
struct Failure {
  std::string msg;
};

// An optional field may be absent, which gives "", but one that is present with another type still
// fails.
std::string Str(const json& j, const char* key, std::string_view source, bool required) {
  if (!j.contains(key)) {
    if (required) throw Failure{std::string(source) + ": field \"" + key + "\" is missing"};
    return "";
  }
  if (!j[key].is_string())
    throw Failure{std::string(source) + ": field \"" + key + "\" must be a string"};
  return j[key].get<std::string>();
}

}  // namespace

char CellChar(Cell c) {
  switch (c) {
    case Cell::Void: return ' ';
    case Cell::Floor: return '.';
    case Cell::Wall: return '#';
    case Cell::Stone: return 'S';
    case Cell::Dirt: return 'D';
    case Cell::StoneOnDirt: return 'X';
    case Cell::Cleaner: return 'P';
    case Cell::Lion: return 'L';
    case Cell::Coin: return 'c';
    case Cell::Star: return '*';
  }
  return '?';
}

// Reading outside the grid as Void lets callers probe neighbours or converted world positions
// without a bounds check of their own.
Cell StageDesc::at(GridPos p) const {
  if (!inside(p)) return Cell::Void;
  return cells[static_cast<size_t>(p.row)][static_cast<size_t>(p.col)];
}

// The integer division puts cell cols / 2 at x = 0: with 15 columns, column 7 is the origin and
// column 0 lies at -7 * kCell. With 4 columns the cells run from -2 to 1 times kCell. Rows count
// the other way, so row 0 has the largest z.
float CellX(const StageDesc& s, int col) { return static_cast<float>((col - s.cols / 2)) * kCell; }
float CellZ(const StageDesc& s, int row) { return static_cast<float>((s.rows / 2 - row)) * kCell; }
// Rounds to the nearest cell centre, undoing CellX and CellZ: with 15 columns, x = 1.4 * kCell
// rounds to 1 and gives column 8. The result is not clamped, so a point beyond the room gives a
// position outside the grid.
GridPos CellOf(const StageDesc& s, float x, float z) {
  return {static_cast<int>(std::lround(x / kCell)) + s.cols / 2,
          s.rows / 2 - static_cast<int>(std::lround(z / kCell))};
}

// Stops at the first problem. The result holds either a complete stage or an error, because the
// stage is moved into it only after the last check.
ParseResult Parse(std::string_view text, std::string_view source) {
  ParseResult out;
  const std::string src(source);
  if (text.size() > kMaxFileBytes) {
    out.error = TooLarge(src);
    return out;
  }
  json j;
  try {
    j = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // The reader counts bytes from 1 while LineOf takes an offset from 0, hence the subtraction;
    // the guard keeps a position of 0 from wrapping around.
    out.error = src + ": line " + std::to_string(LineOf(text, e.byte > 0 ? e.byte - 1 : 0)) +
                ": not valid JSON (" + e.what() + ")";
    return out;
  } catch (const json::exception& e) {
    // A number too large for a double ("1e999") is refused while parsing, but not as a syntax
    // error.
    out.error = src + ": not valid JSON (" + e.what() + ")";
    return out;
  }
  try {
    if (!j.is_object()) throw Failure{src + ": the file must hold one JSON object"};
    StageDesc s;
    s.source = src;
    s.title = Str(j, "title", source, false);
    s.sky = Str(j, "sky", source, true);
    s.floor = Str(j, "floor", source, true);
    s.wall = Str(j, "wall", source, true);
    for (const std::string* m : {&s.sky, &s.floor, &s.wall})
      if (!engine::AssetStore::IsSafePath(*m))
        throw Failure{src + ": material path \"" + *m + "\" must stay inside assets/"};
    if (!j.contains("grid") || !j["grid"].is_array() || j["grid"].empty())
      throw Failure{src + ": field \"grid\" must be a non-empty array of strings"};
    const json& grid = j["grid"];
    const std::vector<int> rowLines = GridRowLines(text);
    auto rowWhere = [&](size_t r) {
      const int line = r < rowLines.size() ? rowLines[r] : 0;
      return src + ": line " + std::to_string(line) + ": grid row " + std::to_string(r + 1);
    };
    for (size_t r = 0; r < grid.size(); ++r) {
      const std::string where = rowWhere(r);
      // Checked inside the loop so that the message can point at the first row too many.
      if (r >= static_cast<size_t>(kMaxCells))
        throw Failure{where + ": the grid has more than " + std::to_string(kMaxCells) + " rows"};
      if (!grid[r].is_string()) throw Failure{where + " must be a string"};
      const std::string row = grid[r].get<std::string>();
      // Size is in bytes, so a character outside ASCII counts as several cells here, and its bytes
      // are unknown to FromChar.
      if (row.size() > static_cast<size_t>(kMaxCells))
        throw Failure{where + " has " + std::to_string(row.size()) + " cells, more than " +
                      std::to_string(kMaxCells)};
      // The first row fixes the width that every later row must match.
      if (r == 0) s.cols = static_cast<int>(row.size());
      if (static_cast<int>(row.size()) != s.cols)
        throw Failure{where + " has " + std::to_string(row.size()) + " cells, expected " +
                      std::to_string(s.cols) + " like the first row"};
      std::vector<Cell> cells;
      for (size_t c = 0; c < row.size(); ++c) {
        auto cell = FromChar(row[c]);
        if (!cell)
          throw Failure{where + ", column " + std::to_string(c + 1) + ": unknown cell '" +
                        std::string(1, row[c]) + "' (expected one of \" .#SDXPLc*\")"};
        cells.push_back(*cell);
      }
      s.cells.push_back(std::move(cells));
    }
    s.rows = static_cast<int>(s.cells.size());
    // Only the minimum is left to test, as the loop above has already refused too many rows or
    // columns. An empty first row ends up here with a width of 0.
    if (s.cols < kMinCells || s.rows < kMinCells)
      throw Failure{src + ": the grid must be between 3 x 3 and 15 x 15 cells"};

    int cleaners = 0, lions = 0;
    // The scan order, left to right and then down, numbers the objects: the first stone met is
    // Stone1. Moving a stone in the grid can therefore shift which object a tune entry or the hint
    // refers to.
    for (int r = 0; r < s.rows; ++r)
      for (int c = 0; c < s.cols; ++c) {
        const GridPos p{c, r};
        switch (s.at(p)) {
          case Cell::Stone: s.stones.push_back(p); break;
          case Cell::Dirt: s.dirts.push_back(p); break;
          case Cell::StoneOnDirt:
            // The cell joins both lists, so it takes a number among the stones and another among
            // the dirts.
            s.stones.push_back(p);
            s.dirts.push_back(p);
            break;
          case Cell::Cleaner:
            s.cleaner = p;
            ++cleaners;
            break;
          case Cell::Lion:
            s.lion = p;
            ++lions;
            break;
          case Cell::Coin: s.coins.push_back(p); break;
          case Cell::Star: s.stars.push_back(p); break;
          default: break;
        }
        // Everything but walls and void stands on floor: its neighbours must close the room.
        const Cell here = s.at(p);
        if (here != Cell::Wall && here != Cell::Void) {
          // Only the four sides count, so a void cell touching floor at a corner is accepted. A
          // floor cell on the border fails, since its outer neighbour is not inside the grid.
          const GridPos n[4] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
          for (const GridPos& q : n)
            if (!s.inside(q) || s.at(q) == Cell::Void)
              throw Failure{rowWhere(static_cast<size_t>(r)) + ", column " +
                            std::to_string(c + 1) + ": the room is open here (expected a wall "
                            "'#' between floor and the outside)"};
        }
      }
    if (cleaners != 1) throw Failure{src + ": the grid needs exactly one cleaner 'P'"};
    if (lions != 1) throw Failure{src + ": the grid needs exactly one lion 'L'"};
    // Each stone cuts the navigation with an obstacle of its own; past the surface's room for
    // them, stones would stand where the characters walk.
    if (const int most = engine::NavBakeSettings{}.maxObstacles;
        static_cast<int>(s.stones.size()) > most)
      throw Failure{src + ": " + std::to_string(s.stones.size()) + " stones, at most " +
                    std::to_string(most) + " (the navigation's obstacles)"};

    if (j.contains("tune")) {
      if (!j["tune"].is_object()) throw Failure{src + ": field \"tune\" must be an object"};
      for (auto& [name, fields] : j["tune"].items()) {
        if (!fields.is_object())
          throw Failure{src + ": tune." + name + " must be an object of numbers"};
        for (auto& [field, v] : fields.items()) {
          if (!v.is_number())
            throw Failure{src + ": tune." + name + "." + field + " must be a number"};
          s.tune[name][field] = v.get<double>();
        }
      }
    }
    // A second pass over the collected values, after the grid scan, because the stone and dirt
    // counts decide which numbered names exist.
    for (auto& [name, fields] : s.tune) {
      const char* kind = nullptr;
      // Clang before 16 cannot capture a structured binding; an init-capture can.
      auto numbered = [&, &name = name](const std::string& prefix, size_t count) {
        if (name.rfind(prefix, 0) != 0) return false;
        const std::string rest = name.substr(prefix.size());
        // The wildcard is accepted whatever the count, even in a stage without such objects.
        if (rest == "*") return true;
        // An index too long for a number names no object, like any index past the last one.
        size_t n = 0;
        // The whole rest must be digits: "Stone3a" stops early and "Stone" alone has no number, so
        // both are refused. With 4 stones, Stone4 passes while Stone0 and Stone5 do not.
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (ec != std::errc() || end != rest.data() + rest.size()) return false;
        return n >= 1 && n <= count;
      };
      if (name == "Lion") kind = "Lion";
      else if (name == "Cleaner") kind = "Cleaner";
      else if (numbered("Stone", s.stones.size())) kind = "Stone";
      else if (numbered("Dirt", s.dirts.size())) kind = "Dirt";
      if (!kind)
        throw Failure{src + ": tune." + name + " names no object of this stage (expected Lion, "
                      "Cleaner, StoneN, Stone*, DirtN or Dirt*)"};
      for (auto& [field, v] : fields) {
        const TunableField* f = FindTunable(kind, field);
        if (!f) throw Failure{src + ": tune." + name + "." + field + " is not a tunable field"};
        // Both limits are allowed. Writing the range test as a negation also refuses NaN, which
        // fails every comparison. For a whole field, 2.0 passes and 2.5 does not.
        if (!(v >= f->min && v <= f->max) || (f->whole && v != std::floor(v)))
          throw Failure{src + ": tune." + name + "." + field + " is " + Number(v) + ", expected " +
                        (f->whole ? "a whole number from " : "") + Number(f->min) + " to " +
                        Number(f->max)};
      }
    }
    if (j.contains("hint")) {
      s.hintStone = Str(j, "hint", source, false);
      bool found = false;
      // Compares the full name, so the hint must be spelled exactly as the numbering gives it,
      // such as "Stone2", and a wildcard is no match.
      for (size_t i = 0; i < s.stones.size(); ++i)
        if (s.hintStone == "Stone" + std::to_string(i + 1)) found = true;
      if (!found) throw Failure{src + ": hint \"" + s.hintStone + "\" names no stone"};
    }
    out.stage = std::move(s);
  } catch (const Failure& f) {
    // The message may quote names or cell characters from the file, so it goes through Printable
    // before it is shown.
    out.error = engine::Printable(f.msg);
  } catch (const json::exception& e) {
    out.error = engine::Printable(src + ": " + e.what());
  }
  return out;
}

// Sets error only on failure and leaves it untouched otherwise; callers tell the cases apart by
// whether a text is returned. An empty file that was read still counts as text.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
  engine::TextFileRead file = engine::ReadTextFile(path, kMaxFileBytes);
  if (file.tooLarge) error = TooLarge(path);
  else if (file.notRegular) error = engine::Printable(path) + ": not a regular file";
  else if (!file.text) error = engine::Printable(path) + ": cannot be read";
  return std::move(file.text);
}

ParseResult ParseFile(const std::string& path) {
  std::string error;
  std::optional<std::string> text = ReadFile(path, error);
  // A read failure ends here, with the same kind of result as a parse failure, so callers handle
  // one type of error.
  if (!text) return {std::nullopt, error};
  return Parse(*text, path);
}

}  // namespace stagefile
