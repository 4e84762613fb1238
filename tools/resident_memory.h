#pragma once
// Resident memory of this process from /proc/self/status, in mebibytes (0 where unknown).
#include <fstream>
#include <string>

namespace tools {

// "VmHWM" (the peak so far) or "VmRSS" (now).
inline double ResidentMiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == std::string(field) + ":") {
      double kib = 0;
      in >> kib;
      return kib / 1024.0;
    }
    std::getline(in, key);
  }
  return 0.0;
}

}  // namespace tools
