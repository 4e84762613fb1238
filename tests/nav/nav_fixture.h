#pragma once
// Rooms for the navigation tests, drawn as text: one character per 3-unit cell, line i at
// z = 3 i, column j at x = 3 j, the floor's top at y = 0 under every cell.
//   '#' a wall (a static solid box, 3 high)      '.' open floor
//   'S' a stone: an object with a NavObstacle (and a moving solid box) on open floor
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace nav_test {

using namespace engine;

inline constexpr float kCell = 3.0f;

inline Vec3 Cell(int col, int row) {
  return {kCell * col, 0.0f, kCell * row};
}

class NavTest : public ::testing::Test {
 protected:
  Engine engine;
  NavTest() {
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavSystem>();
    engine.NewEmptyScene();
    log::SetSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Error) errors.push_back(line);
    });
  }
  ~NavTest() override { log::SetSink(nullptr); }

  Scene& scene() { return *engine.scene(); }

  SceneObject* AddBox(SceneObject* parent, const std::string& name, Vec3 centre, Vec3 size,
                      BodyKind body = BodyKind::Static, bool trigger = false) {
    SceneObject* o = scene().CreateObject(name, parent);
    o->SetPosition(centre);
    auto* c = o->Attach<BoxVolume>();
    c->SetSize(size);
    c->SetBodyKind(body);
    c->SetSensor(trigger);
    return o;
  }

  SceneObject* AddStone(Vec3 cell) {
    SceneObject* o = scene().CreateObject("Stone" + std::to_string(stones.size()));
    o->SetTag("Stone");
    o->SetPosition(cell + Vec3(0, 1.5f, 0));
    o->Attach<BoxVolume>()->SetSize(Vec3(kCell));
    o->Find<BoxVolume>()->SetBodyKind(BodyKind::Moving);
    o->Attach<NavObstacle>();
    stones.push_back(o);
    return o;
  }

  // Builds the room under a "Stage" object and bakes it. Stones are placed as separate objects.
  NavSurface* Room(const std::vector<std::string>& rows, bool bake = true) {
    stage = scene().CreateObject("Stage");
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    // One floor slab under the whole map.
    AddBox(stage, "Floor", {kCell * (w - 1) * 0.5f, -0.5f, kCell * (h - 1) * 0.5f},
           {kCell * w, 1.0f, kCell * h});
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (ch == '#') {
          AddBox(stage, "Wall", Cell(c, r) + Vec3(0, 1.5f, 0), Vec3(kCell));
        } else if (ch == 'S') {
          AddStone(Cell(c, r));
        }
      }
    surface = stage->Attach<NavSurface>();
    if (bake) {
      EXPECT_TRUE(surface->Bake());
    }
    return surface;
  }

  SceneObject* AddAgent(Vec3 at, float speed = 3.0f) {
    SceneObject* o = scene().CreateObject("Agent" + std::to_string(agents.size()));
    o->SetPosition(at);
    NavAgent* a = o->Attach<NavAgent>();
    a->SetSpeed(speed);
    a->SetAcceleration(0.0f);  // full speed at once keeps expected times simple
    agents.push_back(a);
    return o;
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  // The game's rule for "reachable".
  static bool Reaches(const NavPath& p, Vec3 target) {
    return p.corners.size() >= 2 && glm::distance(p.corners.back(), target) < 0.1f;
  }

  SceneObject* stage = nullptr;
  NavSurface* surface = nullptr;
  std::vector<SceneObject*> stones;
  std::vector<NavAgent*> agents;
  std::vector<std::string> errors;
};

// Distance in the ground plane from p to the box of a wall cell (0 inside).
inline float DistanceToCell(Vec3 p, Vec3 cell) {
  const float dx = std::max(std::abs(p.x - cell.x) - kCell * 0.5f, 0.0f);
  const float dz = std::max(std::abs(p.z - cell.z) - kCell * 0.5f, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

// The smallest ground-plane distance between the path's segments and a cell's box.
inline float Clearance(const NavPath& path, Vec3 cell) {
  float best = 1e9f;
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int k = 0; k <= 100; ++k) {
      const Vec3 p = glm::mix(path.corners[i - 1], path.corners[i], k / 100.0f);
      best = std::min(best, DistanceToCell(p, cell));
    }
  return best;
}

}  // namespace nav_test
