#pragma once
// A small world for the physics tests: an engine with a physics system, an empty scene, and
// helpers that place colliders and record every contact callback as a line of text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast.h"

namespace physics_test {

using namespace engine;

// Writes "<own object> <event> <other object>" for every callback it gets.
struct Recorder : Component {
  std::vector<std::string>* out = nullptr;
  std::function<void(const std::string& event, Component& other)> react;
  void Note(const char* event, Component& other) {
    out->push_back(object()->name() + " " + event + " " + other.object()->name());
    if (react) react(event, other);
  }
  void OnOverlapBegin(Collider& o) override { Note("enter", o); }
  void OnOverlapStay(Collider& o) override { Note("stay", o); }
  void OnOverlapEnd(Collider& o) override { Note("exit", o); }
  void OnTouchBegin(Collider& o) override { Note("hit", o); }
  void OnOverlapBegin2D(Collider2D& o) override { Note("enter2d", o); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();
  PhysicsTest() { engine.NewEmptyScene(); }
  // The current scene (a test may start a fresh one).
  Scene& scene() { return *engine.scene(); }
  std::vector<std::string> events;

  // One frame with exactly one physics step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(Time::kFixedStep);
  }
  // The events recorded since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> e;
    e.swap(events);
    return e;
  }

  Recorder* Record(SceneObject* o) {
    auto* r = o->Attach<Recorder>();
    r->out = &events;
    return r;
  }

  BoxVolume* Box(const std::string& name, Vec3 pos, Vec3 size, BodyKind kind,
                   bool trigger = false, SceneObject* parent = nullptr) {
    SceneObject* o = scene().CreateObject(name, parent);
    o->SetPositionInParent(pos);
    auto* c = o->Attach<BoxVolume>();
    c->SetSize(size);
    c->SetBodyKind(kind);
    c->SetSensor(trigger);
    return c;
  }
  SphereVolume* Ball(const std::string& name, Vec3 pos, float radius, BodyKind kind,
                       bool trigger = false) {
    SceneObject* o = scene().CreateObject(name);
    o->SetPositionInParent(pos);
    auto* c = o->Attach<SphereVolume>();
    c->SetRadius(radius);
    c->SetBodyKind(kind);
    c->SetSensor(trigger);
    return c;
  }
};

// Collects log lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    log::SetSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Warning) lines.push_back(line);
    });
  }
  ~LogCapture() { log::SetSink(nullptr); }
  bool Has(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace physics_test
