// Short synthesized sounds: tones with envelopes, sweeps and filtered noise. Each clip is a
// fraction of a second of mono samples at 22050 Hz.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/art/art_kit.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"

namespace art {
namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

// Registers the clip `path` of `seconds` length: `draw` adds its tones and noise the first time
// it is loaded, and the clip is then kept inside [-1, 1].
void Sound(const std::string& path, float seconds, void (*draw)(engine::SoundClip&)) {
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
          float square = 0.0f, float decay = 4.0f) {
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
          float wobble = 0.0f) {
  float y = 0;
  const int a = int(start * kRate), n = int(len * kRate);
  for (int i = 0; i < n && a + i < int(c.samples.size()); ++i) {
    const float u = float(i) / n;
    y += (Noise(seed + i) - y) * smooth;
    const float env = std::sin(3.1415926f * u) * (1.0f + wobble * std::sin(kTau * 9.0f * u));
    c.samples[a + i] += y * env * gain;
  }
}

}  // namespace

const std::vector<std::string>& SoundPaths() {
  static const std::vector<std::string> paths = {
      "Sound/Slide", "Sound/Cleaning",    "Sound/SpotCleared", "Sound/Roar",
      "Sound/Catch", "Sound/Coin",        "Sound/Tick",        "Sound/GachaSelect",
      "Sound/GachaWin", "Sound/Button", "Sound/Blocked"};
  return paths;
}

// Each clip is synthesized when first played: the first screen plays none of them.
void RegisterSounds() {
  Sound("Sound/Slide", 0.35f, [](engine::SoundClip& slide) {  // stone scraping over the floor
    Hiss(slide, 0, 0.35f, 0.6f, 0.08f, 11);
    Tone(slide, 0, 0.3f, 90, 60, 0.25f, 0.0f, 3.0f);
  });
  Sound("Sound/Cleaning", 0.8f, [](engine::SoundClip& clean) {  // scrub-scrub
    for (int k = 0; k < 4; ++k) Hiss(clean, k * 0.2f, 0.17f, 0.5f, 0.35f, 100 + k * 977, 0.3f);
  });
  Sound("Sound/SpotCleared", 0.45f, [](engine::SoundClip& cleared) {  // a bright sparkle up
    Tone(cleared, 0.0f, 0.15f, 880, 880, 0.35f);
    Tone(cleared, 0.08f, 0.15f, 1175, 1175, 0.35f);
    Tone(cleared, 0.16f, 0.28f, 1568, 1568, 0.35f);
  });
  // A cartoon roar: growl sweep and breath.
  Sound("Sound/Roar", 0.9f, [](engine::SoundClip& roar) {
    Tone(roar, 0, 0.9f, 160, 90, 0.45f, 0.5f, 2.0f);
    Hiss(roar, 0, 0.9f, 0.35f, 0.2f, 7, 0.6f);
  });
  Sound("Sound/Catch", 0.5f, [](engine::SoundClip& caught) {  // bonk and a falling whistle
    Tone(caught, 0, 0.12f, 220, 110, 0.6f, 0.3f, 6.0f);
    Tone(caught, 0.1f, 0.4f, 900, 300, 0.3f);
  });
  Sound("Sound/Coin", 0.3f, [](engine::SoundClip& coin) {
    Tone(coin, 0, 0.08f, 988, 988, 0.35f, 0.4f, 2.0f);
    Tone(coin, 0.07f, 0.23f, 1319, 1319, 0.35f, 0.4f, 4.0f);
  });
  Sound("Sound/Tick", 0.05f, [](engine::SoundClip& tick) {
    Tone(tick, 0, 0.05f, 1800, 1500, 0.45f, 0.0f, 8.0f);
  });
  Sound("Sound/GachaSelect", 0.25f, [](engine::SoundClip& select) {
    Tone(select, 0, 0.25f, 520, 780, 0.4f, 0.3f, 3.0f);
  });
  Sound("Sound/GachaWin", 1.0f, [](engine::SoundClip& win) {  // a little fanfare
    const float notes[] = {523, 659, 784, 1047};
    for (int i = 0; i < 4; ++i)
      Tone(win, i * 0.12f, i == 3 ? 0.6f : 0.14f, notes[i], notes[i], 0.3f, 0.25f, 2.5f);
  });
  Sound("Sound/Button", 0.1f, [](engine::SoundClip& button) {
    Tone(button, 0, 0.1f, 660, 440, 0.4f, 0.0f, 5.0f);
  });
  // A dull wooden knock: no, that way is shut.
  Sound("Sound/Blocked", 0.16f, [](engine::SoundClip& blocked) {
    Tone(blocked, 0, 0.16f, 150, 95, 0.7f, 0.15f, 9.0f);
    Hiss(blocked, 0, 0.05f, 0.35f, 0.12f, 5);
  });
}

}  // namespace art
