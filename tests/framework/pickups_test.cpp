// The pick-ups: each counts once into the stage's picked-up coins or stars, sparkles, plays
// its sound and removes itself; the 3D ones spin until then.
#include <cmath>

#include "engine/anim/anim_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_effect.h"
#include "framework/pickups/coin2d_control_script.h"
#include "framework/pickups/coin_controller_script.h"
#include "framework/pickups/star2d_control_script.h"
#include "framework/pickups/star_controller_script.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using namespace Brimvale;

// Builds coin and star pick-ups in 3D and 2D forms and calls their overlap handlers directly, so
// no physics motion is needed. Pickup() assembles an object around the script under test, and the
// tests then follow it from spinning, through the contact, to its removal. The counts go into the
// shared TempCoin and TempStar, which the looping tests reset for each case. Objects expected to
// vanish are watched through references, since raw pointers to them go stale.
struct PickupTest : FrameworkTest {
  engine::SceneObject* mover = nullptr;
  engine::SceneObject* mover2d = nullptr;

  void SetUp() override {
    FrameworkTest::SetUp();
    mover = scene->CreateObject("Player");
    mover->Attach<engine::CapsuleVolume>();
    mover2d = scene->CreateObject("Ball2D");
    mover2d->Attach<engine::CircleArea2D>();
  }

  // A pick-up object with its visible child, the sparkle and a sound source.
  template <class T>
  engine::SceneObject* Pickup(const char* name, const char* visible, bool flat) {
    auto* root = scene->CreateObject(name);
    auto* shown = scene->CreateObject(visible, root);
    // The animation player is given to the 3D form alone. The flat one hides its picture instead.
    if (!flat) shown->Attach<engine::AnimPlayer>();
    auto* kira = scene->CreateObject("kirakira", root);
    // The effect is started here on purpose: when a test later finds it stopped after one frame,
    // the pick-up script must have stopped it.
    kira->Attach<engine::ParticleEffect>()->Play();
    Sound(root);
    if (flat) {
      root->Attach<engine::CircleArea2D>()->SetSensor(true);
    } else {
      root->Attach<engine::SphereVolume>()->SetSensor(true);
    }
    // The script is attached last, when the children, the sound and the sensor it works with are
    // already in place.
    root->Attach<T>();
    return root;
  }
  static engine::ParticleEffect* Sparkle(engine::SceneObject* p) {
    return p->FindChild("kirakira")->Find<engine::ParticleEffect>();
  }
  // An object marked for destruction counts as gone, even while the reference still reaches it.
  bool Alive(const engine::Ref<engine::SceneObject>& o) const { return o && !o->destroyPending(); }
};

TEST_F(PickupTest, ThreeDimensionalPickUpsSpinAboutTheirOwnAxisUntilTouched) {
  struct Case {
    const char* name;
    const char* visible;
    // A pointer to a member function picks the Pickup instance for the script type, so one loop
    // can run both kinds.
    engine::SceneObject* (PickupTest::*make)(const char*, const char*, bool);
    engine::Vec3 axis;
  };
  const Case cases[] = {
      {"CoinObj", "Coin", &PickupTest::Pickup<CoinControllerScript>, {0, 0, 1}},
      {"StarObj", "Star", &PickupTest::Pickup<StarControllerScript>, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    auto* p = (this->*c.make)(c.name, c.visible, false);
    auto* shown = p->FindChild(c.visible);
    Frames(2, 0.25f);
    // Half a second at 50 degrees a second.
    const engine::Quat q = shown->rotationInParent();
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 25.0f, 0.01f) << c.name;
    const engine::Vec3 axis = glm::axis(q);
    // The angle alone does not show the direction of the turn. A spin the other way would give the
    // opposite axis and a dot product of -1.
    EXPECT_NEAR(glm::dot(axis, c.axis), 1.0f, 1e-4f) << c.name;
  }
}

// A visible child that stands tilted in its pick-up still turns about its own axis, not its
// parent's: a coin standing upright spins about the axis through its face.
TEST_F(PickupTest, ATiltedVisibleChildSpinsAboutItsOwnAxis) {
  struct Case {
    const char* name;
    const char* visible;
    engine::SceneObject* (PickupTest::*make)(const char*, const char*, bool);
    engine::Vec3 ownAxis;
  };
  const Case cases[] = {
      {"CoinObj", "Coin", &PickupTest::Pickup<CoinControllerScript>, {0, 0, 1}},
      {"StarObj", "Star", &PickupTest::Pickup<StarControllerScript>, {0, 1, 0}},
  };
  // A quarter turn about x takes the child's z axis to the parent's -y, so a coin spun about the
  // parent's z would end up in a different pose.
  const engine::Quat tilt = glm::angleAxis(glm::radians(90.0f), engine::Vec3(1, 0, 0));
  for (const auto& c : cases) {
    auto* p = (this->*c.make)(c.name, c.visible, false);
    auto* shown = p->FindChild(c.visible);
    shown->SetRotationInParent(tilt);
    Frames(2, 0.25f);
    // The spin stands on the right of the tilt, which applies it in the child's own axes. With the
    // factors swapped it would turn about the parent's.
    const engine::Quat expected = tilt * glm::angleAxis(glm::radians(25.0f), c.ownAxis);
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    EXPECT_NEAR(std::abs(glm::dot(shown->rotationInParent(), expected)), 1.0f, 1e-5f) << c.name;
  }
}

