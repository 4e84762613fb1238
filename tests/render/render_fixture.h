#pragma once
// A headless window (SDL's offscreen driver) with a RenderSystem drawing a small target, and
// helpers to find where colours landed in the frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"

namespace render_test {

using namespace engine;

inline std::shared_ptr<Material> Flat(Color c) {
  auto m = std::make_shared<Material>("flat", c);
  m->unlit = true;
  return m;
}

inline std::shared_ptr<Mesh> Cube(float size = 1.0f) {
  MeshBuilder b;
  b.Box({0, 0, 0}, Vec3(size));
  return b.Build("cube");
}

// Centroid (in reference-layout pixels, y up) and count of the frame's pixels close to `c`.
struct Blob {
  Vec2 centre{0.0f};
  int count = 0;
};
inline bool Near(Color a, Color b, float tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline Blob FindColor(const Picture& frame, Color c, float tol = 0.06f) {
  Blob out;
  Vec2 sum(0.0f);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (Near(frame.At(x, y), c, tol)) {
        sum += Vec2((x + 0.5f) / frame.width * 1080.0f,
                    (1.0f - (y + 0.5f) / frame.height) * 1920.0f);
        ++out.count;
      }
  if (out.count) out.centre = sum / float(out.count);
  return out;
}
// The frame's colour at a reference-layout point.
inline Color ColorAt(const Picture& frame, Vec2 ref) {
  const int x = std::clamp(int(ref.x / 1080.0f * frame.width), 0, frame.width - 1);
  const int y = std::clamp(int((1.0f - ref.y / 1920.0f) * frame.height), 0, frame.height - 1);
  return frame.At(x, y);
}

// The game's camera over a stage, in `scene`.
inline Camera* AddGameCamera(Scene& scene) {
  SceneObject* o = scene.CreateObject("Viewpoint");
  o->SetTag("MainView");
  o->SetPosition({0, 19.7f, -6.8f});
  o->SetAnglesInParent({71.875f, 0, 0});
  return o->Attach<Camera>();
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 270, kH = 480;

  void SetUp() override {
    window_ = Window::Create({});
    ASSERT_TRUE(window_) << "no offscreen window (SDL_VIDEODRIVER=offscreen?)";
    render_ = engine_.AddSystem<RenderSystem>(*window_);
    render_->SetTargetSize(kW, kH);
    scene_ = &engine_.NewEmptyScene();
  }

  Camera* AddGameCamera() { return render_test::AddGameCamera(*scene_); }
  SceneObject* AddCube(Vec3 pos, std::shared_ptr<Material> m, float size = 1.0f) {
    SceneObject* o = scene_->CreateObject("cube");
    o->SetPosition(pos);
    o->Attach<MeshDrawer>(Cube(size), std::move(m));
    return o;
  }
  Picture Frame() {
    engine_.Step(1.0f / 60.0f);
    return render_->ReadFrame();
  }

  Engine engine_;
  std::unique_ptr<Window> window_;
  RenderSystem* render_ = nullptr;
  Scene* scene_ = nullptr;
};

}  // namespace render_test
