#pragma once
// A particle effect at its object's position, playing a ParticleShape (particle_shape.h; the
// art kit registers the game's shapes under "Effect/..."). The EffectSystem steps every
// effect of the scene in the late phase of each frame, drawn or not, so a headless run holds
// the same particles as a drawn one; the renderer only draws what the effect holds. A step
// moves the clock and notes what the particles' places follow from (the emitter's position,
// size, alpha, clock and fade); the places themselves are worked out from those when first read
// after the step, so a frame that nobody draws costs no more than the clock.
//
// An effect plays from creation when `playOnCreate` is set (the default). Each particle's
// random values come from the effect's seed, which the EffectSystem derives from the game's
// random seed and the effect's place in its scene: a seeded run repeats exactly, and the game's
// random sequence is untouched.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/particle_shape.h"

namespace engine {

// One particle as last stepped: where it is, its curve value and its alpha (fade included).
struct Particle {
  Vec3 position{0.0f};
  float curve = 1.0f;
  float alpha = 1.0f;
  float scale = 1.0f;
};

class ParticleEffect final : public Component {
 public:
  // Without a shape the effect keeps its clock but has no particles.
  explicit ParticleEffect(std::shared_ptr<const ParticleShape> shape = nullptr);

  const std::shared_ptr<const ParticleShape>& shape() const { return shape_; }
  void Play();
  // Stops emitting; particles in flight fade out.
  void Stop();
  bool isPlaying() const { return playing_; }

  bool loop;
  bool playOnCreate = true;
  float size = 1.0f;  // scales the effect's extent
  Color color;
  float duration;  // seconds of one cycle (a burst lasts one cycle)

  // Seconds since Play; -1 when never played.
  float age() const { return age_; }
  // Fade of particles after Stop: 1 while playing, falling to 0.
  float fade() const { return fade_; }
  uint32_t seed() const { return seed_; }
  void SetSeed(uint32_t seed) { seed_ = seed; }

  // Advances the clock by dt (the EffectSystem calls this).
  void Step(float dt);
  // The particles as of the last step (empty while nothing shows): changes to the effect or
  // its object after a step show from the next one.
  const std::vector<Particle>& particles() const {
    if (!placed_) Place();
    return particles_;
  }

  void OnAttached() override;
  void OnCreated() override;

 private:
  // What the last step left for placing the particles.
  struct Placing {
    Vec3 centre{0.0f};
    float size = 1.0f;
    float alpha = 1.0f;
    float age = 0.0f;
    float cycle = 1.0f;
    float fade = 1.0f;
    uint32_t seed = 0;
  };
  // One particle's random values from the seed, drawn once (they hold for the effect's life).
  struct Draws {
    float phase, turns, spin, radius, radiusScale, height, growth, scale;
  };
  void Place() const;
  void DrawValues(uint32_t seed) const;

  std::shared_ptr<const ParticleShape> shape_;
  bool playing_ = false;
  float age_ = -1.0f;
  float fade_ = 0.0f;
  uint32_t seed_ = 0;
  Placing placing_;
  unsigned long long centreVersion_ = ~0ull;  // the object's transform version of `centre`
  // Worked out on the first read after a step.
  mutable bool placed_ = true;
  mutable std::vector<Particle> particles_;
  mutable std::vector<Draws> draws_;
  mutable bool drawn_ = false;
  mutable uint32_t drawnSeed_ = 0;
};

}  // namespace engine
