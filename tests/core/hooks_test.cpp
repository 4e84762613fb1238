// The component life cycle: hook order, activation, start, update order.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"

using namespace engine;

namespace {
// One log for all components and systems of a test, so that the order between different objects
// can be compared. Entries read "id:event". Tests clear it just before the step they examine, to
// leave out what the setup logged.
std::vector<std::string> g_log;

// Writes each life cycle hook it receives to the log under its id. A hook that should not have run
// therefore shows up as an extra entry in the exact comparisons below.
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

// Gives each test its own engine with an empty scene. The log is global and outlives the fixture,
// so SetUp empties it before anything can write to it.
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
  // The root gets its recorder before the child exists, so the order expected below comes from the
  // whole batch being built first and its hooks run afterwards, each component's created directly
  // followed by its activated.
  t.build = [](SceneObject& root) {
    root.Attach<Recorder>("a");
    auto* child = root.scene()->CreateObject("Child", &root);
    child->Attach<Recorder>("b");
  };
  scene->Instantiate(t);
  // Created hooks of the batch run after the hierarchy exists, in creation order.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"a:created", "a:activated", "b:created", "b:activated"}));
  g_log.clear();
  engine.Step(1.0f / 60);
  // Starts form a pass of their own: b starts before a updates, so an update can count on the
  // start of every component in the batch having run.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(CoreFixture, InactiveObjectsNeitherStartNorUpdateAndReactivationNotifiesAgain) {
  auto* o = scene->CreateObject("O");
  o->Attach<Recorder>("r");
  // Switched off before the first step, so the component is created and activated but not started.
  // Its start stays due until a step finds it live.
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
  // Switching notifies at once, without a step in between, and a component that has already
  // started is not started again.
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
  // The child keeps its own flag; liveInTree also takes the parents into account. The two differ
  // here, because only the parent was switched off.
  EXPECT_TRUE(child->liveFlag());
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c:deactivated"}));
}

TEST_F(CoreFixture, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void OnUpdate() override {
      // The new object's created and activated hooks run inside this call, but its start and first
      // update wait for the next step. Without `done`, each update would add another object.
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
    // Has no update, yet must start in its place between the others.
    void OnBeforeFirstUpdate() override { g_log.push_back("s:start"); }
  };
  // Overrides no hook itself: its update is found in Recorder, so looking only at what the class
  // itself declares would miss it.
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
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "s:start", "i:start", "z:start", "a:update",
                                             "i:update", "z:update"}));
  // Silent logs nothing, so its flag is the one sign that it was started.
  EXPECT_TRUE(silent->started());
  g_log.clear();
  engine.Step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:update", "i:update", "z:update"}));
}

TEST_F(CoreFixture, PauseReachesActiveComponentsOnly) {
  scene->CreateObject("A")->Attach<Recorder>("a");
  auto* b = scene->CreateObject("B");
  b->Attach<Recorder>("b");
  // Switched off before the pause, so b hears neither the pause nor the resume.
  b->SetLive(false);
  g_log.clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:pause", "a:resume"}));
}

namespace {
// Each update switches its targets as it is told for the frame it is in: the frame loop keeps
// its list of live updaters while the scene's shape stays the same, so what an update switches
// must still reach the updates after it in that same frame.
class Switcher : public Component {
 public:
  // Logs before acting, so whatever the action causes comes after "switcher:update". The count
  // goes up at the end: the first update sees frame 0, and onFrame = n acts in update n + 1.
  void OnUpdate() override {
    g_log.push_back("switcher:update");
    if (onFrame && *onFrame == frame) action();
    ++frame;
  }
  // While empty, nothing is called. Set `action` along with it, since calling an empty
  // std::function throws.
  std::optional<int> onFrame;
  std::function<void()> action;
  int frame = 0;
};
}  // namespace

