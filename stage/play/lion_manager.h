#pragma once
// The lion: prowls in grid legs; once a path from it has reached the cleaner for CHASE_TIMER
// seconds it chases the cleaner, and catches it on contact during the chase. A stone that cuts
// the path ends the countdown or the chase at once.
//
// Its object carries: the tag "Lion", with its origin on the floor (y = 0); a NavAgent; an
// AnimPlayer with the flags "Chase", "Wait" and "Catch"; a SoundSource; a solid CapsuleVolume
// (body Moving) that collides with stones; a trigger collider around it (the catch range) that
// reports the cleaner. Wired: PlayerObj (the cleaner), _soundChase, _soundCatch.
//
// Named methods (animation events): "SoundChase" and then "ChaseStart" from the chase animation
// (the lion stands until ChaseStart); "SoundCatch" from the catch animation.
#include <memory>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_path.h"

namespace engine {
class AnimPlayer;
class NavAgent;
}  // namespace engine
class HumanManager;

class LionManager : public engine::Component {
 public:
  enum MOVE_MODE { PROWL = 0, CHASE = 1, CATCH = 2 };

  // Radius of the catch range's sphere around the lion (its centre 1 unit above the floor):
  // the cleaner's capsule touching it during a chase is a catch.
  static constexpr float kCatchRange = 1.1f;

  LionManager();

  float MOVE_SPEED = 1.5f;
  float CHASE_SPEED = 2.7f;
  float CHASE_TIMER = 3.0f;
  float WAIT_TIMER = 1.0f;
  int MASS_SIZE = 3;
  float _chaseTimer = 3.0f;
  float _waitTimer = 0.0f;
  engine::Vec3 _posGoal{0.0f};
  std::string STONE_TAG = "Stone";
  std::string PLAYER_TAG = "Player";
  std::string LION_TAG = "Lion";
  engine::Ref<engine::NavAgent> _navAgent;
  engine::NavPath _navMeshPath;
  engine::Ref<engine::SceneObject> PlayerObj;
  engine::Ref<HumanManager> _humPlayer;
  engine::Ref<engine::AnimPlayer> _animLion;
  engine::Ref<engine::SoundSource> _audioSource;
  std::shared_ptr<engine::SoundClip> _soundChase;
  std::shared_ptr<engine::SoundClip> _soundCatch;
  MOVE_MODE _moveMode = PROWL;

  // Takes the tags it tests in its contacts from the fields above.
  void OnCreated() override;
  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
  void OnOverlapStay(engine::Collider& other) override;
  void OnTouchBegin(engine::Collider& other) override;

  // Animation events.
  void ChaseStart();
  void SoundChase();
  void SoundCatch();

 private:
  void Prowl();
  engine::Tag stoneTag_, playerTag_;
};
