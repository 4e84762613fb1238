#pragma once
// Every scene of the game, registered by name with the engine, and the stage loader: the main
// scene is Sweep Guard's own (the stage, its opening), the reward screens are the framework's,
// built with Sweep Guard's configuration (SweepGuardScreens).
#include "engine/core/engine.h"
#include "framework/scenes/screens_config.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine);

// What Sweep Guard tells the framework's screens: its words for skins and for the lion's
// catch, the first skin's picture, its tunes and backgrounds, and the last-play stamp on every
// reward screen.
const Brimvale::ScreensConfig& SweepGuardScreens();

// Builders, also used by tests that want one scene without the rest.
void BuildGameMain(engine::Scene& scene);
void BuildStarRoulette(engine::Scene& scene);
void BuildProgressResult(engine::Scene& scene);
void BuildItemCollection(engine::Scene& scene);

// Parts of the main scene: the HUD, panels and buttons under its canvas, and the
// FirebaseAnalyticsScript of a scene.
void BuildGameMainUI(engine::Scene& scene, engine::SceneObject& canvas);
void AddAnalytics(engine::SceneObject& host);

}  // namespace scenes
