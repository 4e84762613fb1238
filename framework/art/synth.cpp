#include "framework/art/synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/asset_store.h"

namespace art {
namespace {
constexpr float kTau = 6.2831853f;
}  // namespace

// Registers the clip `path` of `seconds` length: `draw` adds its tones and noise the first time
// it is loaded, and the clip is then kept inside [-1, 1].
void RegisterSound(const std::string& path, float seconds, void (*draw)(engine::SoundClip&)) {
  engine::AssetStore::RegisterMaker<engine::SoundClip>(path, [path, seconds, draw] {
    auto c = std::make_shared<engine::SoundClip>();
    c->name = path;
    c->sampleRate = kRate;
    c->samples.assign(size_t(seconds * kRate), 0.0f);
    draw(*c);
    float peak = 0;
    for (float s : c->samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.95f)
      for (float& s : c->samples) s *= 0.95f / peak;
    return c;
  });
}

// Deterministic white noise in [-1, 1].
float Noise(uint32_t i) {
  i = (i ^ 61u) ^ (i >> 16);
  i *= 9u;
  i ^= i >> 4;
  i *= 0x27d4eb2du;
  i ^= i >> 15;
  return (i & 0xFFFF) / 32768.0f - 1.0f;
}

// Adds a tone sweeping from f0 to f1 Hz between `start` and `start + len` seconds, with a quick
// attack and an exponential decay; `square` > 0 mixes in a square wave for a brighter timbre.
void Tone(engine::SoundClip& c, float start, float len, float f0, float f1, float gain,
          float square, float decay) {
  float phase = 0;
  const int a = int(start * kRate), n = int(len * kRate);
  for (int i = 0; i < n && a + i < int(c.samples.size()); ++i) {
    const float t = float(i) / kRate, u = float(i) / n;
    phase += kTau * (f0 + (f1 - f0) * u) / kRate;
    const float env = std::min(1.0f, t * 200.0f) * std::exp(-decay * u);
    const float s = std::sin(phase) * (1 - square) + (std::sin(phase) > 0 ? 1.f : -1.f) * square;
    c.samples[a + i] += s * env * gain;
  }
}

// Adds low-passed noise (one-pole filter, `smooth` in (0, 1]: smaller is duller).
void Hiss(engine::SoundClip& c, float start, float len, float gain, float smooth, uint32_t seed,
          float wobble) {
  float y = 0;
  const int a = int(start * kRate), n = int(len * kRate);
  for (int i = 0; i < n && a + i < int(c.samples.size()); ++i) {
    const float u = float(i) / n;
    y += (Noise(seed + i) - y) * smooth;
    const float env = std::sin(3.1415926f * u) * (1.0f + wobble * std::sin(kTau * 9.0f * u));
    c.samples[a + i] += y * env * gain;
  }
}

}  // namespace art
