// Particle effects are stepped by the EffectSystem whether or not anything is drawn, from a
// seed that the game's random seed decides, and the renderer draws what they hold.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/core/random.h"
#include "engine/render/particle_effect.h"
#include "engine/render/effect_system.h"
#include "render_fixture.h"

namespace {

using namespace render_test;

// Every number of the shape in play: random angles, spins, radii, heights and scales.
std::shared_ptr<const ParticleShape> Swirl() {
  auto s = std::make_shared<ParticleShape>();
  s->count = 6;
  s->color = {1, 0, 1, 1};
  s->randomPhase = true;
  s->spin = {1.0f, 3.0f};
  s->radius = {0.5f, 1.5f};
  s->radiusGrowth = 0.4f;
  s->height = {0.2f, 1.0f};
  s->heightGrowth = {0.0f, 0.5f};
  s->bob = 0.1f;
  s->bobRate = 2.0f;
  s->scale = {0.8f, 1.2f};
  s->curve = ParticleCurve::Arch;
  s->sprites = {ParticleSprite{}};
  s->sprites[0].size = {0.6f, 0.6f};
  return s;
}

struct EffectRun {
  Engine engine;
  ParticleEffect* effect = nullptr;
  explicit EffectRun(uint64_t seed, int effects = 1) {
    Random::Seed(seed);
    engine.AddSystem<EffectSystem>();
    engine.NewEmptyScene();
    SceneObject* holder = engine.scene()->CreateObject("Holder");
    for (int i = 0; i < effects; ++i)
      effect = engine.scene()->CreateObject("Fx", holder)->Attach<ParticleEffect>(Swirl());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }
};

std::vector<Vec3> Places(const ParticleEffect& e) {
  std::vector<Vec3> out;
  for (const Particle& p : e.particles()) out.push_back(p.position);
  return out;
}

// Everything a particle is drawn with: place, curve, alpha and scale.
std::vector<std::array<float, 6>> Held(const ParticleEffect& e) {
  std::vector<std::array<float, 6>> out;
  for (const Particle& p : e.particles())
    out.push_back({p.position.x, p.position.y, p.position.z, p.curve, p.alpha, p.scale});
  return out;
}

TEST(Particles, MoveWithoutARendererAndASeededRunRepeatsThem) {
  EffectRun a(7), b(7), other(8);
  a.Frames(45);
  b.Frames(45);
  other.Frames(45);
  EXPECT_NEAR(a.effect->age(), 0.75f, 1e-4f);
  ASSERT_EQ(a.effect->particles().size(), 6u);
  EXPECT_EQ(Places(*a.effect), Places(*b.effect));
  EXPECT_NE(Places(*a.effect), Places(*other.effect));
  // And they do move from frame to frame.
  const std::vector<Vec3> before = Places(*a.effect);
  a.Frames(1);
  EXPECT_NE(Places(*a.effect), before);
}

TEST(Particles, EachEffectOfAStageGetsItsOwnSeedWithoutTouchingTheGameSequence) {
  Random::Seed(7);
  const int untouched = Random::Range(0, 1 << 30);
  EffectRun two(7, 2);
  EXPECT_EQ(Random::Range(0, 1 << 30), untouched);
  auto& effects = EffectSystem::EffectsOf(*two.engine.scene());
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_NE(effects.At(0)->seed(), effects.At(1)->seed());
}

TEST(Particles, AStoppedBurstFadesOutAndThenHoldsNothing) {
  EffectRun run(1);
  run.effect->loop = false;
  run.effect->duration = 0.5f;
  run.Frames(30);  // the cycle is over: the burst stops and fades
  EXPECT_FALSE(run.effect->isPlaying());
  EXPECT_FALSE(run.effect->particles().empty());
  run.Frames(30);  // a third of a second of fading is enough
  EXPECT_EQ(run.effect->fade(), 0.0f);
  EXPECT_TRUE(run.effect->particles().empty());
}

TEST(Particles, AnEffectOnAnInactiveObjectStandsStill) {
  EffectRun run(1);
  run.Frames(10);
  const float age = run.effect->age();
  run.effect->object()->SetLive(false);
  run.Frames(10);
  EXPECT_EQ(run.effect->age(), age);
}

// What the particles are placed from may change after frames in which nobody looked at them, or
// after a look: the particles keep what the last step left and follow the change from the next
// step, just as in a run that had the change from the start.
TEST(Particles, AChangeAfterQuietFramesShowsFromTheNextStep) {
  struct Change {
    const char* what;
    std::function<void(ParticleEffect&)> make;
  };
  const Change changes[] = {
      {"the emitter moves", [](ParticleEffect& e) { e.object()->SetPositionInParent({2, 0, -1}); }},
      {"its holder moves",
       [](ParticleEffect& e) { e.object()->parent()->SetPositionInParent({0, 3, 1}); }},
      {"its holder turns",
       [](ParticleEffect& e) {
         e.object()->SetPositionInParent({1, 0, 0});
         e.object()->parent()->SetAnglesInParent({0, 90, 0});
       }},
      {"size", [](ParticleEffect& e) { e.size = 1.5f; }},
      {"alpha", [](ParticleEffect& e) { e.color.a = 0.5f; }},
      {"duration", [](ParticleEffect& e) { e.duration = 2.0f; }},
      {"seed", [](ParticleEffect& e) { e.SetSeed(99); }},
  };
  for (const Change& c : changes) {
    EffectRun late(7), early(7), unchanged(7);
    c.make(*early.effect);
    late.Frames(20);
    Held(*late.effect);  // looked at once
    late.Frames(10);     // then quiet
    unchanged.Frames(30);
    c.make(*late.effect);
    EXPECT_EQ(Held(*late.effect), Held(*unchanged.effect)) << c.what << ": shown before a step";
    late.Frames(1);
    early.Frames(31);
    unchanged.Frames(1);
    EXPECT_EQ(Held(*late.effect), Held(*early.effect)) << c.what;
    EXPECT_NE(Held(*late.effect), Held(*unchanged.effect)) << c.what << ": not shown";
  }
}

class ParticlesRenderTest : public RenderTest {};

TEST_F(ParticlesRenderTest, ADrawnRunHoldsTheSameParticlesAsAHeadlessOneAndShowsThem) {
  Random::Seed(7);
  engine_.AddSystem<EffectSystem>();
  scene_ = &engine_.NewEmptyScene();
  AddGameCamera();
  ParticleEffect* drawn = scene_->CreateObject("Fx")->Attach<ParticleEffect>(Swirl());
  Picture frame;
  for (int i = 0; i < 45; ++i) frame = Frame();
  EffectRun headless(7);
  headless.Frames(45);
  EXPECT_EQ(Places(*drawn), Places(*headless.effect));
  // The magenta dots show where the first one is.
  const Blob dots = FindColor(frame, {1, 0, 1, 1}, 0.25f);
  EXPECT_GT(dots.count, 10);
}


TEST(Particles, EffectsLeftAfterOthersAreDestroyedKeepStepping) {
  EffectRun run(1, 3);
  auto& effects = EffectSystem::EffectsOf(*run.engine.scene());
  std::vector<ParticleEffect*> all;
  for (size_t i = 0; i < effects.size(); ++i) all.push_back(effects.At(i));
  ASSERT_EQ(all.size(), 3u);
  run.Frames(2);
  run.engine.scene()->Destroy(all[0]->object());
  run.Frames(2);
  const float age1 = all[1]->age(), age2 = all[2]->age();
  run.Frames(3);
  EXPECT_FLOAT_EQ(all[1]->age(), age1 + 3.0f / 60.0f);
  EXPECT_FLOAT_EQ(all[2]->age(), age2 + 3.0f / 60.0f);
  // One that joins later steps too.
  auto* late = run.engine.scene()->CreateObject("Fx")->Attach<ParticleEffect>(Swirl());
  run.Frames(3);
  EXPECT_FLOAT_EQ(late->age(), 3.0f / 60.0f);
  EXPECT_FLOAT_EQ(all[2]->age(), age2 + 6.0f / 60.0f);
}

}  // namespace
