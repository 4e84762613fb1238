#pragma once
// One dirt spot, a direct child of the container (DirtParent). While the cleaner stands in the
// spot's volume in its CLEAN mode the floor dirt shrinks over CLEAR_TIME seconds; then the spot
// leaves the container, tells it and the cleaner, and is destroyed a second later. A stone over
// the spot swaps the floor dirt for the floating dirt.
//
// Its object carries a trigger collider (body Static) around its origin, which lies on the floor
// (y = 0) and reaches the cleaner standing 2 units away. Wired: objPlayer (the cleaner),
// FloorDirt, FlyEffect, FloatDirt, CleanEffect (the template shows the first two and hides the
// others).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class HumanManager;

class DirtManager : public engine::Component {
 public:
  std::string STONE_TAG = "Stone";
  std::string PLAYER_TAG = "Player";
  engine::Ref<engine::SceneObject> objPlayer;
  engine::Ref<HumanManager> humanManager;
  bool _cleanflag = false;
  bool _destroyflag = false;
  float CLEAR_TIME = 4.0f;
  float _dirtTimer = 4.0f;
  engine::Ref<engine::SceneObject> FloorDirt;
  engine::Ref<engine::SceneObject> FlyEffect;
  engine::Ref<engine::SceneObject> FloatDirt;
  engine::Ref<engine::SceneObject> CleanEffect;
  engine::Vec3 _poopScale{1.0f};

  // Takes the tag it tests in its contacts from STONE_TAG.
  void OnCreated() override;
  void OnBeforeFirstUpdate() override;
  void OnOverlapBegin(engine::Collider& other) override;
  void OnOverlapEnd(engine::Collider& other) override;
  void OnOverlapStay(engine::Collider& other) override;

 private:
  engine::Tag stoneTag_;
  void ShowCovered(bool covered);
  void CleanUp();
};
