#pragma once
// Runs the game executable built next to the test binary as a child process and collects what
// it printed, for tests of what a player's shell sees: exit codes, error lines, the save lock.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

// The executable next to this test binary (both are built into the build directory).
inline std::optional<std::filesystem::path> GameExecutable(const std::string& name = "sweepguard") {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  std::filesystem::path exe = self.parent_path() / name;
  if (!std::filesystem::exists(exe)) return std::nullopt;
  return exe;
}

struct GameRun {
  int code = -1;       // the exit code, or -1 when it did not exit normally (or did not start)
  std::string output;  // stdout and stderr
};

// `env` is put before the command (for instance "env -u DISPLAY"); `program` names another game
// built beside it.
inline GameRun RunGame(const std::string& args, const std::string& env = "",
                       const std::string& program = "sweepguard") {
  GameRun r;
  const auto exe = GameExecutable(program);
  if (!exe) return r;
  const std::string cmd = env + " '" + exe->string() + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testing_support
