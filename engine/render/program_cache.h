#pragma once
// Linked shader programs kept from one run to the next, as a game keeps its pipeline cache: the
// first program a process compiles pays for the driver's compiler to start up (about 4 ms on
// Mesa, of a 60 ms start), while a program loaded as the driver's own binary takes a fraction
// of a millisecond.
//
// The file holds, for one driver (its renderer and version strings), each program's binary under
// a hash of its two sources. A missing, foreign, truncated or damaged file, or a binary the
// driver refuses, only means the programs are compiled again; the file is then rewritten (to a
// temporary file renamed over it) with the programs this run used. An empty path keeps nothing.
#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ProgramCache {
 public:
  // Reads the file; needs the GL context current.
  explicit ProgramCache(std::filesystem::path file);

  // A linked program built from these sources: the kept binary when there is a good one, else
  // compiled (and kept); 0 (logged) when the sources do not compile.
  GLuint Make(const char* name, const std::string& vertexSource, const std::string& fragmentSource);
  // Writes the file when this run compiled anything; false (logged) when it cannot.
  bool Save();

  int loaded() const { return loaded_; }
  int compiled() const { return compiled_; }

 private:
  struct Binary {
    GLenum format = 0;
    std::vector<char> bytes;
  };
  void Read();

  std::filesystem::path file_;
  std::string driver_;
  std::unordered_map<uint64_t, Binary> kept_;  // read from the file
  std::unordered_map<uint64_t, Binary> used_;  // this run's programs, written by Save
  int loaded_ = 0, compiled_ = 0;
};

}  // namespace engine
