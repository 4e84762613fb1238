// Destruction, delayed work, weak handles and scene switching.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {
// Drives an Engine frame by frame and checks when objects, components, delayed calls and scenes
// come and go. Frames steps the engine at a fixed 1/60 s, so times in the tests are frame counts.
// The components count their own callbacks, and Ref handles show whether something is still alive
// after it was asked to go. Later tests cover component lookup by family, a child held past its
// parent, and the scene's count of watched moves.
struct Counter : Component {
  int updates = 0;
  int destroyed = 0;
  void OnUpdate() override { ++updates; }
  void OnDestroyed() override { ++destroyed; }
};

struct LifetimeFixture : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  void SetUp() override { scene = &engine.NewEmptyScene(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
};
}  // namespace

TEST_F(LifetimeFixture, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto* o = scene->CreateObject("O");
  auto* child = scene->CreateObject("Child", o);
  Ref<SceneObject> handle = o->ref();
  Ref<SceneObject> childHandle = child->ref();
  // Only O is named, but Child goes with it. After Frames(1) the raw pointers must not be used,
  // hence the handles.
  scene->Destroy(o);
  // Still there until the frame ends.
  EXPECT_TRUE(handle);
  EXPECT_EQ(scene->Find("O"), nullptr);  // but no longer found
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_TRUE(scene->roots().empty());
}

TEST_F(LifetimeFixture, DelayedDestroyWaitsForItsTime) {
  auto* o = scene->CreateObject("O");
  auto* c = o->Attach<Counter>();
  Ref<Counter> ref = c->ref<Counter>();
  scene->Destroy(o, 1.0f);
  Frames(59);  // 0.983 s
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->destroyed, 0);
  // 59 + 2 = 61 frames make about 1.017 s. Stopping at exactly 60 would rest on how sixty float
  // additions of 1/60 round, so the test steps one frame past the second.
  Frames(2);
  EXPECT_FALSE(ref);
}

// While a delayed destroy waits, the ends of frames with nothing due leave everything alone, and
// what is asked for meanwhile (a component detached, an object destroyed at once) still goes at
// the end of its own frame.
TEST_F(LifetimeFixture, WhatIsAskedForWhileADelayedDestroyWaitsGoesAtItsFramesEnd) {
  Ref<Counter> waiting = scene->CreateObject("Waiting")->Attach<Counter>()->ref<Counter>();
  auto* keeper = scene->CreateObject("Keeper");
  Counter* kept = keeper->Attach<Counter>();
  Ref<Counter> detached = keeper->Attach<Counter>()->ref<Counter>();
  Ref<Counter> gone = scene->CreateObject("Gone")->Attach<Counter>()->ref<Counter>();
  // 0.5 s is 30 frames. The detach and the immediate destroy below take up frames 6 and 7, about
  // 0.117 s in, so Waiting is still alive there; the last 30 frames bring the total to 37, about
  // 0.617 s.
  scene->Destroy(waiting->object(), 0.5f);
  Frames(5);
  keeper->Detach(detached.get());
  Frames(1);
  EXPECT_FALSE(detached) << "a detached component is freed at the end of its frame";
  EXPECT_EQ(keeper->components().size(), 1u);
  scene->Destroy(gone->object());
  Frames(1);
  EXPECT_FALSE(gone);
  ASSERT_TRUE(waiting);
  const int before = kept->updates;
  Frames(30);
  EXPECT_FALSE(waiting) << "the delayed destroy went at its time";
  EXPECT_EQ(kept->updates, before + 30) << "the others went on updating";
  EXPECT_EQ(scene->roots().size(), 1u);
}

TEST_F(LifetimeFixture, DelayedCallsRunOnceAndAreCancelledWithTheirObject) {
  auto* a = scene->CreateObject("A")->Attach<Counter>();
  auto* b = scene->CreateObject("B")->Attach<Counter>();
  int aCalls = 0, bCalls = 0;
  a->RegisterMethod("Ping", [&] { ++aCalls; });
  a->CallByNameLater("Ping", 0.5f);
  b->CallLater(0.5f, [&] { ++bCalls; });
  // B goes at the end of the first frame, long before its call is due at 0.5 s. The call would
  // raise bCalls, so a count of 0 shows that it was dropped with the object.
  scene->Destroy(b->object());
  // 40 frames are about 0.667 s, so some ten frames follow the due time. A call left in the queue
  // after it ran would raise aCalls above 1 in them.
  Frames(40);
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);
}

