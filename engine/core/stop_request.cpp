#include "engine/core/stop_request.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace engine {
namespace {

std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

struct sigaction g_oldInt, g_oldTerm;

extern "C" void OnStopSignal(int signal) {
  // Sets and tests in one step; a flag already raised by RequestStop makes even the first signal
  // exit.
  if (!g_stop.exchange(true)) return;
  // The second signal: the run did not end in time, so end it now. Only async-signal-safe
  // calls here.
  static const char kLine[] = "sweepguard: second signal, exiting at once\n";
  ssize_t ignored = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  (void)ignored;
  _exit(ExitCodeAfterSignal(signal));
}

}  // namespace

StopSignals::StopSignals() {
  g_stop = false;
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a call the signal interrupts (an open or read that waits) returns, so one
  // signal ends every wait, not only the frame loop.
  sa.sa_flags = 0;
  sigaction(SIGINT, &sa, &g_oldInt);
  sigaction(SIGTERM, &sa, &g_oldTerm);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &g_oldInt, nullptr);
  sigaction(SIGTERM, &g_oldTerm, nullptr);
}

bool StopRequested() { return g_stop.load(std::memory_order_relaxed); }
void RequestStop() { g_stop = true; }
void ClearStopRequest() { g_stop = false; }

}  // namespace engine
