/*
 * Supplies what the framework's host needs to run this game: its identity, screen settings, art
 * and scenes. SetUpScenes also registers the "play" dump section, which reads the live GemDrop
 * component and forecasts where a gem would land.
 */
#include "gem_drop_app.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/art/framework_art.h"
#include "framework/automation/dump.h"
#include "framework/data/language_script.h"
#include "framework/scenes/screens.h"
#include "gem_drop.h"

namespace gemdrop {

Brimvale::GameIdentity GemDropIdentity() {
  Brimvale::GameIdentity id;
  id.name = "gemdrop";
  id.applicationId = "com.brimvale.gemdrop";
  id.version = GEMDROP_VERSION;
  id.firstScene = kMainScene;
  id.assetsVariable = "GEMDROP_ASSETS";
  id.installedAssets = GEMDROP_INSTALLED_ASSETS;
  return id;
}

const Brimvale::ScreensConfig& GemDropScreens() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid for the scenes that use it.
  static const Brimvale::ScreensConfig c = [] {
    Brimvale::ScreensConfig s;
    s.itemsTitle = {"ジェム", "GEMS"};
    s.failedLine = {"ジェムが3つ落ちてしまった！", "Three gems fell past the basket."};
    s.firstItemIcon = "Icon/Gem_1";
    s.mainTune = "Sound/RewardTune";
    s.rewardTune = "Sound/MainTune";
    s.rouletteSky = {0.98f, 0.86f, 0.95f, 1.0f};
    s.progressSky = {0.85f, 0.93f, 1.0f, 1.0f};
    s.collectionSky = {0.95f, 0.92f, 0.75f, 1.0f};
    return s;
  }();
  return c;
}

void GemDropApp::RegisterArt() {
  art::RegisterFrameworkArt();
  RegisterGemArt();
}

void GemDropApp::SetUpScenes(engine::Engine& engine) {
  Brimvale::LanguageScript::SetCsvPath(kTextTable);
  engine.RegisterScene(kMainScene, BuildDropMain);
  Brimvale::RegisterRewardScenes(engine, GemDropScreens());
  // The scene and component are looked up on every dump rather than captured, because the current
  // scene can change. Scenes without a GemDrop report only that it is not present.
  automation::RegisterDumpSection("play", [] {
    const engine::Scene* s = engine::Engine::Get().scene();
    const GemDrop* g = nullptr;
    if (s) s->ForEachObject([&](engine::SceneObject& o) { if (!g) g = o.Find<GemDrop>(); });
    if (!g) return nlohmann::json{{"present", false}};
    // Judged by the same limits as Land: an offset of -60 gives landsIn true and landsPerfect
    // false.
    const float off = g->LandingOffset();
    return nlohmann::json{{"present", true},
                          {"catches", g->catches()},
                          {"needed", g->needed()},
                          {"misses", g->misses()},
                          {"basketX", automation::DumpNumber(g->basketX())},
                          {"gem", g->falling() ? "falling" : "hanging"},
                          {"landsIn", std::abs(off) <= GemDrop::kCatchReach},
                          {"landsPerfect", std::abs(off) <= GemDrop::kPerfectReach}};
  });
}

}  // namespace gemdrop
