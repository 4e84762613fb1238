// 2D sensor contacts: trigger enter once per touch, to both objects, following the objects'
// X/Y placement, turn about Z, scale and offset.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// Both helpers hand back the collider, not the object, so a test can change the shape directly and
// reach the placement through object().
class Contacts2DTest : public PhysicsTest {
 protected:
  BoxArea2D* Box2D(const std::string& name, Vec3 pos, Vec2 size, BodyKind kind, bool trigger) {
    SceneObject* o = scene().CreateObject(name);
    o->SetPositionInParent(pos);
    auto* c = o->Attach<BoxArea2D>();
    c->SetSize(size);
    c->SetBodyKind(kind);
    c->SetSensor(trigger);
    return c;
  }
  CircleArea2D* Circle(const std::string& name, Vec3 pos, float radius, BodyKind kind,
                           bool trigger = false) {
    SceneObject* o = scene().CreateObject(name);
    o->SetPositionInParent(pos);
    auto* c = o->Attach<CircleArea2D>();
    c->SetRadius(radius);
    c->SetBodyKind(kind);
    c->SetSensor(trigger);
    return c;
  }
};

TEST_F(Contacts2DTest, ASensorReportsEnterToBothObjectsOncePerTouch) {
  Record(Box2D("Coin2D", {0, 0, 0}, {1, 1}, BodyKind::Static, true)->object());
  SceneObject* finger = Circle("Finger", {4, 0, 0}, 0.25f, BodyKind::Moving)->object();
  Record(finger);
  Step();
  EXPECT_EQ(Take(), Lines{});
  // The finger's edge reaches x 0.35, inside the coin's edge at 0.5.
  finger->SetPosition({0.6f, 0, 7});  // Z plays no part
  // Three steps in touch must still give one enter for each object.
  Step(3);
  EXPECT_EQ(Take(), (Lines{"Coin2D enter2d Finger", "Finger enter2d Coin2D"}));
  finger->SetPosition({4, 0, 0});
  // The step with the finger away is needed: without it the world would see one unbroken touch and
  // report no second enter. Take empties the record, so the next check sees this second touch
  // alone.
  Step();
  finger->SetPosition({0, -0.6f, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Coin2D enter2d Finger", "Finger enter2d Coin2D"}));
  EXPECT_EQ(world->collider2DCount(), 2u);
  // The 3D half does not see 2D colliders.
  RayHit hit;
  // The ray runs along Z straight through the coin, so it misses only because the coin is 2D.
  EXPECT_FALSE(Physics::CastRay({{0, 0, -5}, {0, 0, 1}}, Physics::kUnlimited, hit));
}

TEST_F(Contacts2DTest, WhichPairsReport) {
  struct Case {
    BodyKind kindA;
    bool triggerA;
    BodyKind kindB;
    bool triggerB;
    uint16_t maskB;
    bool reports;
  };
  const auto S = BodyKind::Static, M = BodyKind::Moving;
  // A pair reports when at least one side is a sensor, at least one side moves, and B's mask lets
  // A's layer in. Each of the last three cases breaks one of these conditions and keeps the
  // others.
  const Case cases[] = {
      {S, true, M, false, kLayer2DAll, true}, {M, true, M, true, kLayer2DAll, true},
      {M, true, S, false, kLayer2DAll, true}, {M, false, M, false, kLayer2DAll, false},
      {S, true, S, true, kLayer2DAll, false}, {S, true, M, false, 2, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    // Only A is recorded, so a touch gives one line and not two.
    Record(Box2D("A", {0, 0, 0}, {1, 1}, c.kindA, c.triggerA)->object());
    Circle("B", {0.5f, 0, 0}, 0.5f, c.kindB, c.triggerB)->SetMask(c.maskB);
    Step();
    EXPECT_EQ(Take().size(), c.reports ? 1u : 0u) << "case " << i++;
  }
}

TEST_F(Contacts2DTest, ShapesFollowTurnScaleAndOffset) {
  struct Case {
    const char* what;
    std::function<void(BoxArea2D&)> shape;
    Vec3 probe;  // where a small circle is put
    bool inside;
  };
  // The box reaches 1 from its centre and the probe has a radius of 0.1, so at x 1.25 the probe's
  // near edge is at 1.15, just clear of the untouched box.
  const Case cases[] = {
      {"axis-aligned box, beside it", [](BoxArea2D&) {}, {1.25f, 0, 0}, false},
      {"turned 45 degrees about Z, its corner reaches out",
       [](BoxArea2D& b) {
         // Half the diagonal of a 2 x 2 box is about 1.41, so the corner now on the X axis passes
         // 1.15.
         b.object()->SetAnglesInParent({0, 0, 45});
       },
       {1.25f, 0, 0},
       true},
      {"turned about Y, which the plane ignores",
       [](BoxArea2D& b) {
         b.object()->SetAnglesInParent({0, 45, 0});
       },
       {1.25f, 0, 0},
       false},
      {"scaled three times along X",
       [](BoxArea2D& b) {
         // The half width grows from 1 to 3, which takes in the probe at 2.5.
         b.object()->SetScaleInParent({3, 1, 1});
       },
       {2.5f, 0, 0},
       true},
      {"offset by 3 along Y",
       [](BoxArea2D& b) {
         b.SetOffset({0, 3});
       },
       {0, 3.5f, 0},
       true},
      {"offset by 3 along Y, probed at the origin",
       [](BoxArea2D& b) {
         // The offset moves the box to y 2 to 4 and does not stretch it, so the origin is left
         // empty.
         b.SetOffset({0, 3});
       },
       {0, 0, 0},
       false},
  };
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    auto* box = Box2D("Box", {0, 0, 0}, {2, 2}, BodyKind::Static, true);
    c.shape(*box);
    Record(box->object());
    Circle("Probe", c.probe, 0.1f, BodyKind::Moving);
    Step();
    EXPECT_EQ(Take().size(), c.inside ? 1u : 0u) << c.what;
  }
}

// A 2D collider that stood still for a few steps is not looked at again unless something it is
// made of changed: every such thing, changed after quiet steps, must still be picked up.
TEST_F(Contacts2DTest, EachChangeAfterQuietStepsIsPickedUp) {
  struct Room {
    BoxArea2D* box;
    CircleArea2D* probe;
  };
  struct Case {
    const char* what;
    // Used where a flag, layer or mask is what changes: the two shapes already overlap and that
    // one setting alone holds the report back.
    std::function<void(Room&)> before;  // how the room differs from the plain one, if at all
    std::function<void(Room&)> change;
  };
  // At x 1.2 the probe's edge is at 0.8, inside the box's edge at 1.
  const auto near = [](Room& r) { r.probe->object()->SetPosition({1.2f, 0, 0}); };
  // The probe's near edge is at x 1.5 and each change to a shape must cross the gap. A quarter
  // turn or a double scale puts the box's edge at 2, the offset at 1.8, the new size at 1.75; a
  // radius of 1 brings the probe in to 0.9.
  const Case cases[] = {
      {"the probe's place", nullptr, near},
      {"the box's turn", nullptr, [](Room& r) { r.box->object()->SetAnglesInParent({0, 0, 90}); }},
      {"the box's scale", nullptr, [](Room& r) { r.box->object()->SetScaleInParent({2, 1, 1}); }},
      {"the box's offset", nullptr, [](Room& r) { r.box->SetOffset({0.8f, 0}); }},
      {"the box's size", nullptr, [](Room& r) { r.box->SetSize({3.5f, 4}); }},
      {"the probe's radius", nullptr, [](Room& r) { r.probe->SetRadius(1.0f); }},
      {"the box's sensor",
       [&](Room& r) {
         r.box->SetSensor(false);
         near(r);
       },
       [](Room& r) { r.box->SetSensor(true); }},
      {"the probe's body",
       [&](Room& r) {
         // Two static colliders do not report, even when one is a sensor.
         r.probe->SetBodyKind(BodyKind::Static);
         near(r);
       },
       [](Room& r) { r.probe->SetBodyKind(BodyKind::Moving); }},
      {"the box's layer",
       [&](Room& r) {
         // Layer 2 is not in mask 1, so the overlap stays silent until the box goes back to layer
         // 1.
         r.box->SetLayer(2);
         r.probe->SetMask(1);
         near(r);
       },
       [](Room& r) { r.box->SetLayer(1); }},
      {"the probe's mask",
       [&](Room& r) {
         r.probe->SetMask(2);
         near(r);
       },
       [](Room& r) { r.probe->SetMask(kLayer2DAll); }},
  };
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    // A sensor box 2 wide and 4 tall at the origin, and a circle of 0.4 whose edge is 0.5 clear
    // of it.
    Room r;
    r.box = Box2D("Box", {0, 0, 0}, {2, 4}, BodyKind::Static, true);
    r.probe = Circle("Probe", {1.9f, 0, 0}, 0.4f, BodyKind::Moving);
    Record(r.box->object());
    if (c.before) c.before(r);
    // These steps let both colliders come to rest, so that the change has to wake them.
    Step(3);
    Take();
    c.change(r);
    // A single step: the change may not be noticed a step late.
    Step();
    EXPECT_EQ(Take(), Lines{"Box enter2d Probe"}) << c.what;
  }
}

TEST_F(Contacts2DTest, ACallbackThatDestroysTheOtherObjectIsTheLastItHearsOfIt) {
  // The star is told first and destroys the finger inside its callback. The finger is recorded
  // too, so its own enter would show up if it were still delivered.
  Record(Circle("Star2D", {0, 0, 0}, 0.5f, BodyKind::Static, true)->object())->react =
      [&](const std::string&, Component& other) { scene().Destroy(other.object()); };
  SceneObject* finger = Circle("Finger", {0, 0, 0}, 0.5f, BodyKind::Moving)->object();
  Record(finger);
  SceneObject* hidden = Circle("Hidden", {0, 0, 0}, 0.5f, BodyKind::Moving)->object();
  Record(hidden);
  // It overlaps both others but is off before the first step, so it must neither report nor be
  // counted.
  hidden->SetLive(false);
  Step(2);
  EXPECT_EQ(Take(), Lines{"Star2D enter2d Finger"});
  // Only the star is left: the finger is destroyed and the hidden circle is off.
  EXPECT_EQ(world->collider2DCount(), 1u);
}

}  // namespace
}  // namespace physics_test
