// SIGINT and SIGTERM: the first raises the stop flag and the run goes on to end itself; the
// second ends the process at once. Each case runs in a child process, whose signals are its own.
#include "engine/core/stop_request.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

// Runs `body` in a child and returns its wait status.
template <class F>
int InChild(F body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(StopSignals, TheFirstSignalRaisesTheFlagAndTheSecondExitsAtOnce) {
  for (int sig : {SIGINT, SIGTERM}) {
    const int status = InChild([sig] {
      engine::StopSignals signals;
      if (engine::StopRequested()) _exit(3);
      raise(sig);
      if (!engine::StopRequested()) _exit(4);  // the first one only asks
      raise(sig);
      _exit(5);  // not reached: the second one ends the process
    });
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), engine::ExitCodeAfterSignal(sig)) << sig;
  }
}

TEST(StopSignals, TheOldHandlersComeBackAndTheFlagIsLoweredForTheNextRun) {
  const int status = InChild([] {
    { engine::StopSignals signals; engine::RequestStop(); }
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    if (now.sa_handler != SIG_DFL) _exit(3);
    engine::StopSignals again;
    if (engine::StopRequested()) _exit(4);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
