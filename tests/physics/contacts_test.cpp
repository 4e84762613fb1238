// Contact dispatch: trigger enter / stay / exit, collision enter once per touch, which pairs
// report at all, and what happens when callbacks deactivate or destroy objects.
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class ContactsTest : public PhysicsTest {
 protected:
  // The cleaner as the stages make it: an upright moving capsule, 0.3 in radius and 2 high.
  SceneObject* CapsuleCleaner(Vec3 center = Vec3(0.0f)) {
    SceneObject* cleaner = scene().CreateObject("Cleaner");
    auto* body = cleaner->Attach<CapsuleVolume>();
    body->SetBodyKind(BodyKind::Moving);
    body->SetRadius(0.3f);
    body->SetHeight(2.0f);
    body->SetCenter(center);
    return cleaner;
  }
};

TEST_F(ContactsTest, ATriggerReportsEnterThenStayOnEveryStepThenExitToBothSides) {
  auto* dirt = Box("Dirt", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
  auto* mover = Ball("Mover", {5, 0, 0}, 0.5f, BodyKind::Moving);
  Record(dirt->object());
  // Read inside the callback, because the point is which delta a component sees during the physics
  // step: the fixed step.
  float deltaInCallback = 0;
  Record(mover->object())->react = [&](const std::string&, Component&) {
    deltaInCallback = Time::Delta();
  };
  Step();
  EXPECT_EQ(Take(), Lines{});

  mover->object()->SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(),
            (Lines{"Dirt enter Mover", "Mover enter Dirt", "Dirt stay Mover", "Mover stay Dirt"}));
  EXPECT_FLOAT_EQ(deltaInCallback, Time::kFixedStep);
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(Take(), (Lines{"Dirt stay Mover", "Mover stay Dirt"})) << i;
  }
  // Two steps in one long frame: a stay for each.
  engine.Step(2 * Time::kFixedStep);
  EXPECT_EQ(Take().size(), 4u);

  mover->object()->SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt exit Mover", "Mover exit Dirt"}));
  Step();
  EXPECT_EQ(Take(), Lines{});
}

// Components whose classes override one hook each, and one that has its hook from its base.
struct Noter : Component {
  // Must be set before the first step, since Note writes through it unchecked. The lines leave out
  // the own object's name because the listeners all sit on one object.
  Lines* out = nullptr;
  void Note(const char* event, Component& other) {
    out->push_back(std::string(event) + " " + other.object()->name());
  }
};
struct OnlyEnter : Noter {
  void OnOverlapBegin(Collider& o) override { Note("enter", o); }
};
struct OnlyStay : Noter {
  void OnOverlapStay(Collider& o) override { Note("stay", o); }
};
struct OnlyExit : Noter {
  void OnOverlapEnd(Collider& o) override { Note("exit", o); }
};
struct OnlyHit : Noter {
  void OnTouchBegin(Collider& o) override { Note("hit", o); }
};
// Declares no hook of its own, so it hears stays only if an inherited override counts as having
// the hook.
struct StayFromItsBase : OnlyStay {};

TEST_F(ContactsTest, EachEventReachesTheComponentsWhoseClassHasItsHookWhereverItComesFrom) {
  Box("Dirt", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
  Box("Wall", {0, 0, 10}, {3, 3, 3}, BodyKind::Static);
  auto* mover = Ball("Mover", {5, 0, 0}, 0.5f, BodyKind::Moving);
  Lines heard;
  mover->object()->Attach<OnlyHit>()->out = &heard;
  mover->object()->Attach<OnlyExit>()->out = &heard;
  mover->object()->Attach<OnlyStay>()->out = &heard;
  mover->object()->Attach<OnlyEnter>()->out = &heard;
  mover->object()->Attach<StayFromItsBase>()->out = &heard;
  Step();
  mover->object()->SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(heard, (Lines{"enter Dirt", "stay Dirt", "stay Dirt"}));
  heard.clear();
  mover->object()->SetPosition({0, 0, 8.2f});
  Step();
  EXPECT_EQ(heard, (Lines{"exit Dirt", "hit Wall"}));
}

// A side that was live at the enter counts as told even if nothing on it heard the enter, so a
// listener added later hears the stays and the exit.
TEST_F(ContactsTest, AListenerAddedDuringAContactHearsItsStaysAndItsExit) {
  Record(Box("Dirt", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object());
  SceneObject* mover = Ball("Mover", {0.5f, 0, 0}, 0.5f, BodyKind::Moving)->object();
  Step(2);
  EXPECT_EQ(Take(), (Lines{"Dirt enter Mover", "Dirt stay Mover", "Dirt stay Mover"}));
  Record(mover);
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt stay Mover", "Mover stay Dirt"}));
  mover->SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt exit Mover", "Mover exit Dirt"}));
}

// As many pairs as in the last step, but not the same ones: one ended and another began.
TEST_F(ContactsTest, APairThatEndsInTheStepAnotherBeginsIsStillAnExit) {
  Record(Box("Dirt", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object());
  SceneObject* a = Ball("A", {0.5f, 0, 0}, 0.5f, BodyKind::Moving)->object();
  SceneObject* b = Ball("B", {5, 0, 0}, 0.5f, BodyKind::Moving)->object();
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt enter A", "Dirt stay A"}));
  a->SetPosition({-5, 0, 0});
  b->SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt exit A", "Dirt enter B", "Dirt stay B"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt stay B"}));
}

