// Input files (stage files, scripts, the text table) are read only when they are regular files:
// a FIFO or a device would block the open or never end, so it is refused at once. And a stop
// signal ends a wait the process is blocked in, not only the frame loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/printable.h"
#include "engine/core/stop_request.h"
#include "engine/core/text_file.h"

namespace {

namespace fs = std::filesystem;

fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("sg_input_" + std::to_string(getpid()) + "_" + name);
}

// Runs `body` in a child with a deadline; its exit code, or 128 + the signal that ended it.
int InChild(int (*body)(const fs::path&), const fs::path& arg) {
  pid_t child = fork();
  if (child == 0) {
    alarm(10);
    _exit(body(arg));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(InputFile, AnythingButARegularFileIsRefusedWithoutBlocking) {
  const fs::path fifo = TempPath("fifo");
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  for (const fs::path& p : {fifo, fs::path("/dev/zero"), fs::temp_directory_path()}) {
    const int code = InChild(
        [](const fs::path& path) {
          engine::TextFileRead r = engine::ReadTextFile(path, 1024);
          return r.text ? 1 : r.notRegular ? 0 : 2;
        },
        p);
    EXPECT_EQ(code, 0) << p << ": 1 read it, 2 refused it as something else, 142 blocked";
  }
  fs::remove(fifo);
  const fs::path plain = TempPath("plain.txt");
  std::ofstream(plain) << "text";
  EXPECT_EQ(engine::ReadTextFile(plain, 1024).text.value_or(""), "text");
  fs::remove(plain);
}

// A SIGTERM while the process waits in a blocking call (an open of a FIFO nobody writes) ends
// the wait, so the run can end; before, the handler restarted the call and the wait went on.
TEST(InputFile, OneStopSignalEndsABlockingWait) {
  const fs::path fifo = TempPath("wait");
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  pid_t child = fork();
  if (child == 0) {
    alarm(10);
    engine::StopSignals signals;
    const int fd = open(fifo.c_str(), O_RDONLY);  // blocks: nobody opens the other end
    _exit(fd < 0 && errno == EINTR && engine::StopRequested() ? 0 : 1);
  }
  usleep(200 * 1000);  // let it reach the open; an early signal fails the test, never hides it
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  fs::remove(fifo);
  ASSERT_TRUE(WIFEXITED(status)) << "still blocked until the alarm";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Printable, ControlBytesAreEscapedAndUtf8Kept) {
  EXPECT_EQ(engine::Printable("a\nb\x1b[31m"), "a\\x0ab\\x1b[31m");
  EXPECT_EQ(engine::Printable("お掃除"), "お掃除");
  EXPECT_EQ(engine::Printable("\xff"), "\\xff");
}

}  // namespace
