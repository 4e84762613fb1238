#pragma once
// Short synthesized sounds: tones with envelopes, sweeps and filtered noise, mono at the
// mixer's rate, so they play straight from their samples (engine/audio/sound_clip.h).
//
//   art::RegisterSound("Sound/Coin", 0.3f, [](engine::SoundClip& c) {
//     art::Tone(c, 0, 0.08f, 988, 988, 0.35f, 0.4f, 2.0f);
//   });
#include <cstdint>
#include <string>

#include "engine/audio/sound_clip.h"

namespace art {

inline constexpr int kRate = engine::kMixerRate;

// Registers the clip `path` of `seconds` length: `draw` adds its tones and noise the first time
// it is loaded, and the clip is then kept inside [-1, 1].
void RegisterSound(const std::string& path, float seconds, void (*draw)(engine::SoundClip&));

// Deterministic white noise in [-1, 1].
float Noise(uint32_t i);

// Adds a tone sweeping from f0 to f1 Hz between `start` and `start + len` seconds, with a quick
// attack and an exponential decay; `square` > 0 mixes in a square wave for a brighter timbre.
void Tone(engine::SoundClip& c, float start, float len, float f0, float f1, float gain,
          float square = 0.0f, float decay = 4.0f);

// Adds low-passed noise (one-pole filter, `smooth` in (0, 1]: smaller is duller).
void Hiss(engine::SoundClip& c, float start, float len, float gain, float smooth, uint32_t seed,
          float wobble = 0.0f);

}  // namespace art