TEST_F(CoreFixture, WhatAnUpdateSwitchesAfterQuietFramesCountsForTheUpdatesAfterItThatFrame) {
  // The objects after the switcher: `later` live, `back` started and then switched off, `off`
  // never live, `disabled` with its component switched off.
  struct Objects {
    SceneObject *later, *back, *off;
    Recorder* disabled;
  };
  struct Case {
    const char* name;
    std::function<void(const Objects&)> act;
    // The exact logs of the step in which the action runs and of the step after it.
    std::vector<std::string> sameFrame, nextFrame;
  };
  // The switcher is created first, so its update comes before the others'. Updates keep creation
  // order whatever the order of switching: `back` still comes after `later`. A component that has
  // never started misses the current frame, as the starts are already over, and appears in the
  // next one with its start ahead of all updates. The delayed destroy waits 1/120 s, half a step,
  // so `later` still updates in the next step and is destroyed at its end.
  const std::vector<Case> cases = {
      {"a started one switched back on updates that very frame",
       [](const Objects& o) { o.back->SetLive(true); },
       {"switcher:update", "back:activated", "later:update", "back:update"},
       {"switcher:update", "later:update", "back:update"}},
      {"one never started is switched on now and starts next frame",
       [](const Objects& o) { o.off->SetLive(true); },
       {"switcher:update", "off:activated", "later:update"},
       {"off:start", "switcher:update", "later:update", "off:update"}},
      {"one switched off has no update from then on",
       [](const Objects& o) { o.later->SetLive(false); },
       {"switcher:update", "later:deactivated"},
       {"switcher:update"}},
      {"one whose component is switched off has no update from then on",
       [](const Objects& o) { o.later->components().front()->SetEnabled(false); },
       {"switcher:update", "later:deactivated"},
       {"switcher:update"}},
      {"one destroyed has no update from then on",
       [](const Objects& o) { o.later->scene()->Destroy(o.later); },
       {"switcher:update", "later:deactivated", "later:destroyed"},
       {"switcher:update"}},
      {"one destroyed later has its updates until then",
       [](const Objects& o) { o.later->scene()->Destroy(o.later, 1.0f / 120); },
       {"switcher:update", "later:update"},
       {"switcher:update", "later:update", "later:deactivated", "later:destroyed"}},
      {"an enabled component starts next frame",
       [](const Objects& o) { o.disabled->SetEnabled(true); },
       {"switcher:update", "disabled:activated", "later:update"},
       {"disabled:start", "switcher:update", "later:update", "disabled:update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so that no objects from the case before write to the log.
    scene = &engine.NewEmptyScene();
    auto* sw = scene->CreateObject("Host")->Attach<Switcher>();
    Objects o;
    o.later = scene->CreateObject("Later");
    o.later->Attach<Recorder>("later");
    o.back = scene->CreateObject("Back");
    o.back->Attach<Recorder>("back");
    o.off = scene->CreateObject("Off");
    o.off->Attach<Recorder>("off");
    // Off before any step has run, so it has no start behind it, unlike `back`, which is switched
    // off after the first step.
    o.off->SetLive(false);
    o.disabled = scene->CreateObject("Disabled")->Attach<Recorder>("disabled");
    o.disabled->SetEnabled(false);
    engine.Step(1.0f / 60);  // `back` starts
    o.back->SetLive(false);
    // The first step used frame 0 and the five quiet ones use 1 to 5, so the action falls in the
    // seventh step, the first one compared.
    sw->onFrame = 6;
    sw->action = [&] { c.act(o); };
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60);  // quiet frames, the shape unchanged
    g_log.clear();
    engine.Step(1.0f / 60);
    EXPECT_EQ(g_log, c.sameFrame);
    g_log.clear();
    engine.Step(1.0f / 60);
    EXPECT_EQ(g_log, c.nextFrame);
  }
}

namespace {
// Systems that each hear some of the frame's phases; which ones a class hears is read from the
// hooks it overrides (one inherits its hook from a base between it and System).
class Phased : public System {
 public:
  Phased(std::string id, int priority) : id_(std::move(id)), priority_(priority) {}
  int Priority() const override { return priority_; }

 protected:
  // Keeps the id in one place, so the derived systems name just the phase.
  void Note(const char* phase) { g_log.push_back(id_ + ":" + phase); }

 private:
  std::string id_;
  int priority_;
};
class Everything : public Phased {
 public:
  using Phased::Phased;
  void FixedStep(float) override { Note("fixed"); }
  void AfterUpdate(float) override { Note("after"); }
  void LateStep(float) override { Note("late"); }
  void Render() override { Note("render"); }
};
class LateOnly : public Phased {
 public:
  using Phased::Phased;
  void LateStep(float) override { Note("late"); }
};
class AfterAndRender : public Phased {
 public:
  using Phased::Phased;
  void AfterUpdate(float) override { Note("after"); }
  void Render() override { Note("render"); }
};
// Declares no hooks, so it is heard only if those of AfterAndRender count as its own.
class InheritsItsHooks final : public AfterAndRender {
 public:
  using AfterAndRender::AfterAndRender;
};
}  // namespace

TEST_F(CoreFixture, EachSystemHearsThePhasesItsClassHasHooksForInPriorityOrder) {
  // Added from the highest priority number to the lowest, so the order in the log can't come from
  // the order of adding. Lower numbers go first: after the update, "inherited" (0) comes before
  // "all" (1).
  engine.AddSystem<LateOnly>("late", 2);
  engine.AddSystem<Everything>("all", 1);
  engine.AddSystem<InheritsItsHooks>("inherited", 0);
  // Its priority would put it first in every phase, but it has no phase hook and so leaves no
  // entry.
  engine.AddSystem<Phased>("none", -1);
  g_log.clear();
  engine.Step(0.02f);  // one physics step due
  // Priority orders systems within a phase, not across phases: "all" finishes its fixed step
  // before "inherited" hears anything.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"all:fixed", "inherited:after", "all:after", "all:late",
                                      "late:late", "inherited:render", "all:render"}));
}
