// End-to-end runs: each script beside this file drives the whole game headless from a fresh
// data directory, as a player would, through docs/scripting.md's language. A script may start
// with directives in comments:
//
//   #! prefs Key=Value ...     integers written to the preference store before the start
//   #! stored Key=Value ...    integers the preference store must hold when the script ends
//   #! wears-new-skin          the cleaner wears the selected skin, and it is not the first
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "engine/render/mesh_drawer.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/data/language_script.h"

namespace fs = std::filesystem;
using Brimvale::GlobalDataScript;

namespace {

// Runs every .txt script beside the source as its own headless game and checks what it leaves
// behind. Directives read from the script travel in this struct: prefs are written before the game
// is built, stored and wearsNewSkin are checked after Run returns 0. With all three at their
// defaults, a script passes on its exit code alone. The fixture gives each run an empty data
// directory and resets the static game state on both sides of it.
struct Directives {
  std::map<std::string, int> prefs;
  std::map<std::string, int> stored;
  bool wearsNewSkin = false;
};

// Consumes the rest of the directive's line. A word without '=' is reported and skipped, so the
// remaining pairs are still read; a repeated key keeps its last value, and a value that does not
// begin with a number makes std::stoi throw.
std::map<std::string, int> Pairs(std::istringstream& words, const std::string& where) {
  std::map<std::string, int> out;
  std::string kv;
  while (words >> kv) {
    const auto eq = kv.find('=');
    if (eq == std::string::npos) {
      ADD_FAILURE() << where << ": expected Key=Value, not '" << kv << "'";
      continue;
    }
    out[kv.substr(0, eq)] = std::stoi(kv.substr(eq + 1));
  }
  return out;
}

Directives ReadDirectives(const fs::path& script) {
  Directives d;
  std::ifstream in(script);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // Matches only at column zero, but on any line of the script, not just its head.
    if (line.rfind("#!", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string kind;
    words >> kind;
    const std::string where = script.filename().string() + ":" + std::to_string(n);
    if (kind == "prefs") {
      // Assigns rather than merges, so a second prefs line replaces the first; stored behaves the
      // same.
      d.prefs = Pairs(words, where);
    } else if (kind == "stored") {
      d.stored = Pairs(words, where);
    } else if (kind == "wears-new-skin") {
      d.wearsNewSkin = true;
    } else {
      ADD_FAILURE() << where << ": unknown directive '" << kind << "'";
    }
  }
  return d;
}

std::vector<fs::path> Scripts() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(fs::path(SG_SOURCE_DIR) / "tests" / "e2e"))
    if (e.path().extension() == ".txt") out.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the test order stable.
  std::sort(out.begin(), out.end());
  return out;
}

class EndToEnd : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override {
    // The process id and script name keep test processes running side by side out of each other's
    // data.
    dir = fs::temp_directory_path() /
          ("sg_e2e_" + std::to_string(::getpid()) + "_" + GetParam().stem().string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
  }
  void TearDown() override {
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_P(EndToEnd, ScriptPassesFromAFreshInstall) {
  const Directives d = ReadDirectives(GetParam());
  if (!d.prefs.empty()) {
    // Written to the directory the game receives as dataDir, and closed before the game is
    // constructed.
    engine::Preferences::Open(dir / "prefs.sqlite3");
    for (const auto& [k, v] : d.prefs) engine::Preferences::SetInt(k, v);
    engine::Preferences::Close();
  }
  GameOptions o;
  o.headless = true;
  o.dataDir = dir;
  o.seed = 2024;
  o.script = GetParam();
  GameApp app(o);
  // A failed run ends the test here, so the checks below only judge a completed script.
  ASSERT_EQ(app.Run(), 0) << GetParam().filename() << " failed (its line is in the log above)";

  for (const auto& [k, v] : d.stored)
    EXPECT_EQ(engine::Preferences::GetInt(k, -1), v) << "stored " << k;
  if (d.wearsNewSkin) {
    auto item = GlobalDataScript::GetSelectItemObj();
    ASSERT_NE(item, nullptr);
    // Without this check the material comparison below could pass on the first skin, with nothing
    // changed.
    EXPECT_NE(item->KeyName(), "ItemObj1");
    engine::Scene* scene = app.engine().scene();
    ASSERT_NE(scene, nullptr);
    auto players = scene->FindAllWithTag("Player");
    ASSERT_FALSE(players.empty()) << "no cleaner in the stage";
    auto* renderer = players.front()->FindInSubtree<engine::MeshDrawer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material(), engine::AssetStore::Get<engine::Material>(item->ObjPrefab()))
        << "the cleaner does not wear " << item->ObjPrefab();
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, EndToEnd, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           // The names must be unique and GoogleTest accepts only letters, digits
                           // and underscores in them, which limits how script files may be named.
                           return info.param.stem().string();
                         });

}  // namespace
