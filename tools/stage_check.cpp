// Checks stage files and searches their stone moves for a solution.
//   stage_check [--script-dir DIR] FILE...
// For each file: the format, then the shortest move list that walls the lion off and leaves
// every dirt spot in the cleaner's reach ("unsolvable" with the best found otherwise). With
// --script-dir, writes the moves as a script DIR/<stage>.solution.txt. Exit code 1 when any file
// is malformed or unsolvable.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/scenes/stage_file.h"
#include "app/scenes/stage_solver.h"

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::string scriptDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--script-dir" && i + 1 < argc) {
      scriptDir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: stage_check [--script-dir DIR] FILE...\n";
      return 0;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    std::cerr << "stage_check: no stage files given (try --help)\n";
    return 2;
  }
  int failures = 0;
  for (const std::string& f : files) {
    auto parsed = stagefile::ParseFile(f);
    if (!parsed.stage) {
      std::cout << parsed.error << "\n";
      ++failures;
      continue;
    }
    const auto& s = *parsed.stage;
    auto r = stagefile::Solve(s);
    const std::string name = std::filesystem::path(f).stem().string();
    if (!r.solved) {
      std::cout << name << ": unsolvable; best found reaches " << r.reachableDirt << " of "
                << s.dirts.size() << " dirt spots with the lion "
                << (r.lionCutOff ? "cut off" : "still through") << " after " << r.moves.size()
                << " moves (" << r.statesVisited << " configurations)\n";
      ++failures;
      continue;
    }
    std::cout << name << ": solved in " << r.moves.size() << (r.safe ? " safe" : " unsafe") << " moves (" << r.statesVisited
              << " configurations):";
    for (auto& line : stagefile::MovesAsScript(r.moves)) std::cout << " [" << line << "]";
    std::cout << "\n";
    if (!scriptDir.empty()) {
      std::ofstream out(std::filesystem::path(scriptDir) / (name + ".solution.txt"));
      out << "# Shortest solution of " << name << " found by stage_check\n";
      for (auto& line : stagefile::MovesAsScript(r.moves)) out << line << "\nwait 1.2\n";
    }
  }
  return failures ? 1 : 0;
}
