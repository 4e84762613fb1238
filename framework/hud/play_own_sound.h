#pragma once
// Buttons that click: the sound source on the button's own object plays if there is one.
#include "engine/audio/sound_source.h"
#include "engine/core/scene_object.h"

namespace Brimvale {

inline void PlayOwnSound(engine::SceneObject* obj) {
  if (!obj) return;
  if (auto* src = obj->Find<engine::SoundSource>()) src->Play();
}

}  // namespace Brimvale
