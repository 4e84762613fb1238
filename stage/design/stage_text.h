#pragma once
// A stage written out as a file in the shipped stages' style (docs/stages.md): the title, the
// sky, floor and wall, the tuned values on one line, then one grid row a line.
#include <map>
#include <string>
#include <vector>

namespace stagefile {

struct StageDraft {
  std::string title, sky, floor, wall;
  // Tuned values by object name, then field; written in the map's order.
  std::map<std::string, std::map<std::string, double>> tune;
  std::vector<std::string> grid;  // one string a row, the legend of docs/stages.md
};

// The file's text; Parse (stage_file.h) reads it back.
std::string StageText(const StageDraft& d);

}  // namespace stagefile
