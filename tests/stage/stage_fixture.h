#pragma once
// Small rooms for the stage-play tests, drawn as text: one character per 3-unit cell, the top
// line farthest from the viewer (largest z), the middle cell at the origin (odd sizes only).
//   '#' wall piece        '.' floor          'S' stone          'D' dirt spot
//   'C' the cleaner       'L' the lion
// Every room has a floor slab whose top is at y = 0, a main camera where the stage loader puts
// it, a dirt container (children: the 'D' spots, top-left first) and the count label. The room is
// built in one batch, as a template instantiation would be, so all created-hooks (the bake, the
// stones' snapping) run after the whole hierarchy exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"
#include "framework/data/global_data_script.h"
#include "stage/play/dirt_manager.h"
#include "stage/play/dirt_parent.h"
#include "stage/play/grid_step.h"
#include "stage/play/human_manager.h"
#include "stage/play/lion_manager.h"
#include "stage/play/nav_mesh_baker.h"
#include "stage/play/piece_manager.h"
#include "stage/play/stone_feel.h"

namespace stage_test {

using namespace engine;
using Brimvale::GlobalDataScript;
using Mode = GlobalDataScript::E_GAME_MODE;

inline constexpr float kCell = 3.0f;
inline constexpr float kDt = 1.0f / 60.0f;

struct Room {
  SceneObject* stage = nullptr;
  SceneObject* floor = nullptr;
  SceneObject* walls = nullptr;
  SceneObject* container = nullptr;
  SceneObject* label = nullptr;
  SceneObject* cleaner = nullptr;
  SceneObject* lion = nullptr;
  std::vector<SceneObject*> stones;
  std::vector<SceneObject*> spots;
  std::vector<Vec3> cells;  // centre of every cell, row by row

  HumanManager* human() const { return cleaner ? cleaner->GetComponent<HumanManager>() : nullptr; }
  LionManager* lionManager() const { return lion ? lion->GetComponent<LionManager>() : nullptr; }
  PieceManager* piece(size_t i) const { return stones[i]->GetComponent<PieceManager>(); }
  DirtManager* dirt(size_t i) const { return spots[i]->GetComponent<DirtManager>(); }
  DirtParent* dirtParent() const { return container->GetComponent<DirtParent>(); }
};

class StageTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> logLines;
  std::shared_ptr<SoundClip> clip = std::make_shared<SoundClip>();

  StageTest() {
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavSystem>();
    engine.AddSystem<AnimationSystem>();
    engine.NewEmptyScene("GameMain");
    Pointer::Reset();
    Random::Seed(7);
    Resources::Clear();
    RenderSettings::Reset();
    Preferences::OpenInMemory();
    GlobalDataScript::TestOnlyResetStaticState();
    clip->name = "test";
    clip->samples.assign(44100, 0.0f);  // one second
    log::SetSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
  }
  ~StageTest() override {
    log::SetSink(nullptr);
    Pointer::Reset();
  }

  Scene& scene() { return *engine.scene(); }

  static Vec3 CellAt(int col, int row, int w, int h) {
    return {kCell * (col - (w - 1) / 2), 0.0f, kCell * ((h - 1) / 2 - row)};
  }

  SceneObject* Box(SceneObject* parent, const std::string& name, Vec3 pos, Vec3 size, BodyKind body,
                   bool trigger) {
    SceneObject* o = scene().CreateObject(name, parent);
    o->SetPosition(pos);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->body = body;
    c->isTrigger = trigger;
    return o;
  }

  SceneObject* MainView() {
    SceneObject* cam = scene().Find("Main Camera");
    if (cam) return cam;
    cam = scene().CreateObject("Main Camera");
    cam->SetTag("MainView");
    cam->AddComponent<Camera>();
    cam->SetPosition({0.0f, 19.7f, -6.8f});
    cam->SetLocalAngles({71.875f, 0.0f, 0.0f});
    return cam;
  }

  SceneObject* AddStone(SceneObject* parent, Vec3 cell) {
    SceneObject* o = scene().CreateObject("Stone" + std::to_string(room.stones.size() + 1), parent);
    o->SetTag("Stone");
    o->SetPosition(cell + Vec3(0.0f, 1.5f, 0.0f));
    for (bool trigger : {false, true}) {
      auto* c = o->AddComponent<BoxCollider>();
      c->size = Vec3(2.9f, 3.0f, 2.9f);
      c->body = BodyKind::Moving;
      c->isTrigger = trigger;
    }
    o->AddComponent<NavObstacle>();
    o->AddComponent<SoundSource>();
    o->AddComponent<PieceManager>()->_soundMove = clip;
    SceneObject* body = scene().CreateObject("Body", o);
    body->AddComponent<SoundSource>();
    body->AddComponent<StoneFeel>()->_soundBlocked = clip;
    room.stones.push_back(o);
    return o;
  }