// Each block reaches 1.5 from its centre, so centres less than 3 apart overlap: 2.5 touches, 6 is
// clear, 2.9 touches again. Staying in touch for four steps gives a single hit per side, and a new
// one needs a step spent apart.
TEST_F(ContactsTest, TwoSolidsReportCollisionEnterOncePerTouch) {
  auto* wall = Box("Wall", {0, 0, 0}, {3, 3, 3}, BodyKind::Static);
  auto* stone = Box("Stone", {2.5f, 0, 0}, {3, 3, 3}, BodyKind::Moving);
  Record(wall->object());
  Record(stone->object());
  Step(4);
  EXPECT_EQ(Take(), (Lines{"Wall hit Stone", "Stone hit Wall"}));
  stone->object()->SetPosition({6, 0, 0});
  Step();
  EXPECT_EQ(Take(), Lines{});  // no exit for solids
  stone->object()->SetPosition({2.9f, 0, 0});
  Step(2);
  EXPECT_EQ(Take(), (Lines{"Wall hit Stone", "Stone hit Wall"}));
}

// At 3.0 the faces coincide and nothing is reported; at 2.95 the stones sink 0.05 into each other
// and both sides record a hit, hence 2. Were bare face contact to count, neighbours on the grid
// would report each other constantly.
TEST_F(ContactsTest, ShapesThatOnlyTouchAtTheirFacesDoNotCount) {
  // Stones resting side by side on the 3-unit grid.
  const std::pair<float, size_t> cases[] = {{3.0f, 0}, {3.1f, 0}, {2.95f, 2}};
  for (auto [gap, count] : cases) {
    engine.NewEmptyScene();
    Record(Box("A", {0, 0, 0}, {3, 3, 3}, BodyKind::Moving)->object());
    Record(Box("B", {gap, 0, 0}, {3, 3, 3}, BodyKind::Moving)->object());
    Step();
    EXPECT_EQ(Take().size(), count) << gap;
  }
}

// The boxes overlap by 1 in each case, so only kinds and flags decide. Two Static bodies report
// nothing, whatever their flags. With a Moving body in the pair, one trigger is enough for enter
// and stay; two solids give a hit.
TEST_F(ContactsTest, WhichPairsReportWhat) {
  struct Case {
    BodyKind kindA;
    bool triggerA;
    BodyKind kindB;
    bool triggerB;
    Lines expected;
  };
  const auto S = BodyKind::Static, M = BodyKind::Moving;
  const Case cases[] = {
      {S, false, S, false, {}},
      {S, true, S, false, {}},
      {S, true, S, true, {}},
      {S, true, M, false, {"A enter B", "B enter A", "A stay B", "B stay A"}},
      {S, false, M, true, {"A enter B", "B enter A", "A stay B", "B stay A"}},
      {M, true, M, true, {"A enter B", "B enter A", "A stay B", "B stay A"}},
      {M, false, M, false, {"A hit B", "B hit A"}},
      {S, false, M, false, {"A hit B", "B hit A"}},
  };
  int i = 0;
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    Record(Box("A", {0, 0, 0}, {2, 2, 2}, c.kindA, c.triggerA)->object());
    Record(Box("B", {1, 0, 0}, {2, 2, 2}, c.kindB, c.triggerB)->object());
    Step();
    EXPECT_EQ(Take(), c.expected) << "case " << i++;
  }
}

