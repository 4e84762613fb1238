#pragma once
// An engine with the animation system and an object whose components record the named
// methods that clip events call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_builder.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/anim_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace anim_test {

using namespace engine;

// Records every call of the methods it was told about, with the animator's state time.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string> methods) : methods_(std::move(methods)) {}
  void OnCreated() override {
    for (const std::string& m : methods_) RegisterMethod(m, [this, m] { calls.push_back(m); });
  }
  std::vector<std::string> calls;

 private:
  std::vector<std::string> methods_;
};

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem<AnimationSystem>();
    scene = &engine.NewEmptyScene();
    obj = scene->CreateObject("Lion");
    log::SetQuiet(true);
    log::SetSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Warning) logged.push_back(line);
    });
  }
  void TearDown() override {
    log::SetQuiet(false);
    log::SetSink(nullptr);
  }

  AnimPlayer* Animate(std::shared_ptr<const AnimGraph> c) {
    return obj->Attach<AnimPlayer>(std::move(c));
  }
  Recorder* Record(std::vector<std::string> methods) {
    return obj->Attach<Recorder>(std::move(methods));
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  Engine engine;
  Scene* scene = nullptr;
  SceneObject* obj = nullptr;
  std::vector<std::string> logged;
};

// One state playing `clip`.
inline std::shared_ptr<const AnimGraph> Single(std::shared_ptr<const AnimationClip> clip) {
  return AnimGraphBuilder("Single").State("Play", std::move(clip)).Build();
}

}  // namespace anim_test
