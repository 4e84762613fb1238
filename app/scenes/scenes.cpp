#include "app/scenes/scenes.h"

#include "app/scenes/opening_set_piece.h"
#include "app/scenes/stage_builder.h"
#include "stage/analytics/firebase_analytics_script.h"

namespace scenes {

void AddAnalytics(engine::SceneObject& host) { host.Attach<FirebaseAnalyticsScript>(); }

void RegisterScenes(engine::Engine& engine) {
  stagefile::RegisterStageLoader();
  engine.RegisterScene("GameMain", BuildGameMain);
  engine.RegisterScene("StarRoulette", BuildStarRoulette);
  engine.RegisterScene("ProgressResult", BuildProgressResult);
  engine.RegisterScene("ItemCollection", BuildItemCollection);
}

}  // namespace scenes
