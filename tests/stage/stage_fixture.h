#pragma once
// Small rooms for the stage-play tests, drawn as text: one character per 3-unit cell, the top
// line farthest from the viewer (largest z), the middle cell at the origin (odd sizes only).
//   '#' wall piece        '.' floor          'S' stone          'D' dirt spot
//   'C' the cleaner       'L' the lion
// A room becomes a stage description and is built by the game's own stage builder
// (stage/builder/stage_builder.h), exactly as a shipped stage is: the same catch range, speeds,
// accelerations, colliders and sound sources, so the tests cannot drift from the game. The art
// it loads is stood in for (stand_in_art.h). Rooms need not be closed, and may lack the cleaner or the lion. A main camera
// stands where the stage loader puts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_player.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/asset_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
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
#include "engine/render/mesh_drawer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text_label.h"
#include "framework/data/global_data_script.h"
#include "stage/builder/stage_builder.h"
#include "stage/builder/stage_file.h"
#include "stage/play/dirt_manager.h"
#include "stage/play/dirt_parent.h"
#include "stage/play/grid_step.h"
#include "stage/play/human_manager.h"
#include "stage/play/lion_manager.h"
#include "stage/play/nav_mesh_baker.h"
#include "stage/play/piece_manager.h"
#include "stage/play/stone_feel.h"
#include "stand_in_art.h"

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

  HumanManager* human() const { return cleaner ? cleaner->Find<HumanManager>() : nullptr; }
  LionManager* lionManager() const { return lion ? lion->Find<LionManager>() : nullptr; }
  PieceManager* piece(size_t i) const { return stones[i]->Find<PieceManager>(); }
  DirtManager* dirt(size_t i) const { return spots[i]->Find<DirtManager>(); }
  DirtParent* dirtParent() const { return container->Find<DirtParent>(); }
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
    AssetStore::Clear();
    RegisterStandInArt();
    stagefile::RegisterStageLoader();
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
    auto* c = o->Attach<BoxVolume>();
    c->SetSize(size);
    c->SetBodyKind(body);
    c->SetSensor(trigger);
    return o;
  }

  SceneObject* MainView() {
    SceneObject* cam = scene().Find("Viewpoint");
    if (cam) return cam;
    cam = scene().CreateObject("Viewpoint");
    cam->SetTag("MainView");
    cam->Attach<Camera>();
    cam->SetPosition({0.0f, 19.7f, -6.8f});
    cam->SetAnglesInParent({71.875f, 0.0f, 0.0f});
    return cam;
  }

  // The room as the stage description a stage file would give, with the fixture's legend.
  // Stones in reading order, then `spareStones` more out of the room (x = 0, z = 30, 36, ...),
  // for tests that move one in later. A missing cleaner or lion is placed far away; Build
  // removes it again.
  static stagefile::StageDesc Describe(const std::vector<std::string>& rows, int spareStones) {
    using stagefile::Cell;
    stagefile::StageDesc d;
    d.source = "stage test room";
    d.sky = "Stage/Sky/Morning";
    d.floor = "Stage/Floor/Wood";
    d.wall = "Stage/Wall/Brick";
    d.rows = static_cast<int>(rows.size());
    d.cols = static_cast<int>(rows[0].size());
    d.cleaner = d.lion = {-40, -40};
    for (int r = 0; r < d.rows; ++r) {
      std::vector<Cell>& line = d.cells.emplace_back();
      for (int c = 0; c < d.cols; ++c) {
        const stagefile::GridPos at{c, r};
        switch (rows[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
          case '#': line.push_back(Cell::Wall); break;
          case 'S': line.push_back(Cell::Stone), d.stones.push_back(at); break;
          case 'D': line.push_back(Cell::Dirt), d.dirts.push_back(at); break;
          case 'C': line.push_back(Cell::Cleaner), d.cleaner = at; break;
          case 'L': line.push_back(Cell::Lion), d.lion = at; break;
          case ' ': line.push_back(Cell::Void); break;
          default: line.push_back(Cell::Floor); break;
        }
      }
    }
    for (int i = 0; i < spareStones; ++i) d.stones.push_back({d.cols / 2, d.rows / 2 - 10 - 2 * i});
    return d;
  }

  // Builds the room from its rows through the game's stage builder (as the stage loader does),
  // so every value and every wire is the game's own; returns it (also kept in `room`).
  Room& Build(const std::vector<std::string>& rows, int spareStones = 0) {
    const stagefile::StageDesc desc = Describe(rows, spareStones);
    RegisterStandInArt(desc);
    MainView();
    room.stage = scene().Instantiate(*stagefile::BuildStageTemplate(desc));
    room.floor = room.stage->FindChild("Floor");
    room.walls = room.stage->FindChild("Wall");
    room.container = room.stage->FindChild("DirtParent");
    room.label = room.stage->FindChild("DirtChip")->FindChild("DirtCount");
    room.cleaner = room.stage->FindChild("Cleaner");
    room.lion = room.stage->FindChild("Lion");
    for (size_t i = 0; i < desc.stones.size(); ++i)
      room.stones.push_back(room.stage->FindChild("Stone" + std::to_string(i + 1)));
    for (size_t i = 0; i < desc.dirts.size(); ++i)
      room.spots.push_back(room.container->FindChild("Dirt" + std::to_string(i + 1)));
    for (int r = 0; r < desc.rows; ++r)
      for (int c = 0; c < desc.cols; ++c)
        room.cells.push_back({stagefile::CellX(desc, c), 0.0f, stagefile::CellZ(desc, r)});
    // A room drawn without a cleaner or a lion has none: the builder's is taken away before
    // the first frame.
    auto remove = [&](SceneObject*& o, char legend) {
      for (const std::string& row : rows)
        if (row.find(legend) != std::string::npos) return;
      o->SetLive(false);
      scene().Destroy(o);
      o = nullptr;
    };
    remove(room.cleaner, 'C');
    remove(room.lion, 'L');
    return room;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  Vec2 ScreenOf(Vec3 world) {
    Vec3 s = Camera::Primary()->ProjectToScreen(world);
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

  bool Flag(SceneObject* o, const char* name) { return o->Find<AnimPlayer>()->Flag(name); }

  Room room;
};

}  // namespace stage_test
