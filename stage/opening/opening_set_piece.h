#pragma once
// The opening of the main scene: a small set piece (the lion spots the cleaner, the "!" pops,
// a fly buzzes over the dropping) filmed by its own camera for about 3.5 s, whose animation
// ends by calling "FinishOpening" on the OpningManager.
#include "engine/core/scene.h"

// Builds the opening's root under `parent` (the object with GameMainScript) and wires the
// OpningManager to the set piece and to the white cover.
engine::SceneObject* BuildOpening(engine::Scene& scene, engine::SceneObject& parent,
                                  engine::SceneObject& whiteScreen);
