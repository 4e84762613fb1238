/*
 * Connects the game to the framework's screens: one shared configuration feeds the HUD and the
 * reward scene builders, and registration makes them available to the engine by name. The
 * analytics component reaches framework screens through a callback in that configuration, while
 * the main scene's builder adds it directly.
 */
#include "app/scenes/scenes.h"

#include "framework/scenes/screens.h"
#include "stage/analytics/firebase_analytics_script.h"
#include "stage/builder/stage_builder.h"

namespace scenes {

void AddAnalytics(engine::SceneObject& host) { host.Attach<FirebaseAnalyticsScript>(); }

const Brimvale::ScreensConfig& SweepGuardScreens() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid.
  static const Brimvale::ScreensConfig c = [] {
    Brimvale::ScreensConfig s;
    s.itemsTitle = {"スキン", "SKINS"};
    s.failedLine = {"ライオンにつかまった！", "The lion got the cleaner."};
    s.firstItemIcon = "Icon/Player_1";
    s.mainTune = "Sound/MainTune";
    s.rewardTune = "Sound/RewardTune";
    s.onScreenBuilt = AddAnalytics;
    return s;
  }();
  return c;
}

void BuildGameMainUI(engine::Scene& scene, engine::SceneObject& canvas) {
  Brimvale::BuildGameMainUI(scene, canvas, SweepGuardScreens());
}
void BuildStarRoulette(engine::Scene& scene) {
  Brimvale::BuildStarRoulette(scene, SweepGuardScreens());
}
void BuildProgressResult(engine::Scene& scene) {
  Brimvale::BuildProgressResult(scene, SweepGuardScreens());
}
void BuildItemCollection(engine::Scene& scene) {
  Brimvale::BuildItemCollection(scene, SweepGuardScreens());
}

void RegisterScenes(engine::Engine& engine) {
  stagefile::RegisterStageLoader();
  // This name must equal firstScene in SweepGuardIdentity.
  engine.RegisterScene("GameMain", BuildGameMain);
  Brimvale::RegisterRewardScenes(engine, SweepGuardScreens());
}

}  // namespace scenes
