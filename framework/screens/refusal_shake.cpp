/*
 * Turns its element about z in a fading sine wave after Refuse, returning it to the angle it had
 * before the shake.
 */
#include "framework/screens/refusal_shake.h"

#include <cmath>

#include "engine/audio/sound_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace Brimvale {

void RefusalShake::Refuse() {
  // A second refusal mid-shake restarts the wave but keeps the first rest angle; otherwise the
  // element would settle tilted.
  if (!Shaking()) _restAngle = object()->anglesInParent().z;
  _time = 0.0f;
  if (auto* s = object()->Find<engine::SoundSource>(); s && AcpRefuse)
    s->PlayOnce(AcpRefuse);
}

float RefusalShake::Angle() const {
  if (!Shaking()) return 0.0f;
  const float u = std::min(_time / SHAKE_TIME, 1.0f);
  return SHAKE_DEGREES * (1.0f - u) * std::sin(6.2831853f * SHAKE_SWINGS * u);
}

void RefusalShake::OnUpdate() {
  if (!Shaking()) return;
  _time += engine::Time::Delta();
  if (_time >= SHAKE_TIME) _time = -1.0f;
  engine::Vec3 a = object()->anglesInParent();
  a.z = _restAngle + Angle();
  object()->SetAnglesInParent(a);
}

}  // namespace Brimvale
