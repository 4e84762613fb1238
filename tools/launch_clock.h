#pragma once
// How long ago this process was launched, for the cold-start probes. When the caller exports
// SG_LAUNCH_NS (its CLOCK_REALTIME in nanoseconds just before it starts the process:
// `SG_LAUNCH_NS=$(date +%s%N) perf_probe cold-start`), the figure is exact to a millisecond
// and the same for every probe; without it the kernel's start time of the process is read from
// /proc, which counts in clock ticks (10 ms).
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace tools {

inline double MsSinceLaunch() {
  if (const char* launch = std::getenv("SG_LAUNCH_NS"); launch && *launch) {
    char* end = nullptr;
    const long long ns = std::strtoll(launch, &end, 10);
    if (*end == '\0' && ns > 0) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
      return static_cast<double>(nowNs - ns) / 1e6;
    }
  }
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // Field 22 (starttime) counts from the ')' closing the command name.
  const size_t at = text.rfind(')');
  if (at == std::string::npos) return 0;
  std::istringstream rest(text.substr(at + 2));
  std::string field;
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  rest >> startTicks;
  std::ifstream up("/proc/uptime");
  double uptime = 0;
  up >> uptime;
  return (uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK))) *
         1000.0;
}

}  // namespace tools
