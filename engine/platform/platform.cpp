#include "engine/platform/platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"

namespace engine {
namespace {

struct PlatformState {
  std::optional<int64_t> clockOverride;
  std::optional<SystemLanguage> languageOverride;
  std::string applicationId;
  std::string applicationName;
  std::string lastOpenedUrl;
  bool headless = false;
};

PlatformState& P() {
  static PlatformState s;
  return s;
}

// The first non-empty of the variables that choose the message language, in the order the C
// library honours them.
std::string_view LocaleName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return {};
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

int64_t Platform::LocalNowSeconds() {
  if (P().clockOverride) return *P().clockOverride;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Reading the local broken-down time back as if it were UTC drops the zone: the count is
  // what a clock on the wall shows, measured from a 1970 epoch that has no zone either.
  return static_cast<int64_t>(timegm(&local));
}

void Platform::SetClockOverride(std::optional<int64_t> seconds) {
  P().clockOverride = seconds;
}

SystemLanguage Platform::Language() {
  if (P().languageOverride) return *P().languageOverride;
  return LanguageFromLocale(LocaleName());
}

SystemLanguage Platform::LanguageFromLocale(std::string_view locale) {
  if (StartsWith(locale, "ja")) return SystemLanguage::Japanese;
  if (StartsWith(locale, "en")) return SystemLanguage::English;
  return SystemLanguage::Other;
}

void Platform::SetLanguageOverride(std::optional<SystemLanguage> lang) {
  P().languageOverride = lang;
}

const std::string& Platform::ApplicationId() {
  return P().applicationId;
}
void Platform::SetApplicationId(std::string id) {
  P().applicationId = std::move(id);
}
const std::string& Platform::ApplicationName() {
  return P().applicationName;
}
void Platform::SetApplicationName(std::string name) {
  P().applicationName = std::move(name);
}

void Platform::OpenUrl(std::string_view url) {
  P().lastOpenedUrl = std::string(url);
  if (url.empty()) {
    log::Error("OpenUrl: an empty link was asked for; nothing is opened");
    return;
  }
  if (P().headless) {
    log::Info("OpenUrl (headless, not opened): ", url);
    return;
  }
  const std::string link(url);
  // Two forks: the middle child exits as soon as the opener has started and is reaped here,
  // so the opener that outlives it is adopted by init and never lingers as a zombie of the
  // game. A close-on-exec pipe tells the middle child whether execvp succeeded: a successful
  // exec closes it unseen, a failed one writes errno into it.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    log::Error("OpenUrl: cannot start xdg-open for ", link, " (", std::strerror(errno), ")");
    return;
  }
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    log::Error("OpenUrl: cannot start xdg-open for ", link, " (fork failed)");
    return;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      close(fds[0]);
      // The link is one argument of its own: no shell ever sees it.
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(link.c_str()), nullptr};
      execvp("xdg-open", argv);
      int err = errno;
      (void)!write(fds[1], &err, sizeof err);
      _exit(127);
    }
    close(fds[1]);
    int err = 0;
    ssize_t n;
    while ((n = read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    _exit(grandchild < 0 ? 1 : n == static_cast<ssize_t>(sizeof err) ? 2 : 0);
  }
  close(fds[0]);
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  if (code == 2)
    log::Error("OpenUrl: xdg-open is not installed or cannot run; the link ", link,
               " was not opened");
  else if (code != 0)
    log::Error("OpenUrl: cannot start xdg-open for ", link);
  else
    log::Info("OpenUrl: ", link);
}

void Platform::SetHeadless(bool headless) {
  P().headless = headless;
}
bool Platform::Headless() {
  return P().headless;
}
const std::string& Platform::LastOpenedUrl() {
  return P().lastOpenedUrl;
}

std::filesystem::path Platform::DefaultDataDir() {
  std::string name = ApplicationName();
  if (name.empty()) {
    log::Error("the program has not named itself (Platform::SetApplicationName); its data goes "
               "under the name \"unnamed\"");
    name = "unnamed";
  }
  return DataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), name);
}

std::filesystem::path Platform::DataDirFrom(const char* xdgDataHome, const char* home,
                                            const std::string& name) {
  // A relative XDG_DATA_HOME is invalid and must be ignored; it would follow the working
  // directory around.
  if (xdgDataHome && *xdgDataHome == '/') return std::filesystem::path(xdgDataHome) / name;
  std::string base = home && *home ? home : "";
  if (base.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = pw->pw_dir;
  }
  if (base.empty()) {
    log::Warn("neither XDG_DATA_HOME nor HOME is set; progress is kept in ./", name, "-data");
    return std::filesystem::path(name + "-data");
  }
  return std::filesystem::path(base) / ".local" / "share" / name;
}

}  // namespace engine
