// The component life cycle: hook order, activation, start, update order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {
// Every recorder writes to this one log, and the tests compare it whole, so a missing, extra or
// misplaced hook call fails them. Tests clear it midway to look at a single phase on its own.
std::vector<std::string> g_log;

// Logs its hooks as "id:event", so that the calls of several recorders in one scene can be told
// apart and their order read off.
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
  // Borrowed from the engine, which has to outlive every use of it.
  Scene* scene = nullptr;
  void SetUp() override {
    // The log is global and outlives each fixture, so entries from an earlier test would otherwise
    // show up in this one.
    g_log.clear();
    scene = &engine.NewEmptyScene();
  }
};
}  // namespace

TEST_F(CoreFixture, InstantiationRunsEveryCreatedHookBeforeAnyStartOrUpdate) {
  Template t;
  t.name = "Stage";
  // The callback fills in a root it is handed. It adds "a" before it creates the child, and the
  // expected hook order rests on that.
  t.build = [](SceneObject& root) {
    root.AddComponent<Recorder>("a");
    auto* child = root.scene()->CreateObject("Child", &root);
    child->AddComponent<Recorder>("b");
  };
  scene->Instantiate(t);
  // Created hooks of the batch run after the hierarchy exists, in creation order.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:created", "a:activated", "b:created",
                                             "b:activated"}));
  g_log.clear();
  engine.Step(1.0f / 60);
  // Starting and updating are two separate passes: "b" has started before "a" gets its first
  // update, so an update can count on its neighbours being started.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(CoreFixture, InactiveObjectsNeitherStartNorUpdateAndReactivationNotifiesAgain) {
  auto* o = scene->CreateObject("O");
  o->AddComponent<Recorder>("r");
  // Switched off before the first step, the component still has its start ahead of it; the start
  // runs in the first step that finds it active.
  o->SetActive(false);
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_TRUE(g_log.empty());
  o->SetActive(true);
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:activated", "r:start", "r:update"}));
  g_log.clear();
  o->SetActive(false);
  o->SetActive(true);
  // Both notifications arrive without a step in between. Start does not come again, since it has
  // already run.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r:deactivated", "r:activated"}));
}

TEST_F(CoreFixture, DeactivatingAParentSilencesTheWholeSubtree) {
  auto* parent = scene->CreateObject("P");
  auto* child = scene->CreateObject("C", parent);
  child->AddComponent<Recorder>("c");
  engine.Step(0.016f);
  g_log.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInTree());
  // The child's own flag is untouched; only the state combined with its ancestors turns off. That
  // lets the child come back with its parent without being switched on itself.
  EXPECT_TRUE(child->activeFlag());
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c:deactivated"}));
}

TEST_F(CoreFixture, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void OnUpdate() override {
      // The new component is created and activated at once, inside this update, but its start and
      // first update wait for the next step. The flag limits the spawning to one object, which
      // keeps the second step's log free of further entries.
      if (!done) object()->scene()->CreateObject("New")->AddComponent<Recorder>("n");
      done = true;
    }
    bool done = false;
  };
  scene->CreateObject("S")->AddComponent<Spawner>();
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
  // It declares no hooks itself, so its start and update are found only if inherited overrides
  // count.
  struct Inherited : Recorder {
    Inherited() : Recorder("i") {}
  };
  struct Silent : Component {};
  auto* o = scene->CreateObject("O");
  o->AddComponent<Recorder>("a");
  auto* silent = o->AddComponent<Silent>();
  o->AddComponent<StartOnly>();
  o->AddComponent<Inherited>();
  o->AddComponent<Recorder>("z");
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "s:start", "i:start", "z:start",
                                             "a:update", "i:update", "z:update"}));
  // A component without hooks leaves nothing in the log, yet it must still be marked as started.
  EXPECT_TRUE(silent->started());
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:update", "i:update", "z:update"}));
}

TEST_F(CoreFixture, PauseReachesActiveComponentsOnly) {
  scene->CreateObject("A")->AddComponent<Recorder>("a");
  auto* b = scene->CreateObject("B");
  b->AddComponent<Recorder>("b");
  // Switched off before the pause, so "b" hears neither the pause nor the resume.
  b->SetActive(false);
  g_log.clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:pause", "a:resume"}));
}
