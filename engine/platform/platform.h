#pragma once
// The small platform services: local wall clock, system language, application identifier,
// opening a link, the line separator and the user's data directory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { Japanese, English, Other };

class Platform {
 public:
  // Seconds since 1970-01-01 00:00:00 of the local wall clock (local date-time read without a
  // time zone, as a phone's local clock is). Tests may pin it.
  static int64_t LocalNowSeconds();
  static void SetClockOverride(std::optional<int64_t> seconds);

  // From --lang, else LC_ALL, LC_MESSAGES, LANG ("ja..." is Japanese).
  static SystemLanguage Language();
  // The language a locale name stands for ("ja_JP.UTF-8" is Japanese, "en_US" English).
  static SystemLanguage LanguageFromLocale(std::string_view locale);
  static void SetLanguageOverride(std::optional<SystemLanguage> lang);

  // Who the running program is: its identifier in the application stores (the review link)
  // and its name, which is also the folder of its data. The engine knows no program's name:
  // each program sets both before anything asks (empty until then).
  static const std::string& ApplicationId();
  static void SetApplicationId(std::string id);
  static const std::string& ApplicationName();
  static void SetApplicationName(std::string name);

  // Opens a link with xdg-open through an argument vector (no shell). Headless: only logged.
  static void OpenUrl(std::string_view url);
  static void SetHeadless(bool headless);
  static bool Headless();
  // The last link asked for (tests, dump).
  static const std::string& LastOpenedUrl();

  static const char* LineSeparator() { return "\n"; }

  // $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, NAME being ApplicationName().
  static std::filesystem::path DefaultDataDir();
  // The same rule on given values (either may be null): an absolute XDG_DATA_HOME wins, a
  // relative one is ignored, then HOME, then the account's home directory.
  static std::filesystem::path DataDirFrom(const char* xdgDataHome, const char* home,
                                           const std::string& name);
};

}  // namespace engine
