// The component life cycle: hook order, activation, start, update order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void OnCreated() override { g_log.push_back(id_ + ":created"); }
  void OnActivated() override { g_log.push_back(id_ + ":activated"); }
  void OnDeactivated() override { g_log.push_back(id_ + ":deactivated"); }
  void OnBeforeFirstUpdate() override { g_log.push_back(id_ + ":start"); }
  void OnUpdate() override { g_log.push_back(id_ + ":update"); }
  void OnDestroyed() override { g_log.push_back(id_ + ":destroyed"); }
  void OnPauseChanged(bool p) override { g_log.push_back(id_ + (p ? ":pause" : ":resume")); }
  std::string id_;
};

struct CoreFixture : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  void SetUp() override {
    g_log.clear();
    scene = &engine.NewEmptyScene();
  }
};
}  // namespace

TEST_F(CoreFixture, InstantiationRunsEveryCreatedHookBeforeAnyStartOrUpdate) {
  Template t;
  t.name = "Stage";
  t.build = [](SceneObject& root) {
    root.Attach<Recorder>("a");
    auto* child = root.scene()->CreateObject("Child", &root);
    child->Attach<Recorder>("b");
  };
  scene->Instantiate(t);
  // Created hooks of the batch run after the hierarchy exists, in creation order.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:created", "a:activated", "b:created",
                                             "b:activated"}));
  g_log.clear();
  engine.Step(1.0f / 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(CoreFixture, InactiveObjectsNeitherStartNorUpdateAndReactivationNotifiesAgain) {
  auto* o = scene->CreateObject("O");
  o->Attach<Recorder>("r");
  o->SetLive(false);
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_TRUE(g_log.empty());
  o->SetLive(true);
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:activated", "r:start", "r:update"}));
  g_log.clear();
  o->SetLive(false);
  o->SetLive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:deactivated", "r:activated"}));
}

TEST_F(CoreFixture, DeactivatingAParentSilencesTheWholeSubtree) {
  auto* parent = scene->CreateObject("P");
  auto* child = scene->CreateObject("C", parent);
  child->Attach<Recorder>("c");
  engine.Step(0.016f);
  g_log.clear();
  parent->SetLive(false);
  EXPECT_FALSE(child->liveInTree());
  EXPECT_TRUE(child->liveFlag());
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c:deactivated"}));
}

TEST_F(CoreFixture, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void OnUpdate() override {
      if (!done) object()->scene()->CreateObject("New")->Attach<Recorder>("n");
      done = true;
    }
    bool done = false;
  };
  scene->CreateObject("S")->Attach<Spawner>();
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"n:created", "n:activated"}));
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"n:start", "n:update"}));
}

TEST_F(CoreFixture, EveryComponentStartsAndUpdatesInCreationOrderWhereverItsUpdateComesFrom) {
  // A class that only starts, one whose update is its base's, and one without any hook.
  struct StartOnly : Component {
    void OnBeforeFirstUpdate() override { g_log.push_back("s:start"); }
  };
  struct Inherited : Recorder {
    Inherited() : Recorder("i") {}
  };
  struct Silent : Component {};
  auto* o = scene->CreateObject("O");
  o->Attach<Recorder>("a");
  auto* silent = o->Attach<Silent>();
  o->Attach<StartOnly>();
  o->Attach<Inherited>();
  o->Attach<Recorder>("z");
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "s:start", "i:start", "z:start",
                                             "a:update", "i:update", "z:update"}));
  EXPECT_TRUE(silent->started());
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:update", "i:update", "z:update"}));
}

TEST_F(CoreFixture, PauseReachesActiveComponentsOnly) {
  scene->CreateObject("A")->Attach<Recorder>("a");
  auto* b = scene->CreateObject("B");
  b->Attach<Recorder>("b");
  b->SetLive(false);
  g_log.clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:pause", "a:resume"}));
}