TEST_F(ContactsTest, CollidersOfOneObjectNeverReportEachOther) {
  // A stone: a solid block and a tie volume of the same size on one object.
  auto stone = [&](const std::string& name, Vec3 pos) {
    auto* solid = Box(name, pos, {2.9f, 3, 2.9f}, BodyKind::Moving);
    auto* tie = solid->object()->Attach<BoxVolume>();
    tie->SetSize({2.9f, 3, 2.9f});
    tie->SetSensor(true);
    tie->SetBodyKind(BodyKind::Moving);
    Record(solid->object());
    return solid->object();
  };
  stone("A", {0, 1.5f, 0});
  Step(2);
  EXPECT_EQ(Take(), Lines{});
  // Two stones in one cell: solid against solid, and each volume against both parts of the
  // other stone, never against its own.
  stone("B", {1, 1.5f, 0});
  Step();
  const Lines events = Take();
  for (const std::string& e : events)
    EXPECT_TRUE(e == "A enter B" || e == "B enter A" || e == "A stay B" || e == "B stay A" ||
                e == "A hit B" || e == "B hit A")
        << e;
  EXPECT_EQ(std::count(events.begin(), events.end(), "A enter B"), 3);
  EXPECT_EQ(std::count(events.begin(), events.end(), "A hit B"), 1);
}

TEST_F(ContactsTest, APairCountsOnlyWhenEachLayerIsInTheOthersMask) {
  struct Case {
    uint32_t layerA, maskA, layerB, maskB;
    bool reports;
  };
  const Case cases[] = {
      {1, kLayerAll, 1, kLayerAll, true}, {1, 2, 2, 1, true},  {1, 2, 2, 2, false},
      {1, 1, 2, kLayerAll, false},        {4, 0, 4, 4, false}, {6, 2, 2, 4, true},
  };
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    auto* a = Box("A", {0, 0, 0}, {2, 2, 2}, BodyKind::Moving, true);
    auto* b = Box("B", {1, 0, 0}, {2, 2, 2}, BodyKind::Moving);
    a->SetLayer(c.layerA);
    a->SetMask(c.maskA);
    b->SetLayer(c.layerB);
    b->SetMask(c.maskB);
    Record(a->object());
    Step();
    EXPECT_EQ(!Take().empty(), c.reports)
        << c.layerA << "/" << c.maskA << " " << c.layerB << "/" << c.maskB;
  }
}

TEST_F(ContactsTest, LeavingEndsContactsWithAnExitToTheSurvivorAndComingBackStartsWithEnter) {
  struct Case {
    const char* how;
    std::function<void(SceneObject& mover, bool back)> toggle;
  };
  const Case cases[] = {
      {"object", [](SceneObject& m, bool back) { m.SetLive(back); }},
      {"parent", [](SceneObject& m, bool back) { m.parent()->SetLive(back); }},
      {"collider disabled",
       [](SceneObject& m, bool back) { m.Find<Collider>()->SetEnabled(back); }},
  };
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    Record(Box("Dirt", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object());
    SceneObject* holder = scene().CreateObject("Holder");
    SceneObject* mover =
        Box("Mover", {0, 0, 0}, {1, 1, 1}, BodyKind::Moving, false, holder)->object();
    Record(mover);
    Step();
    Take();
    c.toggle(*mover, false);
    Step();
    EXPECT_EQ(Take(), Lines{"Dirt exit Mover"}) << c.how;
    Step();
    EXPECT_EQ(Take(), Lines{}) << c.how;
    c.toggle(*mover, true);
    Step();
    EXPECT_EQ(Take(),
              (Lines{"Dirt enter Mover", "Mover enter Dirt", "Dirt stay Mover", "Mover stay Dirt"}))
        << c.how;
    // Gone and back between two steps still counts as leaving.
    c.toggle(*mover, false);
    c.toggle(*mover, true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Dirt exit Mover", "Dirt enter Mover", "Mover enter Dirt",
                             "Dirt stay Mover", "Mover stay Dirt"}))
        << c.how;
  }
}

