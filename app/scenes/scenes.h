#pragma once
// Every scene of the game, registered by name with the engine, and the stage loader.
#include "engine/core/engine.h"
#include "framework/ui/layout_text.h"

namespace scenes {

using kit::Line;
using kit::Say;

void RegisterScenes(engine::Engine& engine);

// Builders, also used by tests that want one scene without the rest.
void BuildGameMain(engine::Scene& scene);
void BuildStarRoulette(engine::Scene& scene);
void BuildProgressResult(engine::Scene& scene);
void BuildItemCollection(engine::Scene& scene);

// Parts of the main scene: the HUD, panels and buttons under its canvas, and the
// FirebaseAnalyticsScript of a scene.
void BuildGameMainUI(engine::Scene& scene, engine::SceneObject& canvas);
void AddAnalytics(engine::SceneObject& host);

// The UI root every scene draws its 2D layer under ("Canvas").
engine::SceneObject* CreateUILayer(engine::Scene& scene);

}  // namespace scenes
