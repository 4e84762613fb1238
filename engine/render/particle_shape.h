#pragma once
// What a particle effect looks like, as data: how many particles, where each one flies around
// the effect's centre over time, how bright it is, and the sprites (soft camera-facing dots)
// drawn at it. The game's own effects (sparkle, flies, clean burst, ray) are such shapes,
// registered by the art kit; the engine only knows how to play one.
//
// Particle i at time t (seconds since Play), with its own random values drawn once from the
// effect's seed, u its life (below) and s the effect's size:
//   angle   a = 2 pi (evenSpread ? (i + angle) / count : angle) + spin t
//   radius  r = radiusScale (radius + radiusGrowth u) s
//   place   centre + (cos a r, (height + heightGrowth u + bob sin(bobRate a)) s, sin(depthTwist a) r)
//   life    u = fract(t / duration + phase)   (Cycle; phase random when randomPhase, else 0)
//           u = clamp(t / duration, 0, 1)     (Once)
//   curve   1 (Constant), sin(pi u) (Arch), 1 - u (FadeOut), 0.5 + 0.5 sin(pulseRate t + i) (Pulse)
//   alpha   colour alpha x curve x fade (fade falls from 1 to 0 after Stop)
// A Range is drawn uniformly per particle (min == max: a constant).
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  float At(float unit) const { return min + (max - min) * unit; }
};

enum class ParticleClock { Cycle, Once };
enum class ParticleCurve { Constant, Arch, FadeOut, Pulse };

struct ParticleSprite {
  Vec2 size{0.1f};  // width and height, times the effect's size and the particle's scale
  bool widthFollowsCurve = false;
  bool heightFollowsCurve = false;
  float lift = 0.0f;     // raised along the view's up, times the effect's size
  bool upright = false;  // its height runs along the world's up instead of the view's
  // A colour of its own (its alpha times the fade) instead of the effect's.
  std::optional<Color> tint;
};

struct ParticleShape {
  int count = 1;
  // Defaults of the effect that plays this shape.
  Color color{1, 1, 1, 1};
  bool loop = true;
  float duration = 1.0f;

  ParticleClock clock = ParticleClock::Cycle;
  bool randomPhase = false;
  bool evenSpread = false;
  ParticleRange angle{0.0f, 1.0f};  // turns
  ParticleRange spin;               // radians per second
  ParticleRange radius;
  ParticleRange radiusScale{1.0f, 1.0f};
  float radiusGrowth = 0.0f;
  float depthTwist = 1.0f;
  ParticleRange height;
  ParticleRange heightGrowth;
  float bob = 0.0f;
  float bobRate = 0.0f;
  ParticleRange scale{1.0f, 1.0f};  // of every sprite of the particle
  ParticleCurve curve = ParticleCurve::Constant;
  float pulseRate = 3.0f;
  std::vector<ParticleSprite> sprites;
};

}  // namespace engine
