#pragma once
// The stage file format that designers write (assets/StagePrefab/StageN.json, docs/stages.md):
// an ASCII grid of 3-unit cells with a fixed legend, the stage's sky, floor and wall materials,
// and optional per-object values of the tunable fields. This header only parses and checks the
// file; stage_builder.h turns a parsed stage into the hierarchy that plays it.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stagefile {

constexpr float kCell = 3.0f;  // world units per grid cell
constexpr int kMinCells = 3, kMaxCells = 15;  // the grid's rows and columns, each way
// A stage file is a few kilobytes; anything past this is refused before it is parsed.
constexpr size_t kMaxFileBytes = 64 * 1024;

enum class Cell {
  Void,        // ' '  outside the room: nothing at all
  Floor,       // '.'
  Wall,        // '#'
  Stone,       // 'S'  a stone on the floor
  Dirt,        // 'D'  a dirt spot
  StoneOnDirt, // 'X'  a stone resting over a dirt spot
  Cleaner,     // 'P'
  Lion,        // 'L'
  Coin,        // 'c'  a coin pick-up on the floor
  Star,        // '*'  a star pick-up on the floor
};

struct GridPos {
  int col = 0, row = 0;
  bool operator==(const GridPos&) const = default;
  auto operator<=>(const GridPos&) const = default;
};

struct StageDesc {
  std::string source;  // file name, for messages
  std::string title;
  std::string sky, floor, wall;  // material resource paths
  int cols = 0, rows = 0;
  std::vector<std::vector<Cell>> cells;  // [row][col]
  // Tunable field overrides by object name ("Lion", "Cleaner", "Stone2", "Dirt1", "Stone*"...).
  std::map<std::string, std::map<std::string, double>> tune;
  // Tutorial: the stone the hint points at ("" = no hint objects).
  std::string hintStone;

  // Derived, in reading order (row by row, left to right): names are "Stone1", "Dirt1", ...
  std::vector<GridPos> stones, dirts, coins, stars;
  GridPos cleaner, lion;

  Cell at(GridPos p) const;
  bool inside(GridPos p) const { return p.col >= 0 && p.row >= 0 && p.col < cols && p.row < rows; }
};

// World X/Z of a cell centre: whole numbers, the room centred near the origin. Row 0 is the far
// (top of the screen, +Z) edge.
float CellX(const StageDesc& s, int col);
float CellZ(const StageDesc& s, int row);
GridPos CellOf(const StageDesc& s, float x, float z);

struct ParseResult {
  std::optional<StageDesc> stage;
  std::string error;  // "<file>: line N: what was expected" when stage is empty
};

// Parses the text of a stage file. `source` names it in error messages.
ParseResult Parse(std::string_view text, std::string_view source);
// Reads a stage file's text (refusing one past kMaxFileBytes); nothing, and `error` set, when
// it cannot.
std::optional<std::string> ReadFile(const std::string& path, std::string& error);
// Reads and parses a file on disk.
ParseResult ParseFile(const std::string& path);

char CellChar(Cell c);

}  // namespace stagefile
