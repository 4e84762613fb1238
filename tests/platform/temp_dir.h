#pragma once
// A fresh directory per test under the system's temporary directory, removed afterwards, and a
// log recorder: the tests of the stores work on real files and read the lines they log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testutil {

inline std::filesystem::path MakeTempDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "sg_" + tag + "_" + std::to_string(::getpid()) + "_" +
                     info->test_suite_name() + "_" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Collects every log line while alive, and keeps them off stderr.
class LogRecorder {
 public:
  LogRecorder() {
    engine::log::SetQuiet(true);
    engine::log::SetSink([this](engine::LogLevel level, const std::string& line) {
      lines.push_back(line);
      levels.push_back(level);
    });
  }
  ~LogRecorder() {
    engine::log::SetSink(nullptr);
    engine::log::SetQuiet(false);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  bool Has(const std::string& exact) const {
    return std::find(lines.begin(), lines.end(), exact) != lines.end();
  }
  int CountContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  std::vector<std::string> lines;
  std::vector<engine::LogLevel> levels;
};

}  // namespace testutil
