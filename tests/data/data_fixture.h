#pragma once
// The game's static stores on a real preference file in a fresh folder. Restart() is what a
// new process sees: the file reopened and the static state dropped.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/platform/preferences.h"
#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"
#include "platform/temp_dir.h"

class DataTest : public ::testing::Test {
 protected:
  using G = Brimvale::GlobalDataScript;

  void SetUp() override {
    dir = testutil::MakeTempDir("data");
    file = dir / "prefs.sqlite3";
    engine::Preferences::Open(file);
    G::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
  }
  void TearDown() override {
    engine::Preferences::Close();
    G::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void Restart() {
    engine::Preferences::Open(file);
    G::TestOnlyResetStaticState();
  }

  static std::set<std::string> StoredKeys() {
    auto keys = engine::Preferences::Store().Keys();
    return {keys.begin(), keys.end()};
  }
  // Every stored integer and string, to show that something wrote nothing.
  static std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> out;
    for (const auto& k : engine::Preferences::Store().Keys())
      out[k] = k == "SelectObj" ? engine::Preferences::GetString(k)
                                : std::to_string(engine::Preferences::GetInt(k));
    return out;
  }

  static void BuildCatalogue(int count = 5) {
    std::vector<std::string> icons, prefabs;
    for (int i = 1; i <= count; ++i) {
      icons.push_back("Icon/Player_" + std::to_string(i));
      prefabs.push_back("Player/Player" + std::to_string(i));
    }
    G::InitItems(icons, prefabs);
  }

  std::filesystem::path dir, file;
};
