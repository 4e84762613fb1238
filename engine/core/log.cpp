/*
 * Hands each line to an optional sink and then, if the level and the quiet flag allow, to stderr,
 * with one mutex guarding both the settings and the output.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
std::mutex g_mutex;  // one line at a time, from whichever thread
LogLevel g_min = LogLevel::Info;
Sink g_sink;
bool g_quiet = false;
const char* Name(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Write(LogLevel level, const std::string& line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The sink comes before the filter, so it also sees lines that stderr drops. It runs with
  // g_mutex held, so it must not log or change these settings itself.
  if (g_sink) g_sink(level, line);
  if (level < g_min || g_quiet) return;
  std::fprintf(stderr, "[%s] %s\n", Name(level), line.c_str());
}
void SetMinLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_min = level;
}
void SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sink = std::move(sink);
}
void SetQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_quiet = quiet;
}

}  // namespace engine::log