TEST_F(LifetimeFixture, InvokeOfAnUnknownMethodLogsAnError) {
  auto* a = scene->CreateObject("A")->Attach<Counter>();
  std::string last;
  log::SetSink([&](LogLevel l, const std::string& s) {
    if (l == LogLevel::Error) last = s;
  });
  // No frame is stepped in this test: the name is looked up when the call is asked for, and the
  // error is logged then, not after 0.1 s.
  a->CallByNameLater("Missing", 0.1f);
  // The sink holds a reference to last, so it is taken out before last goes out of scope.
  log::SetSink(nullptr);
  EXPECT_NE(last.find("Missing"), std::string::npos);
}

TEST_F(LifetimeFixture, LastSiblingMovesToTheEndOfItsParentsChildren) {
  auto* p = scene->CreateObject("P");
  auto* a = scene->CreateObject("A", p);
  scene->CreateObject("B", p);
  // Whatever the name suggests, the move puts A last: it goes from index 0 to 1 and B slides down
  // to 0.
  a->MoveToFront();
  EXPECT_EQ(p->ChildAt(1), a);
  EXPECT_EQ(p->ChildAt(0)->name(), "B");
  EXPECT_EQ(a->childIndex(), 1);
}

TEST_F(LifetimeFixture, ReparentingKeepsWorldOrLocalPlacement) {
  auto* p = scene->CreateObject("P");
  p->SetPosition({10, 0, 0});
  p->SetScaleInParent({2, 2, 2});
  auto* a = scene->CreateObject("A");
  a->SetPosition({12, 4, 0});
  // Keeping the world place means solving for the local one: (12 - 10) / 2 = 1 and (4 - 0) / 2 =
  // 2, with the parent at x = 10 and scale 2.
  a->SetParent(p, /*keepWorld=*/true);
  EXPECT_NEAR(glm::distance(a->position(), Vec3(12, 4, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(a->positionInParent(), Vec3(1, 2, 0)), 0.0f, 1e-5f);

  auto* b = scene->CreateObject("B");
  b->SetPositionInParent({1, 1, 0});
  // Here the local place stays and the world one follows from the parent: 10 + 2 * 1 = 12 and 0 +
  // 2 * 1 = 2.
  b->SetParent(p, /*keepWorld=*/false);
  EXPECT_NEAR(glm::distance(b->positionInParent(), Vec3(1, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b->position(), Vec3(12, 2, 0)), 0.0f, 1e-5f);
}

TEST_F(LifetimeFixture, SceneSwitchHappensAtTheEndOfTheFrameAndUnknownNamesAreRefused) {
  int built = 0;
  engine.RegisterScene("Next", [&](Scene& s) {
    ++built;
    s.CreateObject("InNext");
  });
  Ref<SceneObject> old = scene->CreateObject("Old")->ref();
  std::string error;
  log::SetSink([&](LogLevel l, const std::string& s) {
    if (l == LogLevel::Error) error = s;
  });
  // An unknown name is refused in the call itself: the error is there before a frame is stepped,
  // and no pending scene is left for the frame's end to switch to.
  engine.LoadScene("Nowhere");
  log::SetSink(nullptr);
  EXPECT_NE(error.find("Nowhere"), std::string::npos);
  EXPECT_TRUE(engine.pendingScene().empty());

  engine.LoadScene("Next");
  EXPECT_EQ(engine.scene()->name(), "Test");  // not yet
  Frames(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.scene()->name(), "Next");
  EXPECT_FALSE(old);
  EXPECT_NE(engine.scene()->Find("InNext"), nullptr);
  EXPECT_FLOAT_EQ(engine.scene()->timeSinceLoad(), 0.0f);
}

TEST_F(LifetimeFixture, FrameTimeIsCappedAtAThirdOfASecond) {
  struct DeltaProbe : Component {
    float seen = 0;
    void OnUpdate() override { seen = object()->scene()->engine()->delta(); }
  };
  auto* p = scene->CreateObject("P")->Attach<DeltaProbe>();
  engine.Step(5.0f);
  EXPECT_FLOAT_EQ(p->seen, 1.0f / 3.0f);
}

namespace {
// A family of components as the UI's visuals are one: the base names itself, two kinds under it.
class Shown : public Component {
 public:
  using ComponentFamily = Shown;
  virtual int Kind() const = 0;
};
class Square final : public Shown {
 public:
  int Kind() const override { return 1; }
};
class Round final : public Shown {
 public:
  int Kind() const override { return 2; }
};
class Unshown final : public Component {};
}  // namespace

TEST(ComponentLookup, AFamilyAndAFinalClassAreFoundByTheKindAttachNoted) {
  Engine engine;
  Scene& scene = engine.NewEmptyScene();
  SceneObject* o = scene.CreateObject("O");
  auto* none = o->Attach<Unshown>();
  auto* round = o->Attach<Round>();
  auto* square = o->Attach<Square>();
  EXPECT_EQ(SceneObject::ComponentAs<Shown>(none), nullptr);
  EXPECT_EQ(SceneObject::ComponentAs<Shown>(square), square);
  // Sharing a family is not enough for a final class: Round and Square are both Shown, yet asking
  // a Round for Square gives null.
  EXPECT_EQ(SceneObject::ComponentAs<Square>(round), nullptr);
  EXPECT_EQ(o->Find<Shown>(), round);  // the first of the family, in order of attaching
  EXPECT_EQ(o->Find<Square>(), square);
  EXPECT_EQ(o->FindAll<Shown>(), (std::vector<Shown*>{round, square}));
  // No frame is stepped after this, so Find has to skip the detached component at once, whenever
  // it is freed.
  o->Detach(round);
  EXPECT_EQ(o->Find<Shown>(), square);  // a detached one is no longer found
  EXPECT_EQ(scene.CreateObject("Empty")->Find<Shown>(), nullptr);
}

// A child something still holds outlives its destroyed parent: it reads as a root then, and its
// placement is its own (it read the freed parent's before, which the soak's sanitizer run caught).
TEST_F(LifetimeFixture, AChildThatOutlivesItsParentNoLongerPointsAtIt) {
  SceneObject* parent = scene->CreateObject("Parent");
  parent->SetPosition(Vec3(10, 0, 0));
  SceneObject* child = scene->CreateObject("Child", parent);
  child->SetPositionInParent(Vec3(1, 2, 3));
  std::shared_ptr<SceneObject> held = child->shared_from_this();
  // Asking for the matrix now matters: it makes the child work it out under the parent, 10 + 1 =
  // 11 in x, so the last check can tell a recomputed matrix from this old one.
  EXPECT_EQ(Vec3(held->toWorld()[3]), Vec3(11, 2, 3));  // its world matrix, kept
  scene->Destroy(parent);
  Frames(1);
  ASSERT_EQ(held.use_count(), 1) << "only the test holds the child now";
  EXPECT_EQ(held->parent(), nullptr);
  EXPECT_EQ(held->position(), Vec3(1, 2, 3));
  EXPECT_EQ(Vec3(held->toWorld()[3]), Vec3(1, 2, 3)) << "the matrix kept under the parent is stale";
}

// The scene's count of watched moves follows every change that moves a watched object, its
// own or an ancestor's, and no other; it stops once the last watch is given back.
TEST_F(LifetimeFixture, TheWatchedPlacementVersionFollowsEveryMoveOfAWatchedObjectAndNoOther) {
  SceneObject* holder = scene->CreateObject("Holder");
  SceneObject* watched = scene->CreateObject("Watched", holder);
  SceneObject* below = scene->CreateObject("Below", watched);
  SceneObject* other = scene->CreateObject("Other");
  SceneObject* aside = scene->CreateObject("Aside");
  // Watches are counted per object: the table gives these two back one at a time, and the first
  // return must not end the counting.
  watched->WatchPlacement();
  watched->WatchPlacement();  // a second watcher on the same object
  struct Step {
    const char* what;
    std::function<void()> act;
    bool counted;
  };
  // The rows run in order, each on the state the earlier ones left. The row about the old parent
  // needs Watched to sit under Aside by then, and the last two need both watches still held.
  const Step steps[] = {
      {"moved", [&] { watched->SetPosition({1, 0, 0}); }, true},
      {"moved in its parent", [&] { watched->SetPositionInParent({2, 0, 0}); }, true},
      {"turned", [&] { watched->SetRotation(QuatFromEuler({0, 90, 0})); }, true},
      {"scaled", [&] { watched->SetScaleInParent({2, 2, 2}); }, true},
      {"its parent moved", [&] { holder->SetPosition({0, 0, 5}); }, true},
      {"its parent turned", [&] { holder->TurnInParent({0, 1, 0}, 30); }, true},
      {"moved to another parent, keeping its local place", [&] { watched->SetParent(aside, false); },
       true},
      {"its new parent moved", [&] { aside->SetPosition({3, 0, 0}); }, true},
      {"its old parent moved", [&] { holder->SetPosition({0, 0, 9}); }, false},
      {"a child of it moved", [&] { below->SetPosition({7, 0, 0}); }, false},
      {"another object moved", [&] { other->SetPosition({4, 0, 0}); }, false},
      {"one watch given back, moved", [&] {
         watched->UnwatchPlacement();
         watched->SetPosition({5, 0, 0});
       }, true},
      {"the last watch given back, moved", [&] {
         watched->UnwatchPlacement();
         watched->SetPosition({6, 0, 0});
       }, false},
  };
  for (const Step& s : steps) {
    const unsigned long long before = scene->watchedPlacementVersion();
    s.act();
    EXPECT_EQ(scene->watchedPlacementVersion() != before, s.counted) << s.what;
  }
}
