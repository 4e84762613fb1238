// One physics step of a stage-sized room: a 15 x 21 floor with its four walls, inner wall
// blocks, sliding stones, two characters walking (the cleaner's capsule, the lion's capsule and
// its catch volume) and dirt-spot volumes, 40 colliders in all. The characters move every step
// and stand in dirt volumes, so the step pays for syncing, detection and dispatch.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

// Attached by Character, which points count at the room's total right after Attach; the callbacks
// dereference it unchecked, so it has to be set before the first step.
struct ContactCounter : Component {
  long long* count = nullptr;
  void OnOverlapBegin(Collider&) override { ++*count; }
  void OnOverlapStay(Collider&) override { ++*count; }
  void OnOverlapEnd(Collider&) override { ++*count; }
  void OnTouchBegin(Collider&) override { ++*count; }
};

// Member order matters: world is initialised from engine, so engine has to be declared first. The
// counters hold the address of contacts, so a Room must stay where it was built.
struct Room {
  Engine engine;
  PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();
  SceneObject* cleaner = nullptr;
  SceneObject* lion = nullptr;
  SceneObject* slider = nullptr;
  long long contacts = 0;

  BoxVolume* Box(Vec3 pos, Vec3 size, BodyKind kind, bool trigger = false) {
    SceneObject* o = engine.scene()->CreateObject("Box");
    o->SetPosition(pos);
    auto* c = o->Attach<BoxVolume>();
    c->SetSize(size);
    c->SetBodyKind(kind);
    c->SetSensor(trigger);
    return c;
  }
  SceneObject* Character(Vec3 pos, bool catchVolume) {
    SceneObject* o = engine.scene()->CreateObject("Character");
    o->SetPosition(pos);
    auto* body = o->Attach<CapsuleVolume>();
    body->SetBodyKind(BodyKind::Moving);
    body->SetRadius(0.4f);
    body->SetHeight(1.8f);
    // Half the height of 1.8, so the object's own position marks the feet and y = 0 stands on the
    // floor's top.
    body->SetCenter({0, 0.9f, 0});
    if (catchVolume) {
      auto* reach = o->Attach<SphereVolume>();
      reach->SetBodyKind(BodyKind::Moving);
      reach->SetSensor(true);
      reach->SetRadius(1.0f);
      reach->SetCenter({0, 0.9f, 0});
    }
    o->Attach<ContactCounter>()->count = &contacts;
    return o;
  }

  Room() {
    engine.NewEmptyScene();
    Box({7.5f, -0.5f, 10.5f}, {15, 1, 21}, BodyKind::Static);  // floor
    Box({-0.5f, 1.5f, 10.5f}, {1, 3, 21}, BodyKind::Static);   // walls
    Box({15.5f, 1.5f, 10.5f}, {1, 3, 21}, BodyKind::Static);
    Box({7.5f, 1.5f, -0.5f}, {15, 3, 1}, BodyKind::Static);
    Box({7.5f, 1.5f, 21.5f}, {15, 3, 1}, BodyKind::Static);
    // Two rows of five, at z 4.5 and 16.5. With i = 7 the block is at x = 1.5 + 3 * 2 = 7.5 and z
    // = 16.5.
    for (int i = 0; i < 10; ++i)  // inner wall blocks
      Box({1.5f + 3.0f * (i % 5), 1.5f, 4.5f + 12.0f * (i / 5)}, {3, 3, 3}, BodyKind::Static);
    // Stones of 2.9 on a grid of 3 leave a gap of 0.1 between neighbours. Stone 7 is the middle
    // one, at x 7.5 and z 10.5, which is where the benchmark's slide starts.
    for (int i = 0; i < 15; ++i) {  // stones
      auto* s = Box({1.5f + 3.0f * (i % 5), 1.5f, 7.5f + 3.0f * (i / 5)}, {2.9f, 2.9f, 2.9f},
                    BodyKind::Moving);
      if (i == 7) slider = s->object();
    }
    Box({13.5f, 1.5f, 1.5f}, {2.9f, 2.9f, 2.9f}, BodyKind::Moving);
    for (int i = 0; i < 6; ++i)  // dirt volumes
      Box({1.5f + 6.0f * (i % 3), 0.5f, 1.5f + 18.0f * (i / 3)}, {2, 1, 2}, BodyKind::Static, true);
    cleaner = Character({1.5f, 0, 1.5f}, false);
    lion = Character({7.5f, 0, 19.5f}, true);
  }
};

void BM_PhysicsStep40Colliders(benchmark::State& state) {
  Room room;
  if (room.world->colliderCount() != 40) state.SkipWithError("the room should hold 40 colliders");
  int frame = 0;
  for (auto _ : state) {
    // The motion repeats every 200 frames: t climbs from 0 to 3.98, then jumps back to 0. The
    // cleaner stays over its dirt volume, while the lion swings between about x 4.5 and 11.5 and
    // so leaves its own and returns.
    const float t = 0.02f * static_cast<float>(frame++ % 200);
    room.cleaner->SetPosition({1.5f + 0.5f * std::sin(t), 0, 1.5f});
    room.lion->SetPosition({7.5f + 4.0f * std::sin(t), 0, 19.5f});
    room.slider->SetPosition({7.5f + std::fmod(t, 3.0f), 1.5f, 10.5f});
    room.world->FixedStep(0.02f);
  }
  state.counters["contacts_per_step"] =
      benchmark::Counter(static_cast<double>(room.contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep40Colliders)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossTheRoom(benchmark::State& state) {
  Room room;
  room.world->FixedStep(0.02f);
  RayHit hit;
  // Falls one unit for each unit along z, so it comes down to y = 3 at z = 17, on top of the inner
  // block centred at x 7.5, z 16.5.
  const Ray down{{7.5f, 30, -10}, glm::normalize(Vec3(0, -1, 1))};
  for (auto _ : state) benchmark::DoNotOptimize(room.world->CastRay(down, 1e9f, hit));
}
BENCHMARK(BM_RaycastAcrossTheRoom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