TEST_F(PickupTest, ThreeDimensionalPickUpCountsOnceAndGoesAfterASecond) {
  struct Case {
    const char* name;
    const char* visible;
    engine::SceneObject* (PickupTest::*make)(const char*, const char*, bool);
    bool star;
  };
  const Case cases[] = {
      {"CoinObj", "Coin", &PickupTest::Pickup<CoinControllerScript>, false},
      {"StarObj", "Star", &PickupTest::Pickup<StarControllerScript>, true},
  };
  for (const auto& c : cases) {
    // The counters are global and the second case would otherwise start with the first one's coin.
    GlobalDataScript::SetTempCoin(0);
    GlobalDataScript::SetTempStar(0);
    auto* p = (this->*c.make)(c.name, c.visible, false);
    auto ref = p->ref();
    auto* anim = p->FindChild(c.visible)->Find<engine::AnimPlayer>();
    Frame();
    EXPECT_FALSE(anim->enabled()) << c.name << ": the pick-up animation waits";
    EXPECT_FALSE(Sparkle(p)->isPlaying()) << c.name;

    // The contact is reported twice in one frame and once more after a frame. The count must stay
    // at 1 against both kinds of repeat.
    for (auto& comp : p->components())
      comp->OnOverlapBegin(*mover->Find<engine::Collider>());
    for (auto& comp : p->components())
      comp->OnOverlapBegin(*mover->Find<engine::Collider>());
    Frame();
    for (auto& comp : p->components())
      comp->OnOverlapBegin(*mover->Find<engine::Collider>());
    EXPECT_EQ(c.star ? GlobalDataScript::TempStar() : GlobalDataScript::TempCoin(), 1) << c.name;
    EXPECT_EQ(c.star ? GlobalDataScript::TempCoin() : GlobalDataScript::TempStar(), 0) << c.name;
    EXPECT_TRUE(anim->enabled()) << c.name;
    EXPECT_TRUE(Sparkle(p)->isPlaying()) << c.name;
    EXPECT_TRUE(p->Find<engine::SoundSource>()->isPlaying()) << c.name;
    const engine::Quat still = p->FindChild(c.visible)->rotationInParent();
    // A frame is 1/64 s, so with the one above 33 frames, about 0.52 s, have passed since the
    // contact. The next 40 make it 73 frames or 1.14 s, past the one second.
    Frames(32);
    ASSERT_TRUE(Alive(ref)) << c.name;
    EXPECT_EQ(ref->FindChild(c.visible)->rotationInParent(), still) << c.name << ": no spin after";
    Frames(40);
    EXPECT_FALSE(ref) << c.name << ": gone a second after the contact";
  }
}

TEST_F(PickupTest, FlatPickUpCountsOnceHidesItsPictureThenGoes) {
  struct Case {
    const char* name;
    const char* visible;
    engine::SceneObject* (PickupTest::*make)(const char*, const char*, bool);
    bool star;
  };
  const Case cases[] = {
      {"Coin2DObj", "Coin2D", &PickupTest::Pickup<Coin2dControlScript>, false},
      {"Star2DObj", "Star2D", &PickupTest::Pickup<Star2dControlScript>, true},
  };
  for (const auto& c : cases) {
    GlobalDataScript::SetTempCoin(0);
    GlobalDataScript::SetTempStar(0);
    auto* p = (this->*c.make)(c.name, c.visible, true);
    auto ref = p->ref();
    auto picture = p->FindChild(c.visible)->ref();
    Frame();
    EXPECT_FALSE(Sparkle(p)->isPlaying());
    auto& other = *mover2d->Find<engine::Collider2D>();
    // Three contacts arrive with no frame in between, so the guard against counting twice has to
    // work within the handler itself.
    for (int i = 0; i < 3; ++i)
      for (auto& comp : p->components()) comp->OnOverlapBegin2D(other);
    EXPECT_EQ(c.star ? GlobalDataScript::TempStar() : GlobalDataScript::TempCoin(), 1) << c.name;
    EXPECT_TRUE(Sparkle(p)->isPlaying()) << c.name;
    EXPECT_TRUE(p->Find<engine::SoundSource>()->isPlaying()) << c.name;
    Frames(12);  // 0.1875 s
    EXPECT_TRUE(picture) << c.name;
    Frames(2);  // 0.21875 s
    EXPECT_FALSE(picture) << c.name << ": the picture goes after 0.2 s";
    // The picture is destroyed first while its parent lives on, which lets the sparkle and the
    // sound run out. With the 52 frames below, 66 / 64 = 1.03 s have passed.
    EXPECT_TRUE(ref) << c.name;
    Frames(52);
    EXPECT_FALSE(ref) << c.name << ": the pick-up goes after 1 s";
  }
}

TEST_F(PickupTest, PickedUpStarsAreNotCappedWithinTheStage) {
  for (int i = 0; i < 4; ++i) {
    auto* p = Pickup<StarControllerScript>("StarObj", "Star", false);
    Frame();
    p->Find<StarControllerScript>()->OnOverlapBegin(
        *mover->Find<engine::Collider>());
  }
  // The cap is applied when the stage is cleared, not at pick-up: the four stars stay as 4 here,
  // and 1 + 4 = 5 is then stored as 3.
  EXPECT_EQ(GlobalDataScript::TempStar(), 4);
  GlobalDataScript::SetStarCount(1);
  GlobalDataScript::ClearStage();
  EXPECT_EQ(GlobalDataScript::StarCount(), 3);
}

}  // namespace
}  // namespace fwtest
