#pragma once
// An engine with the UI system and an empty scene holding a canvas; helpers to press and
// release the pointer over a frame and to collect what the UI draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

using namespace engine;

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Pointer::Reset();
    ui = engine.AddSystem<UISystem>();
    scene = &engine.NewEmptyScene();
    canvas = CreateUILayer(*scene);
    log::SetQuiet(true);
    log::SetSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Warning) logged.push_back(line);
    });
  }
  void TearDown() override {
    log::SetQuiet(false);
    log::SetSink(nullptr);
    Pointer::Reset();
  }

  // A centred element with a plain image that takes pointers.
  SceneObject* Box(std::string name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = CreateUIElement(*scene, std::move(name), parent ? parent : canvas, pos, size);
    o->Attach<Image>();
    return o;
  }
  // Layout positions are relative to the canvas centre in Box(); these are absolute.
  static Vec2 Abs(Vec2 fromCentre) { return Vec2(540, 960) + fromCentre; }

  void Frame() { engine.Step(1.0f / 60.0f); }
  void Down(Vec2 p) {
    Pointer::QueueDown(p);
    Frame();
  }
  void Move(Vec2 p) {
    Pointer::QueueMove(p);
    Frame();
  }
  void Up(Vec2 p) {
    Pointer::QueueUp(p);
    Frame();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }

  // Everything the UI would draw this frame.
  UIPainter Paint() {
    UIPainter p;
    UISystem::PaintScene(*scene, p);
    return p;
  }

  Engine engine;
  UISystem* ui = nullptr;
  Scene* scene = nullptr;
  SceneObject* canvas = nullptr;
  std::vector<std::string> logged;
};

}  // namespace ui_test