// Destroyed objects hear no exit of their own; only Dirt does.
TEST_F(ContactsTest, DestroyingAnObjectEndsItsContactsWithAnExitToTheSurvivor) {
  Record(Box("Dirt", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object());
  SceneObject* stone = Box("Stone", {0, 0, 0}, {1, 1, 1}, BodyKind::Moving)->object();
  SceneObject* coin = Box("Coin", {0.5f, 0, 0}, {1, 1, 1}, BodyKind::Moving)->object();
  Record(stone);
  Record(coin);
  Step();
  // Drops the first enters and stays, and also the hit between Stone and Coin, which overlap as
  // two solids.
  Take();
  scene().Destroy(stone);
  scene().Destroy(coin, 0.05f);  // after two and a half more steps
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt exit Stone", "Dirt stay Coin", "Coin stay Dirt"}));
  // The coin's delay runs out during the second of these steps, the third since Destroy was
  // called. That step still reports its stay, and the exit comes in the one after.
  Step(2);
  EXPECT_EQ(Take(),
            (Lines{"Dirt stay Coin", "Coin stay Dirt", "Dirt stay Coin", "Coin stay Dirt"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt exit Coin"}));  // the coin's object is readable in the exit
  EXPECT_EQ(world->colliderCount(), 1u);
}

TEST_F(ContactsTest, ACallbackThatDestroysTheOtherObjectIsTheLastItHearsOfIt) {
  auto* pickup = Record(Box("Pickup", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object());
  // Reacts to enter alone because the pickup also gets an exit for each ball on the next step;
  // without the test it would ask for the same objects to be destroyed again.
  pickup->react = [&](const std::string& event, Component& other) {
    if (event == "enter") scene().Destroy(other.object());
  };
  SceneObject* mover = Ball("Mover", {0, 0, 0}, 0.5f, BodyKind::Moving)->object();
  Record(mover);
  Record(Ball("Other", {0.2f, 0, 0}, 0.5f, BodyKind::Moving)->object());
  // Both balls are destroyed by the pickup during this step, so no stay follows the enters, and
  // the hit between the two overlapping balls is not delivered either.
  Step();
  // The mover, destroyed by the pickup's enter, hears nothing; the other mover's contacts go on.
  EXPECT_EQ(Take(), (Lines{"Pickup enter Mover", "Pickup enter Other"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"Pickup exit Mover", "Pickup exit Other"}));
}

TEST_F(ContactsTest, ACallbackThatDeactivatesItsOwnObjectStopsEveryLaterCallToIt) {
  SceneObject* spot = Box("Spot", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object();
  Record(spot)->react = [&](const std::string&, Component&) { spot->SetLive(false); };
  Record(spot);  // a second component on the same object
  Record(Ball("Mover", {0, 0, 0}, 0.5f, BodyKind::Moving)->object());
  Step(3);
  EXPECT_EQ(Take(), Lines{"Spot enter Mover"});
}

// The balls join as A, B, C at x = 20, 30 and 40, with Volume last. They are then moved in as C,
// A, B to x = 0, 1 and 2, so an order taken from the moves or the positions would show up. Spaced
// 1 apart with radius 0.5, they only touch each other and add no hits.
TEST_F(ContactsTest, SimultaneousContactsComeInTheOrderTheCollidersJoined) {
  float x = 10;
  for (const char* name : {"A", "B", "C"})
    Record(Ball(name, {x += 10, 0, 0}, 0.5f, BodyKind::Moving)->object());
  Record(Box("Volume", {0, 0, 0}, {4, 4, 4}, BodyKind::Static, true)->object());
  // Lets the colliders join while they are still apart, which settles their order before any
  // contact.
  Step();
  x = -1;
  for (const char* name : {"C", "A", "B"}) scene().Find(name)->SetPosition({x += 1, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"A enter Volume", "Volume enter A", "B enter Volume", "Volume enter B",
                           "C enter Volume", "Volume enter C", "A stay Volume", "Volume stay A",
                           "B stay Volume", "Volume stay B", "C stay Volume", "Volume stay C"}));
}

TEST_F(ContactsTest, ChangesToAColliderArePickedUpAtTheNextStep) {
  auto* volume = Box("Volume", {10, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
  auto* mover = Box("Mover", {0, 0, 0}, {1, 1, 1}, BodyKind::Moving);
  Record(mover->object());
  Step();
  volume->object()->SetPosition({0, 0, 0});  // a static volume placed after it joined
  Step();
  EXPECT_EQ(Take(), (Lines{"Mover enter Volume", "Mover stay Volume"}));
  volume->SetSensor(false);  // counts as leaving and joining again
  Step();
  EXPECT_EQ(Take(), (Lines{"Mover exit Volume", "Mover hit Volume"}));
  volume->SetSize({0.2f, 0.2f, 0.2f});
  volume->SetCenter({3, 0, 0});
  mover->object()->SetPosition({0, 5, 0});
  Step();
  mover->object()->SetPosition({3, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Mover hit Volume"}));
}

// A collider that stood still for a few steps is not looked at again unless something it is
// made of changed: every such thing, changed after quiet steps, must still be picked up.
TEST_F(ContactsTest, EachChangeAfterQuietStepsIsPickedUp) {
  struct Room {
    SceneObject* holder;
    BoxVolume* volume;
    CapsuleVolume* mover;
  };
  struct Case {
    const char* what;
    std::function<void(Room&)> before;  // how the room differs from the plain one, if at all
    std::function<void(Room&)> change;
  };
  const Case cases[] = {
      {"the mover's place", nullptr,
       [](Room& r) { r.mover->object()->SetPosition({0.8f, 0, 0}); }},
      {"the volume's parent's place", nullptr,
       [](Room& r) { r.holder->SetPosition({1.2f, 0, 0}); }},
      {"the volume's turn", nullptr,
       [](Room& r) { r.volume->object()->SetAnglesInParent({0, 90, 0}); }},
      {"the volume's scale", nullptr,
       [](Room& r) { r.volume->object()->SetScaleInParent({4, 1, 1}); }},
      {"the volume's centre", nullptr, [](Room& r) { r.volume->SetCenter({1.5f, 0, 0}); }},
      {"the box's size", nullptr, [](Room& r) { r.volume->SetSize({4, 1, 6}); }},
      {"the capsule's radius", nullptr, [](Room& r) { r.mover->SetRadius(1.8f); }},
      {"the capsule's height", nullptr, [](Room& r) { r.mover->SetHeight(3.4f); }},
      {"the volume's sensor",
       [](Room& r) {
         r.volume->SetSensor(false);
         r.mover->object()->SetPosition({0.8f, 0, 0});
       },
       [](Room& r) { r.volume->SetSensor(true); }},
      {"the mover's body",
       [](Room& r) {
         r.mover->SetBodyKind(BodyKind::Static);
         r.mover->object()->SetPosition({0.8f, 0, 0});
       },
       [](Room& r) { r.mover->SetBodyKind(BodyKind::Moving); }},
      {"the volume's layer",
       [](Room& r) {
         r.volume->SetLayer(2);
         r.mover->SetMask(1);
         r.mover->object()->SetPosition({0.8f, 0, 0});
       },
       [](Room& r) { r.volume->SetLayer(1); }},
      {"the mover's mask",
       [](Room& r) {
         r.mover->SetMask(2);
         r.mover->object()->SetPosition({0.8f, 0, 0});
       },
       [](Room& r) { r.mover->SetMask(kLayerAll); }},
  };
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    // A trigger bar along Z, 1 wide, and beside it a capsule lying along X (turned about Z),
    // a ball for now (its height is its diameter), 0.5 clear of the bar.
    Room r;
    r.holder = scene().CreateObject("Holder");
    r.volume = Box("Volume", {0, 0, 0}, {1, 1, 6}, BodyKind::Static, true, r.holder);
    SceneObject* m = scene().CreateObject("Mover");
    m->SetPosition({2, 0, 0});
    m->SetAnglesInParent({0, 0, 90});
    r.mover = m->Attach<CapsuleVolume>();
    r.mover->SetBodyKind(BodyKind::Moving);
    r.mover->SetRadius(0.5f);
    r.mover->SetHeight(1.0f);
    Record(m);
    if (c.before) c.before(r);
    Step(3);
    Take();
    c.change(r);
    Step();
    EXPECT_EQ(Take(), (Lines{"Mover enter Volume", "Mover stay Volume"})) << c.what;
  }
}

// A step after which nothing moved, changed, joined or left reuses the last one's contact
// points: whatever ends or begins a contact after quiet steps must still be seen, also when a
// ray cast brought the world up to date before the step.
TEST_F(ContactsTest, ContactsThatEndOrBeginAfterQuietStepsAreSeen) {
  struct Room {
    BoxVolume* volume;
    BoxVolume* mover;
  };
  struct Case {
    const char* what;
    bool inside;  // whether the mover starts in the volume
    std::function<void(Room&)> change;
    Lines expected;
  };
  auto castRay = [] {
    RayHit hit;
    Physics::CastRay({{0, 10, 0}, {0, -1, 0}}, Physics::kUnlimited, hit);
  };
  const Case cases[] = {
      {"the mover moved out", true,
       [](Room& r) { r.mover->object()->SetPosition({5, 0, 0}); }, {"Mover exit Volume"}},
      {"the mover moved out, then a ray cast", true,
       [&](Room& r) {
         r.mover->object()->SetPosition({5, 0, 0});
         castRay();
       },
       {"Mover exit Volume"}},
      {"the volume shrunk", true, [](Room& r) { r.volume->SetSize({0.5f, 0.5f, 0.5f}); },
       {"Mover exit Volume"}},
      {"the volume disabled", true, [](Room& r) { r.volume->SetEnabled(false); },
       {"Mover exit Volume"}},
      {"the volume destroyed", true, [this](Room& r) { scene().Destroy(r.volume->object()); },
       {"Mover exit Volume"}},
      {"the mover moved in, then a ray cast", false,
       [&](Room& r) {
         r.mover->object()->SetPosition({0, 0, 0});
         castRay();
       },
       {"Mover enter Volume", "Mover stay Volume"}},
      {"a volume made where the mover is", false,
       [this](Room&) { Box("Other", {5, 0, 0}, {2, 2, 2}, BodyKind::Static, true); },
       {"Mover enter Other", "Mover stay Other"}},
  };
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    Room r;
    r.volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
    r.mover = Box("Mover", c.inside ? Vec3(0.9f, 0, 0) : Vec3(5, 0, 0), {1, 1, 1},
                  BodyKind::Moving);
    Record(r.mover->object());
    Step(3);
    Take();
    c.change(r);
    Step();
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
}

TEST_F(ContactsTest, ACapsuleCharacterStandingInADirtVolume) {
  auto* dirt = Box("Dirt", {0, 0.5f, 0}, {4, 1, 4}, BodyKind::Static, true);
  SceneObject* cleaner = CapsuleCleaner();
  cleaner->SetPosition({1.9f, 1.0f, 0});  // within 2 units of the spot's origin
  Record(dirt->object());
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt enter Cleaner", "Dirt stay Cleaner"}));
  cleaner->SetPosition({2.5f, 1.0f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Dirt exit Cleaner"}));
}

TEST_F(ContactsTest, ACapsuleWalkedThroughADirtVolumeOverlapsWhereverItsShapeReachesIn) {
  // Deep in, the capsule's core meets the box's and no depth is measured; near the edge the
  // full test decides, and so it does for a pair that was apart at its last test, however deep
  // the capsule now is. Every step moves the cleaner, so every step is tested anew.
  auto* dirt = Box("Dirt", {0, 0.5f, 0}, {4, 1, 4}, BodyKind::Static, true);
  SceneObject* cleaner = CapsuleCleaner({0, 1.0f, 0});
  Record(dirt->object());
  struct Case {
    float x;
    Lines expected;
  };
  const Case walk[] = {
      {0.0f, {"Dirt enter Cleaner", "Dirt stay Cleaner"}},
      {1.9f, {"Dirt stay Cleaner"}},   // cores meet
      {2.1f, {"Dirt stay Cleaner"}},   // only the radius reaches in, 0.2
      {2.28f, {"Dirt stay Cleaner"}},  // 0.02 in
      {2.31f, {"Dirt exit Cleaner"}},  // 0.01 apart
      {1.0f, {"Dirt enter Cleaner", "Dirt stay Cleaner"}},  // from apart straight to deep in
      {-2.1f, {"Dirt stay Cleaner"}},                       // from deep in to the radius only
      {-1.5f, {"Dirt stay Cleaner"}},                       // and back to cores that meet
      {-2.4f, {"Dirt exit Cleaner"}},
      {2.5f, {}},
      {0.0f, {"Dirt enter Cleaner", "Dirt stay Cleaner"}},  // across the whole box in one step
  };
  for (const Case& c : walk) {
    cleaner->SetPosition({c.x, 0.0f, 0.5f});
    Step();
    EXPECT_EQ(Take(), c.expected) << "at x = " << c.x;
  }
}

TEST_F(ContactsTest, ACapsuleInADirtVolumeOverlapsAsTheirShapesDoHoweverEitherIsTurned) {
  // Each pose follows one deep in, so the pair overlapped at its last test and its cores are
  // looked at first: an end of the capsule's core inside the box's core is told apart from
  // one that would be inside if either shape were not turned.
  auto* dirt = Box("Dirt", {0, 0.5f, 0}, {4, 1, 4}, BodyKind::Static, true);
  SceneObject* cleaner = CapsuleCleaner();
  struct Case {
    const char* what;
    Vec3 dirtAngles;
    Vec3 cleanerAngles;
    Vec3 at;
    bool overlaps;
  };
  // Turned dirt reaches out to the corners of its bounds, so the pairs below are all tested.
  const Case poses[] = {
      {"dirt turned about Y, upright off its face", {0, 45, 0}, {0, 0, 0}, {1.9f, 0.5f, 1.9f},
       false},
      {"dirt turned about Y, the radius in", {0, 45, 0}, {0, 0, 0}, {1.55f, 0.5f, 1.55f}, true},
      {"dirt turned about Z, lying above it", {0, 0, 45}, {90, 0, 0}, {0, 1.8f, 0}, false},
      {"lying with one end in", {0, 0, 0}, {0, 0, 90}, {2.5f, 0.5f, 0}, true},
  };
  for (const Case& c : poses) {
    dirt->object()->SetAngles(c.dirtAngles);
    cleaner->SetAngles(c.cleanerAngles);
    cleaner->SetPosition({0, 0.5f, 0});
    Step();
    ASSERT_EQ(world->contactCount(), 1u) << c.what;
    cleaner->SetPosition(c.at);
    Step();
    EXPECT_EQ(world->contactCount(), c.overlaps ? 1u : 0u) << c.what;
  }
}

// The first callback replaces the scene while more calls are due: the mover's own enter, the
// contacts of Other and the stays. None may arrive, as their objects went with the scene. The
// record and the world belong to the fixture, so both can still be checked afterwards.
TEST_F(ContactsTest, TearingTheSceneDownInsideACallbackDeliversNothingMore) {
  Record(Box("Spot", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object())->react =
      [&](const std::string&, Component&) { engine.NewEmptyScene(); };
  Record(Ball("Mover", {0, 0, 0}, 0.5f, BodyKind::Moving)->object());
  Record(Ball("Other", {0, 0, 0}, 0.5f, BodyKind::Moving)->object());
  Step();
  EXPECT_EQ(Take(), Lines{"Spot enter Mover"});
  Step();
  EXPECT_EQ(Take(), Lines{});
  EXPECT_EQ(world->colliderCount(), 0u);
  EXPECT_EQ(world->contactCount(), 0u);
}

// The crate's width of -2 is taken as 2, so it ends at x = 1 and overlaps the wall, which starts
// at 0.5. The capture is set up before the crate is made, so no warning about it can be missed.
TEST_F(ContactsTest, BadShapeSizesAreLoggedAndReplacedBySoundOnes) {
  LogCapture log;
  auto* box = Box("Crate", {0, 0, 0}, {-2, 0, 2}, BodyKind::Moving);
  Record(box->object());
  Box("Wall", {1.5f, 0, 0}, {2, 2, 2}, BodyKind::Static);
  Step();
  EXPECT_TRUE(log.Has("'Crate'"));
  EXPECT_TRUE(log.Has("size.x is -2"));
  EXPECT_TRUE(log.Has("size.y is 0"));
  EXPECT_EQ(Take(), Lines{"Crate hit Wall"});  // the crate is 2 wide, as |-2| says
  // Logged once, not on every step.
  const size_t lines = log.lines.size();
  Step(3);
  EXPECT_EQ(log.lines.size(), lines);
}

// Calls the world without going through the engine's frame and expects the same events as from
// Step(). Only Dirt records, hence one line per event, and the overlapping pair counts as one
// contact, not one per side.
TEST_F(ContactsTest, TheWorldCanBeSteppedDirectly) {
  Record(Box("Dirt", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true)->object());
  Ball("Mover", {0, 0, 0}, 0.5f, BodyKind::Moving);
  world->FixedStep(Time::kFixedStep);
  EXPECT_EQ(Take(), (Lines{"Dirt enter Mover", "Dirt stay Mover"}));
  EXPECT_EQ(world->contactCount(), 1u);
  EXPECT_EQ(PhysicsWorld::Instance(), world);
}

}  // namespace
}  // namespace physics_test
