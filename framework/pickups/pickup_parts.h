#pragma once
// What every pick-up takes from its own children before its first frame update: the visible
// child by name and the sparkle "kirakira", stopped until the pick-up. A missing child is
// logged with the pick-up's name; the pick-up still counts when touched.
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class ParticleEffect;
}

namespace Brimvale {

engine::Ref<engine::SceneObject> FindPickupChild(engine::SceneObject& pickup,
                                                 std::string_view name);
engine::ParticleEffect* StoppedSparkle(engine::SceneObject& pickup);
// Plays the sparkle and the sound of a pick-up that was just touched.
void PlaySparkle(engine::ParticleEffect* sparkle);
void PlayPickupSound(engine::SceneObject& pickup);

}  // namespace Brimvale
