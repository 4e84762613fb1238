#pragma once
// How a stone answers the touch, drawn only: it lifts and swells a little while the player holds
// it, and a swipe that something blocks nudges it toward the blocked side and back with a dull
// knock.
// It moves just the stone's mesh (its own object, a child of the stone), never the stone, so
// the stone's cell, its goal, its block ray and every rule of the slide stay as they are. A
// stone at rest (not held, no bump) leaves its mesh's transform alone; the mesh rides on it.
//
// Put it on the stone's mesh child, with a SoundSource there; the stone's PieceManager finds it
// and calls Bump when a swipe is blocked.
#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class PieceManager;

class StoneFeel : public engine::Component {
 public:
  static constexpr float BUMP_TIME = 0.15f;     // seconds out and back
  static constexpr float BUMP_LENGTH = 0.3f;    // units toward the blocked side, at most
  static constexpr float HOLD_LIFT = 0.5f;      // units up while held
  static constexpr float HOLD_GROW = 0.06f;     // and this much larger
  static constexpr float HOLD_SPEED = 6.0f;     // of the lift, per second

  std::shared_ptr<engine::SoundClip> _soundBlocked;

  // A blocked swipe along the world direction `dir` (a unit axis step).
  void Bump(engine::Vec3 dir);
  // What is drawn on top of the stone's position now (the bump and the lift).
  engine::Vec3 Offset() const;
  bool Held() const { return _held; }

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

 private:
  PieceManager* _piece = nullptr;
  engine::Vec3 _bumpDir{0.0f};
  float _bumpTime = -1.0f;  // seconds into the bump; < 0: none
  float _lift = 0.0f;       // 0 resting, 1 fully lifted
  bool _held = false;
  bool _placedAtRest = false;  // the mesh has been put back on the stone since it last moved
};
