#include "stage/play/stone_feel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_source.h"
#include "engine/core/pointer.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "stage/play/piece_manager.h"

using engine::Vec3;

void StoneFeel::OnBeforeFirstUpdate() {
  if (auto* parent = object()->parent()) _piece = parent->Find<PieceManager>();
}

void StoneFeel::Bump(Vec3 dir) {
  _bumpDir = dir;
  _bumpTime = 0.0f;
  if (auto* s = object()->Find<engine::SoundSource>(); s && _soundBlocked)
    s->PlayOnce(_soundBlocked);
}

Vec3 StoneFeel::Offset() const {
  Vec3 out(0.0f, HOLD_LIFT * _lift, 0.0f);
  if (_bumpTime >= 0.0f) {
    // Out and back along half a sine: quick, soft at both ends.
    const float u = std::min(_bumpTime / BUMP_TIME, 1.0f);
    out += _bumpDir * (BUMP_LENGTH * std::sin(3.14159265f * u));
  }
  return out;
}

void StoneFeel::OnUpdate() {
  // Held: the press that armed the stone is still down.
  _held = _piece && _piece->IsRay && engine::Pointer::IsDown();
  // Put back at rest, with no bump running and nothing holding it: the lift stays at nought and
  // the mesh where it is (most stones, most frames).
  if (_placedAtRest && !_held && _bumpTime < 0.0f && _lift == 0.0f) return;
  const float dt = engine::Time::Delta();
  if (_bumpTime >= 0.0f) {
    _bumpTime += dt;
    if (_bumpTime >= BUMP_TIME) _bumpTime = -1.0f;
  }
  const float goal = _held ? 1.0f : 0.0f;
  const float step = HOLD_SPEED * dt;
  _lift = _lift < goal ? std::min(goal, _lift + step) : std::max(goal, _lift - step);
  // At rest the mesh stays where the frame that settled it put it, on the stone: nothing to
  // write (and no moved transform for the renderer to take up) until the next lift or bump.
  const bool resting = _bumpTime < 0.0f && _lift == 0.0f;
  if (resting && _placedAtRest) return;
  _placedAtRest = resting;
  if (auto* parent = object()->parent()) object()->SetPosition(parent->position() + Offset());
  object()->SetScaleInParent(Vec3(1.0f + HOLD_GROW * _lift));
}
