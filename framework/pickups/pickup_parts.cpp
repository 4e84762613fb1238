/*
 * Small helpers that look up a pick-up's parts and start its effects. Lookups may come back empty,
 * and the play functions accept that, so callers need no checks of their own.
 */
#include "framework/pickups/pickup_parts.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/render/particle_effect.h"

namespace Brimvale {

engine::Ref<engine::SceneObject> FindPickupChild(engine::SceneObject& pickup,
                                                 std::string_view name) {
  auto* child = pickup.FindChild(name);
  if (!child) {
    engine::log::Warn("pick-up \"", pickup.name(), "\": no child \"", name, "\"");
    return {};
  }
  return child->ref();
}

engine::ParticleEffect* StoppedSparkle(engine::SceneObject& pickup) {
  auto kira = FindPickupChild(pickup, "kirakira");
  auto* effect = kira ? kira->Find<engine::ParticleEffect>() : nullptr;
  // Stopped here so the effect stays quiet until PlaySparkle; the returned pointer is null if the
  // child or its effect is absent.
  if (effect) effect->Stop();
  return effect;
}

void PlaySparkle(engine::ParticleEffect* sparkle) {
  if (sparkle) sparkle->Play();
}

void PlayPickupSound(engine::SceneObject& pickup) {
  if (auto* src = pickup.Find<engine::SoundSource>()) src->Play();
}

}  // namespace Brimvale
