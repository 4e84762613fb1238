#pragma once
// The framework's screens, built in code under a canvas named "Canvas" on the 1080 x 1920
// portrait layout with the framework's components wired to them (docs/screens.md shows each
// one): the main scene's HUD, panels and buttons, and the three reward screens. A game builds
// its main scene itself and calls BuildGameMainUI with its canvas; the reward screens are whole
// scenes it registers with RegisterRewardScenes.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/scenes/screens_config.h"

namespace Brimvale {

// Under `canvas`, in drawing order: the in-play buttons, the dim, the HUD, the clear and the
// failure panels, the save notice if the save will not keep this run; and a root object
// "GameModeController" with the outcome controller wired to them.
void BuildGameMainUI(engine::Scene& scene, engine::SceneObject& canvas, const ScreensConfig& c);

// The reward screens, each a whole scene (also used alone by tests).
void BuildStarRoulette(engine::Scene& scene, const ScreensConfig& c);
void BuildProgressResult(engine::Scene& scene, const ScreensConfig& c);
void BuildItemCollection(engine::Scene& scene, const ScreensConfig& c);

// Registers the three under the store's scene names (SCENE_STAR_ROULETTE, ...), each built
// with a copy of `c`.
void RegisterRewardScenes(engine::Engine& engine, const ScreensConfig& c);

}  // namespace Brimvale
