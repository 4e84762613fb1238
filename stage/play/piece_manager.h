#pragma once
// A stone the player slides one grid step with a swipe that starts on it.
//
// The stone's object carries: the tag "Stone"; a solid BoxVolume (body Moving) of about
// 2.9 x 3 x 2.9 centred on the origin, which the press ray, the other stones' block rays and the
// characters hit; a trigger BoxVolume of the same size, so two stones sliding into one cell
// report a trigger enter; a SoundSource; a NavObstacle, so paths run around the stone. Its origin
// sits 1.5 above the floor, so the block ray runs at mid-height. All colliders sit on the stone's
// own object: a press counts only when the ray hits that object.
//
// Every stone reads the pointer itself. A press on the stone arms it (IsRay); the release
// decides the axis from the dominant screen direction and slides the stone unless something is
// within one step that way; a blocked swipe is shown by the StoneFeel on the stone's mesh,
// which changes nothing of the stone itself.
#include <memory>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/tag.h"

class PieceManager : public engine::Component {
 public:
  std::string TAG_STONE = "Stone";
  std::string TAG_LION = "Lion";
  std::string TAG_PLAYER = "Player";
  float MOVE_SPEED = 0.05f;  // units per frame update, not scaled by the frame time
  float MOVE_LENGH = 3.0f;
  float SLIDE_DISTANCE = 0.01f;  // pixels of pointer travel a swipe must exceed

  engine::Vec3 _posTap{0.0f};
  engine::Vec3 _posGoal{0.0f};
  engine::Vec3 _posLog{0.0f};
  bool _moveflag = false;
  engine::Ref<engine::SoundSource> _audioSource;
  std::shared_ptr<engine::SoundClip> _soundMove;
  bool IsRay = false;

  engine::Vec3 PosGoal() const { return _posGoal; }
  // True while the stone lies still on its cell.
  bool Resting() const { return _moveflag; }

  void OnCreated() override;
  void OnUpdate() override;
  void OnOverlapBegin(engine::Collider& other) override;

 private:
  engine::Tag stoneTag_;  // TAG_STONE, taken when created
  void Slide();
  void Press();
  void Release();
};
