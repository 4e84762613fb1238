#pragma once
// A leveled log on stderr. Tests and the monkey run can attach a sink to see every line. Any
// thread may write (the window and the audio device open on threads of their own): lines go out
// whole, one at a time, and the sink is called for one line at a time.
#include <functional>
#include <sstream>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace log {

using Sink = std::function<void(LogLevel, const std::string&)>;

void Write(LogLevel level, const std::string& line);
// Lines below this level are dropped (default Info; --verbose lowers it).
void SetMinLevel(LogLevel level);
// An extra observer of every line (nullptr removes it). Lines still go to stderr unless quiet.
void SetSink(Sink sink);
void SetQuiet(bool quiet);

template <class... A>
std::string Format(const A&... a) {
  std::ostringstream os;
  (os << ... << a);
  return os.str();
}
template <class... A> void Debug(const A&... a) { Write(LogLevel::Debug, Format(a...)); }
template <class... A> void Info(const A&... a) { Write(LogLevel::Info, Format(a...)); }
template <class... A> void Warn(const A&... a) { Write(LogLevel::Warning, Format(a...)); }
template <class... A> void Error(const A&... a) { Write(LogLevel::Error, Format(a...)); }

}  // namespace log
}  // namespace engine
