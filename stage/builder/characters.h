#pragma once
// The two characters of a stage, each with its look, animations and animation events:
//   the cleaner: walk, clean, flee, panic and caught; its caught animation calls "GameOver"
//     about 1.2 s after the lion's catch sound (when "Catch" drops);
//   the lion: prowl, wait, chase (a roar calls "SoundChase" at once and "ChaseStart" 0.7 s
//     later) and catch (the pounce calls "SoundCatch").
#include "engine/core/scene_object.h"

namespace stagefile {

// Adds the body, the animator and its controller under `cleaner` (object tagged "Player").
void DressCleaner(engine::SceneObject& cleaner);
// Adds the body, the animator and its controller under `lion` (object tagged "Lion").
void DressLion(engine::SceneObject& lion);

// A pick-up's visible child: a disabled animator whose enabling plays the pick-up hop.
void AddPickupAnimator(engine::SceneObject& visible);
// The tutorial hint's bobbing hand, with the "Slide" flag switching it to a sliding gesture.
void AddHintAnimator(engine::SceneObject& hint);

}  // namespace stagefile
