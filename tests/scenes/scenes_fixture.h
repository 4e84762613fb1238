#pragma once
// The real game in this process, headless and without drawing: a fresh data directory (with
// preferences preset before the start when a test asks), the static stores started afresh,
// and every warning or error line collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_query.h"
#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"

namespace scenes_test {

using Brimvale::GlobalDataScript;
using Mode = Brimvale::GlobalDataScript::E_GAME_MODE;

struct SceneTest : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<GameApp> app;
  std::vector<std::string> problems;  // warning and error lines
  std::optional<engine::SystemLanguage> language;  // as --lang; none: the system's
  bool draw = false;  // draw every frame (on the offscreen driver), as for screenshots

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = std::filesystem::temp_directory_path() /
          ("sg_scenes_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    engine::log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Warning) problems.push_back(line);
    });
  }

  void TearDown() override {
    app.reset();
    engine::log::SetSink(nullptr);
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Writes preferences as a previous run would have left them.
  void Preset(const std::map<std::string, int>& values) {
    engine::Preferences::Open(dir / "data" / "prefs.sqlite3");
    for (const auto& [k, v] : values) engine::Preferences::SetInt(k, v);
    engine::Preferences::Close();
  }

  // Starts the game (the main scene loads) and runs its first frame, so the start-up values
  // and the skin catalogue exist.
  void Start() {
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    GameOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.seed = 11;
    o.lang = language;
    if (draw) o.screenshot = dir / "last.png";
    app = std::make_unique<GameApp>(o);
    ASSERT_TRUE(app->Start());
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Frame().has_value());
  }
  engine::Scene& scene() { return *app->engine().scene(); }
  engine::SceneObject* Find(const std::string& name) {
    engine::SceneObject* found = nullptr;
    scene().ForEachObject([&](engine::SceneObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    return found;
  }
  bool Shown(const std::string& name) {
    engine::SceneObject* o = Find(name);
    return o && o->liveInTree();
  }
  // A press and a release on the centre of the named element, through the pointer, as a
  // player's tap.
  void Tap(const std::string& name) {
    auto at = engine::UIElementCenter(scene(), name);
    ASSERT_TRUE(at.has_value()) << "no active UI element " << name;
    engine::Pointer::QueueDown(*at);
    Frames(1);
    engine::Pointer::QueueUp(*at);
    Frames(1);
  }
};

}  // namespace scenes_test
