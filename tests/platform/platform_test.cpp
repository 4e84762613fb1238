// Platform services: language from the locale variables, the data folder, the local wall
// clock without a zone, and links handed to xdg-open as one argument, never through a shell.
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>

#include "platform/temp_dir.h"

namespace {

using engine::Platform;
using engine::SystemLanguage;
namespace fs = std::filesystem;

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
 public:
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    tzset();
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PlatformLanguage, LocaleNames) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", SystemLanguage::Japanese}, {"ja", SystemLanguage::Japanese},
      {"en_US.UTF-8", SystemLanguage::English},  {"en_GB", SystemLanguage::English},
      {"de_DE.UTF-8", SystemLanguage::Other},    {"C", SystemLanguage::Other},
      {"POSIX", SystemLanguage::Other},          {"", SystemLanguage::Other},
      {"jv_ID", SystemLanguage::Other},  // Javanese: starts with "j" but is not "ja"
  };
  for (const auto& c : cases)
    EXPECT_EQ(Platform::LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(PlatformLanguage, TheFirstSetVariableDecidesAndTheOverrideWins) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", SystemLanguage::Japanese},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", SystemLanguage::Japanese},  // empty counts as unset
      {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", SystemLanguage::English},
      {nullptr, nullptr, "ja_JP.UTF-8", SystemLanguage::Japanese},
      {nullptr, nullptr, nullptr, SystemLanguage::Other},
  };
  for (const auto& c : cases) {
    EnvGuard env;
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(Platform::Language(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
    Platform::SetLanguageOverride(SystemLanguage::English);
    EXPECT_EQ(Platform::Language(), SystemLanguage::English);
    Platform::SetLanguageOverride(std::nullopt);
  }
}

TEST(PlatformDataDir, XdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/sweepguard"},
      {"relative/xdg", "/home/ann", "/home/ann/.local/share/sweepguard"},  // must be ignored
      {"", "/home/ann", "/home/ann/.local/share/sweepguard"},
      {nullptr, "/home/ann", "/home/ann/.local/share/sweepguard"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Platform::DataDirFrom(c.xdg, c.home, "sweepguard"), fs::path(c.expected))
        << (c.xdg ? c.xdg : "-");
  // Without HOME the account's home directory stands in; the result is never relative to the
  // path of another variable.
  EXPECT_TRUE(Platform::DataDirFrom(nullptr, nullptr, "sweepguard").filename() == "sweepguard" ||
              Platform::DataDirFrom(nullptr, nullptr, "sweepguard") == "sweepguard-data");
}

// Each program keeps its data in a folder of its own name: two games never share a save.
TEST(PlatformDataDir, TheFolderIsTheProgramsName) {
  EnvGuard env;
  env.Set("XDG_DATA_HOME", "/data/xdg");
  Platform::SetApplicationName("gemdrop");
  EXPECT_EQ(Platform::DefaultDataDir(), fs::path("/data/xdg/gemdrop"));
  Platform::SetApplicationName("sweepguard");
  EXPECT_EQ(Platform::DefaultDataDir(), fs::path("/data/xdg/sweepguard"));
  Platform::SetApplicationName("");
}

TEST(PlatformClock, CountsTheLocalWallClockWithoutTheZone) {
  EnvGuard env;
  for (const char* tz : {"UTC0", "JST-9", "EST5"}) {
    env.Set("TZ", tz);
    tzset();
    std::time_t before = std::time(nullptr);
    int64_t local = Platform::LocalNowSeconds();
    std::time_t after = std::time(nullptr);
    std::tm tm{};
    localtime_r(&before, &tm);
    const int64_t offset = tm.tm_gmtoff;  // +9 h in Tokyo, -5 h in New York
    EXPECT_GE(local, before + offset) << tz;
    EXPECT_LE(local, after + offset) << tz;
  }
}

TEST(PlatformClock, AnOverrideIsReturnedAsItIs) {
  Platform::SetClockOverride(86399);
  EXPECT_EQ(Platform::LocalNowSeconds(), 86399);
  Platform::SetClockOverride(std::nullopt);
  EXPECT_GT(Platform::LocalNowSeconds(), 1600000000);
}

TEST(PlatformIdentity, ApplicationIdAndLineSeparator) {
  EXPECT_EQ(Platform::ApplicationId(), "") << "the engine names no program";
  Platform::SetApplicationId("com.example.other");
  EXPECT_EQ(Platform::ApplicationId(), "com.example.other");
  Platform::SetApplicationId("");
  EXPECT_STREQ(Platform::LineSeparator(), "\n");
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testutil::MakeTempDir("openurl");
    // A stand-in xdg-open first on PATH records the arguments it was started with.
    const fs::path script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << (dir / "args.tmp").string() << "\"\nmv \""
                          << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string()
                          << "\"\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    env.Set("PATH", (dir.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str());
  }
  void TearDown() override {
    Platform::SetHeadless(false);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The opener runs detached; wait (boundedly) for the file it leaves behind.
  std::optional<std::string> WaitForArgs() {
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(dir / "args")) {
        std::ifstream in(dir / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }
  EnvGuard env;
  fs::path dir;
};

TEST_F(OpenUrlTest, TheLinkIsOneArgumentAndNoShellSeesIt) {
  Platform::SetHeadless(false);
  const fs::path marker = dir / "pwned";
  const std::string url = "https://example.com/?a=1;touch " + marker.string() + " $(touch " +
                          marker.string() + ") `touch " + marker.string() + "`";
  testutil::LogRecorder log;
  Platform::OpenUrl(url);
  EXPECT_EQ(Platform::LastOpenedUrl(), url);
  auto args = WaitForArgs();
  ASSERT_TRUE(args) << "xdg-open was not started";
  EXPECT_EQ(*args, url + "\n");
  EXPECT_TRUE(log.Has("OpenUrl: " + url));
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OpenUrlTest, HeadlessOnlyLogs) {
  // With no opener on the PATH, any attempt to start one would say so before OpenUrl returns
  // (it waits until the opener has started or failed), so silence proves none was tried.
  Platform::SetHeadless(true);
  env.Set("PATH", dir.string().c_str());
  fs::remove(dir / "xdg-open");
  testutil::LogRecorder log;
  Platform::OpenUrl("market://details?id=com.brimvale.sweepguard");
  EXPECT_EQ(Platform::LastOpenedUrl(), "market://details?id=com.brimvale.sweepguard");
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "OpenUrl (headless, not opened): "
                           "market://details?id=com.brimvale.sweepguard"});
}

TEST_F(OpenUrlTest, AMissingOpenerIsLoggedAndTheGameGoesOn) {
  Platform::SetHeadless(false);
  env.Set("PATH", dir.string().c_str());
  fs::remove(dir / "xdg-open");
  testutil::LogRecorder log;
  Platform::OpenUrl("https://example.com/");
  EXPECT_EQ(Platform::LastOpenedUrl(), "https://example.com/");
  EXPECT_TRUE(
      log.Has("OpenUrl: xdg-open is not installed or cannot run; the link "
              "https://example.com/ was not opened"));
}

}  // namespace
