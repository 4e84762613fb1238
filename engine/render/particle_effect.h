#pragma once
// A simple particle effect at its object's position, drawn as soft camera-facing dots.
//   Sparkle     twinkling stars around a pick-up
//   Flies       a few dark dots buzzing in circles over dirt
//   CleanBurst  a one-off burst of bubbles when a spot is cleaned
//   Ray         light beams rising from the object
// An effect plays from creation when `playOnCreate` is set (the default for looping kinds).
// The look is not random: each particle's path comes from a hash of its number, so frames
// are reproducible and the game's random sequence is untouched.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ParticleKind { Sparkle, Flies, CleanBurst, Ray };

class ParticleEffect : public Component {
 public:
  explicit ParticleEffect(ParticleKind kind = ParticleKind::Sparkle);

  ParticleKind kind() const { return kind_; }
  void Play();
  // Stops emitting; particles in flight fade out.
  void Stop();
  bool isPlaying() const { return playing_; }

  bool loop;
  bool playOnCreate;
  float size = 1.0f;  // scales the effect's extent
  Color color;
  float duration = 1.0f;  // seconds of one cycle (a burst lasts one cycle)

  // Seconds since Play (advanced by the renderer's clock); -1 when never played.
  float age() const { return age_; }
  // Advances the effect (the render system calls this once per frame).
  void Advance(float dt);
  // Fade of particles after Stop: 1 while playing, falling to 0.
  float fade() const { return fade_; }

  void OnCreated() override;

 private:
  ParticleKind kind_;
  bool playing_ = false;
  float age_ = -1.0f;
  float fade_ = 0.0f;
};

}  // namespace engine
