#pragma once
// The cleaner: walks by itself to the dirt spots, cleans them, wanders when none can be reached,
// flees when the lion chases it, and ends the stage when it is caught.
//
// Its object carries: the tag "Player", with its origin on the floor (y = 0); a NavAgent; an
// AnimPlayer with the flags "Cleaning", "Chase", "Panic" and "Catch"; a SoundSource; a MeshDrawer
// on the object or below it (the skin goes there); a solid CapsuleVolume (body Moving) that
// collides with stones and enters the dirt spots' and the lion's trigger volumes.
// Wired: objDirtParent (the dirt container), objBlood (hidden at start), _soundCleaning.
//
// Named methods (animation events): "GameOver" -- the caught animation calls it to fail the
// stage.
#include <memory>
#include <string>
#include <vector>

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

class HumanManager : public engine::Component {
 public:
  enum MOVE_MODE { PROWL = 0, CHASE = 1, CATCH = 2, CLEAN = 3 };

  HumanManager();

  float MOVE_SPEED = 2.0f;
  float CLEAN_SPEED = 3.7f;
  float WAIT_TIMER = 1.0f;
  float _waitTimer = 0.0f;
  std::string STONE_TAG = "Stone";
  engine::Vec3 _posGoal{0.0f};
  engine::Ref<engine::AnimPlayer> _animPlayer;
  engine::Ref<engine::SceneObject> LionObj;
  engine::Ref<engine::NavAgent> _navAgent;
  engine::NavPath _navMeshPath;
  std::shared_ptr<engine::SoundClip> _soundCleaning;
  engine::Ref<engine::SoundSource> _audioSource;
  engine::Ref<engine::SceneObject> objDirtParent;
  engine::Ref<engine::SceneObject> objBlood;
  MOVE_MODE _moveMode = PROWL;

  bool ModeClean() const { return _moveMode == CLEAN; }
  void Cleanfinish();
  void ModeChase(engine::SceneObject* lion);
  void ModeProwl();
  void ModeCatch(engine::SceneObject* lion);
  void CatchAnim();
  void GameOver();

  // Takes the tag it tests in its contacts from STONE_TAG.
  void OnCreated() override;
  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
  void OnTouchBegin(engine::Collider& other) override;
  void OnOverlapStay(engine::Collider& other) override;

 private:
  engine::Tag stoneTag_;
  void ApplySkin();
  bool ChooseSpot();
  void Wander();
  void Flee();
  void StopSound();

  // ChooseSpot's scratch, kept so a frame allocates nothing.
  struct SpotByDistance {
    float distance;
    engine::Vec3 position;
  };
  std::vector<SpotByDistance> _spotOrder;
  engine::NavPath _candidatePath;
};