  SceneObject* AddSpot(Vec3 cell) {
    SceneObject* o =
        scene().CreateObject("Dirt" + std::to_string(room.spots.size() + 1), room.container);
    o->SetPosition(cell);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = Vec3(3.0f, 2.0f, 3.0f);
    c->center = Vec3(0.0f, 1.0f, 0.0f);
    c->isTrigger = true;
    auto* d = o->AddComponent<DirtManager>();
    const char* parts[] = {"FloorDirt", "FlyEffect", "FloatDirt", "CleanEffect"};
    SceneObject* made[4];
    for (int i = 0; i < 4; ++i) {
      made[i] = scene().CreateObject(parts[i], o);
      made[i]->SetActive(i < 2);
    }
    made[0]->SetLocalScale(Vec3(2.0f, 1.0f, 2.0f));
    d->FloorDirt = made[0]->ref();
    d->FlyEffect = made[1]->ref();
    d->FloatDirt = made[2]->ref();
    d->CleanEffect = made[3]->ref();
    room.spots.push_back(o);
    return o;
  }

  SceneObject* Character(const std::string& name, const std::string& tag, Vec3 cell) {
    SceneObject* o = scene().CreateObject(name, room.stage);
    o->SetTag(tag);
    o->SetPosition(cell);
    auto* body = o->AddComponent<CapsuleCollider>();
    body->radius = 0.5f;
    body->height = 2.0f;
    body->center = Vec3(0.0f, 1.0f, 0.0f);
    body->body = BodyKind::Moving;
    auto* agent = o->AddComponent<NavAgent>();
    agent->SetAcceleration(0.0f);
    o->AddComponent<SoundSource>();
    o->AddComponent<Animator>();
    return o;
  }

  // Builds the room from its rows; returns it (also kept in `room`).
  Room& Build(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    MainView();
    scene().Batch([&] {
      room.stage = scene().CreateObject("Stage");
      room.stage->AddComponent<NavSurface>();
      room.floor = Box(room.stage, "Floor", {0.0f, -0.5f, 0.0f}, {kCell * w, 1.0f, kCell * h},
                       BodyKind::Static, false);
      room.floor->AddComponent<MeshRenderer>();
      room.walls = scene().CreateObject("Wall", room.stage);
      room.label = scene().CreateObject("DirtCount", room.stage);
      room.label->AddComponent<Text>();
      room.container = scene().CreateObject("DirtParent", room.stage);
      room.container->AddComponent<SoundSource>();
      auto* dp = room.container->AddComponent<DirtParent>();
      dp->txtDirtCnt = room.label->ref();
      dp->_soundClear = clip;
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
          Vec3 cell = CellAt(c, r, w, h);
          room.cells.push_back(cell);
          switch (rows[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
            case '#':
              Box(room.walls, "WallPiece", cell + Vec3(0, 1.5f, 0), Vec3(kCell), BodyKind::Static,
                  false)
                  ->AddComponent<MeshRenderer>();
              break;
            case 'S':
              AddStone(room.stage, cell);
              break;
            case 'D':
              AddSpot(cell);
              break;
            case 'C':
              room.cleaner = Character("Player", "Player", cell);
              break;
            case 'L':
              room.lion = Character("Lion", "Lion", cell);
              break;
            default:
              break;
          }
        }
      if (room.cleaner) {
        auto* hm = room.cleaner->AddComponent<HumanManager>();
        hm->objDirtParent = room.container->ref();
        hm->_soundCleaning = clip;
        SceneObject* blood = scene().CreateObject("Blood", room.cleaner);
        blood->SetActive(false);
        hm->objBlood = blood->ref();
        for (SceneObject* s : room.spots)
          s->GetComponent<DirtManager>()->objPlayer = room.cleaner->ref();
      }
      if (room.lion) {
        auto* catchRange = room.lion->AddComponent<SphereCollider>();
        catchRange->radius = 1.2f;
        catchRange->center = Vec3(0.0f, 1.0f, 0.0f);
        catchRange->isTrigger = true;
        catchRange->body = BodyKind::Moving;
        auto* lm = room.lion->AddComponent<LionManager>();
        lm->_soundChase = clip;
        lm->_soundCatch = clip;
        if (room.cleaner) lm->PlayerObj = room.cleaner->ref();
      }
      auto* baker = room.stage->AddComponent<NavMeshBaker>();
      baker->objFloor = room.floor->ref();
      baker->objWall = room.walls->ref();
    });
    return room;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  Vec2 ScreenOf(Vec3 world) {
    Vec3 s = Camera::Main()->ProjectToScreen(world);
    return {s.x, s.y};
  }
  // The screen point of the top face of a stone.
  Vec2 StoneTop(SceneObject* stone) { return ScreenOf(stone->position() + Vec3(0, 1.5f, 0)); }

  // Presses at `from` for one frame, then releases at `from + delta` in the next one.
  void Swipe(Vec2 from, Vec2 delta) {
    Pointer::QueueDown(from);
    engine.Step(kDt);
    Pointer::QueueMove(from + delta);
    Pointer::QueueUp(from + delta);
    engine.Step(kDt);
  }

  // Runs frames until `done` holds or `maxFrames` ran; returns the frames run.
  template <class F>
  int RunUntil(F done, int maxFrames) {
    int n = 0;
    while (!done() && n < maxFrames) {
      engine.Step(kDt);
      ++n;
    }
    return n;
  }

  bool Flag(SceneObject* o, const char* name) { return o->GetComponent<Animator>()->GetBool(name); }

  int CountLog(const std::string& line) const {
    int n = 0;
    for (auto& l : logLines) n += l == line;
    return n;
  }

  Room room;
};

}  // namespace stage_test
