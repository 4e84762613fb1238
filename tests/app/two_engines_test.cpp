// Two engines in one process (a tool beside the game, two tests): each keeps its own cameras,
// canvases, animators, agents, focused field, lighting and pointer, and the engine that runs a
// frame is the one that its components see. Asking for an engine where none exists says so.
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/anim_player.h"
#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace {

using namespace engine;

// Remembers what it saw in its last frame: the main camera and whether the pointer was down.
class Witness : public Component {
 public:
  void OnUpdate() override {
    seen = Camera::Primary();
    pointerDown = Pointer::IsDown();
  }
  Camera* seen = nullptr;
  bool pointerDown = false;
};

struct World {
  Engine engine;
  World() {
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavSystem>();
    engine.AddSystem<AnimationSystem>();
    ui = engine.AddSystem<UISystem>();
    engine.NewEmptyScene("World");
    witness = scene().CreateObject("Witness")->Attach<Witness>();
  }
  Scene& scene() { return *engine.scene(); }

  // A camera, a canvas with a focused field, an animator, and an agent on a baked floor that
  // is sent 6 units along +X.
  void Furnish() {
    SceneObject* view = scene().CreateObject("View");
    view->SetTag("MainView");
    camera = view->Attach<Camera>();
    SceneObject* canvas = scene().CreateObject("Canvas");
    canvas->Attach<UILayer>();
    field = scene().CreateObject("Field", canvas)->Attach<TextField>();
    field->Focus();
    scene().CreateObject("Dancer")->Attach<AnimPlayer>();
    SceneObject* stage = scene().CreateObject("Stage");
    SceneObject* floor = scene().CreateObject("Floor", stage);
    floor->SetPosition({0, -0.5f, 0});
    floor->Attach<BoxVolume>()->SetSize({20, 1, 20});
    ASSERT_TRUE(stage->Attach<NavSurface>()->Bake());
    agent = scene().CreateObject("Agent");
    NavAgent* a = agent->Attach<NavAgent>();
    a->SetSpeed(3.0f);
    a->SetAcceleration(0.0f);
    ASSERT_TRUE(a->SetGoal({6, 0, 0}));
    RenderSettings::SetAmbient({1, 0, 0, 1});
  }

  UISystem* ui = nullptr;
  Camera* camera = nullptr;
  Witness* witness = nullptr;
  TextField* field = nullptr;
  SceneObject* agent = nullptr;
};

TEST(TwoEngines, NeitherSeesTheOthersCamerasCanvasesAnimatorsOrAgents) {
  World game;
  game.Furnish();
  World tool;  // made last: the current engine outside any frame

  EXPECT_EQ(&Engine::Get(), &tool.engine);
  EXPECT_EQ(Camera::Primary(), nullptr);
  EXPECT_EQ(Camera::Current(), nullptr);
  EXPECT_EQ(Navigation::ActiveSurface(), nullptr);
  EXPECT_EQ(TextField::Focused(), nullptr);
  EXPECT_TRUE(ui_tree::Canvases(tool.scene()).empty());
  EXPECT_TRUE(UILayer::All(tool.scene()).empty());
  EXPECT_TRUE(AnimPlayer::All(tool.scene()).empty());
  EXPECT_NE(RenderSettings::Ambient().g, 0.0f) << "the tool's scene keeps the default light";
  EXPECT_EQ(ui_tree::Canvases(game.scene()).size(), 1u);
  EXPECT_EQ(AnimPlayer::All(game.scene()).size(), 1u);
  EXPECT_EQ(TextField::Focused(game.scene()), game.field);

  // The tool's frames move nothing of the game's.
  for (int i = 0; i < 30; ++i) tool.engine.Step(1.0f / 60.0f);
  EXPECT_EQ(game.agent->position(), Vec3(0.0f));
  EXPECT_EQ(game.witness->seen, nullptr);

  // The game's frames do, and inside them its components see its own camera.
  for (int i = 0; i < 30; ++i) game.engine.Step(1.0f / 60.0f);
  EXPECT_NEAR(game.agent->position().x, 1.5f, 0.05f);
  EXPECT_EQ(game.witness->seen, game.camera);

  // Typed text reaches the field of the UI system's own engine.
  game.ui->HandleTextInput("7");
  EXPECT_EQ(game.field->text(), "7");
  tool.ui->HandleTextInput("8");
  EXPECT_EQ(game.field->text(), "7");
}

TEST(TwoEngines, EachHasItsOwnPointer) {
  World game;
  World tool;
  Pointer::QueueDown({100, 100});  // the current engine: the tool
  game.engine.Step(1.0f / 60.0f);
  tool.engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(game.witness->pointerDown);
  EXPECT_TRUE(tool.witness->pointerDown);
}

TEST(TwoEngines, TheCurrentEngineIsTheNewestAliveWhicheverDiesFirst) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  auto third = std::make_unique<Engine>();
  EXPECT_EQ(&Engine::Get(), third.get());
  third.reset();
  EXPECT_EQ(&Engine::Get(), second.get());
  first.reset();  // out of order: the second stays current
  EXPECT_EQ(&Engine::Get(), second.get());
  second.reset();
  EXPECT_FALSE(Engine::Exists());
  EXPECT_EQ(Engine::CurrentScene(), nullptr);
  EXPECT_EQ(Camera::Primary(), nullptr);
}

TEST(TwoEnginesDeathTest, AskingForTheEngineWhereNoneExistsSaysSo) {
  ASSERT_FALSE(Engine::Exists());
  EXPECT_DEATH(Engine::Get(), "no engine exists");
}

}  // namespace
