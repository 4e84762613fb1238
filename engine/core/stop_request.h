#pragma once
// Ending a run on SIGINT or SIGTERM wherever it is. While a StopSignals lives, the first signal
// raises a flag that the frame loop and every long loop (loading, a stage search, a demo, a
// monkey or soak run) look at, so the run ends within moments and closes its store; a second
// signal ends the process at once, whatever it is doing.
namespace engine {

class StopSignals {
 public:
  // Installs the handlers and lowers the flag; the destructor puts the old handlers back.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
};

// Whether a stop was asked for (by a signal, or by RequestStop).
bool StopRequested();
// What the first signal does; tools and tests call it directly.
void RequestStop();
void ClearStopRequest();

// The exit code after a second signal: 128 plus its number, as a shell reports a signal.
constexpr int ExitCodeAfterSignal(int signal) { return 128 + signal; }

}  // namespace engine
