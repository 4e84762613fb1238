#include "app/scenes/scenes.h"

#include "stage/analytics/firebase_analytics_script.h"
#include "stage/build/stage_builder.h"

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
