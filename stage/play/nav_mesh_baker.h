#pragma once
// Bakes the stage's navigation surface the moment the stage is created, and dresses the stage
// (sky, floor and wall materials) before its first frame update.
//
// Its object (the stage root) also carries the NavSurface. Wired: matSky, matFloor, matWall;
// objFloor (carries a MeshDrawer); objWall (each direct child carries a MeshDrawer).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

class NavMeshBaker : public engine::Component {
 public:
  std::shared_ptr<engine::Material> matSky;
  std::shared_ptr<engine::Material> matFloor;
  std::shared_ptr<engine::Material> matWall;
  engine::Ref<engine::SceneObject> objFloor;
  engine::Ref<engine::SceneObject> objWall;

  void OnCreated() override;
  void OnBeforeFirstUpdate() override;
};
