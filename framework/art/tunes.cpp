// The two background tunes, synthesized note by note: a bouncy main tune for the stages and a
// lighter music-box tune for the reward screens. Each is a whole number of bars, and a note
// that rings past the last bar wraps round to the first, so the loop point cannot be heard.
// They are synthesized by the art kit's workers from registration on (made_ahead.h), so the
// start does not wait for them. They are synthesized in floats and kept as the 16-bit samples
// the mixer's music plays (the stage's tune is 365,000 of them: 0.7 MiB instead of 1.4).
#include <cmath>

#include "framework/art/framework_art.h"
#include "framework/art/made_ahead.h"
#include "framework/art/synth.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"

namespace art {
namespace {

constexpr float kTau = 6.2831853f;

enum class Voice { Bass, Pluck, Bell, Lead };

float Hz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// A sine oscillator as a unit vector turned by a fixed angle each sample: s is the sine of
// the phase, c its cosine. Re-normalized now and then, so rounding never lets it grow.
struct Phasor {
  float c = 1.0f, s = 0.0f, dc = 1.0f, ds = 0.0f;
  int steps = 0;
  explicit Phasor(float hz) { SetFrequency(hz); }
  void SetFrequency(float hz) {
    dc = std::cos(kTau * hz / kRate);
    ds = std::sin(kTau * hz / kRate);
  }
  void Step() {
    const float nc = c * dc - s * ds, ns = s * dc + c * ds;
    c = nc;
    s = ns;
    if (++steps % 1024 == 0) {
      const float k = 1.0f / std::sqrt(c * c + s * s);
      c *= k;
      s *= k;
    }
  }
};

// A loop of `bars` 4/4 bars at `bpm`, with helpers that place notes on beats.
struct Loop {
  engine::SoundClip& clip;
  float beat;  // seconds

  size_t size() const { return clip.samples.size(); }

  // Adds one note at beat `at` lasting `beats`; it rings out a little past its length. The
  // oscillators are phasors turned by a fixed step each sample and the decays are per-sample
  // factors, so a note costs a few multiplications a sample (the tunes are synthesized at start).
  void Note(float at, float beats, int midi, float gain, Voice v) {
    const float len = beats * beat;
    const float ring = v == Voice::Bell ? 1.2f : (v == Voice::Bass ? 0.15f : 0.25f);
    const int n = int((len + ring) * kRate);
    const size_t a = size_t(at * beat * kRate);
    const float decayRate = v == Voice::Bass ? 2.5f : v == Voice::Pluck ? 7.0f
                            : v == Voice::Bell ? 3.0f : 4.0f;
    const float decayStep = std::exp(-decayRate / kRate);
    const float sparkleStep = std::exp(-6.0f / kRate);  // the bell's bright partial fades faster
    Phasor main(Hz(midi)), partial(Hz(midi) * 3.01f);
    float decay = 1.0f, sparkle = 1.0f;
    for (int i = 0; i < n; ++i) {
      const float t = float(i) / kRate;
      if (v == Voice::Lead && i % 64 == 0)  // a gentle vibrato
        main.SetFrequency(Hz(midi) * (1.0f + 0.004f * std::sin(kTau * 5.5f * t)));
      // Attack over 5 ms; held notes decay gently, then release to silence after `len`.
      float env = std::min(1.0f, t * 200.0f) * (v == Voice::Lead ? 0.8f + 0.2f * decay : decay);
      if (t > len) env *= std::max(0.0f, 1.0f - (t - len) / ring);
      const float sn = main.s, cs = main.c;
      float out;
      switch (v) {
        case Voice::Bass:  // round, with a touch of the octave
          out = sn + 0.3f * (2.0f * sn * cs);
          break;
        case Voice::Pluck: {  // soft square: a rounded clip of a loud sine
          const float x = 3.0f * sn;
          out = 0.6f * x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
          break;
        }
        case Voice::Bell:  // music box: fundamental and a bright partial
          out = sn + 0.35f * partial.s * sparkle;
          break;
        case Voice::Lead:
        default:
          out = sn + 0.2f * (2.0f * sn * cs) + 0.1f * (3.0f * sn - 4.0f * sn * sn * sn);
          break;
      }
      clip.samples[(a + size_t(i)) % size()] += out * env * gain;
      main.Step();
      if (v == Voice::Bell) partial.Step();
      decay *= decayStep;
      sparkle *= sparkleStep;
    }
  }

  // A soft closed hi-hat: a few milliseconds of bright noise.
  void Hat(float at, float gain, uint32_t seed) {
    const size_t a = size_t(at * beat * kRate);
    const int n = int(0.04f * kRate);
    const float fadeStep = std::exp(-90.0f / kRate);
    float prev = 0, fade = 1.0f;
    for (int i = 0; i < n; ++i) {
      uint32_t x = (seed + uint32_t(i)) * 2654435761u;
      x ^= x >> 13;
      x *= 0x5bd1e995u;
      x ^= x >> 15;
      const float w = float(x & 0xFFFF) / 32768.0f - 1.0f;
      const float hp = w - prev;  // a first difference: only the hiss is left
      prev = w;
      const float env = std::min(1.0f, float(i) / 20.0f) * fade;
      fade *= fadeStep;
      clip.samples[(a + size_t(i)) % size()] += hp * gain * env;
    }
  }
};

std::shared_ptr<engine::SoundClip> NewLoop(const std::string& path, float bpm, int bars) {
  auto c = std::make_shared<engine::SoundClip>();
  c->name = path;
  c->sampleRate = kRate;
  const float beat = 60.0f / bpm;
  c->samples.assign(size_t(bars * 4 * beat * kRate), 0.0f);
  return c;
}

void Normalize(engine::SoundClip& c, float peakWanted) {
  float peak = 0;
  for (float s : c.samples) peak = std::max(peak, std::abs(s));
  if (peak > 0)
    for (float& s : c.samples) s *= peakWanted / peak;
}

// C major, I - V - vi - IV, twice; the melody answers itself in the second half.
std::shared_ptr<engine::SoundClip> MainTune() {
  const float bpm = 116;
  auto clip = NewLoop("Sound/MainTune", bpm, 8);
  Loop l{*clip, 60.0f / bpm};
  const int roots[4] = {36, 43, 45, 41};                    // C2 G2 A2 F2
  const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
  for (int bar = 0; bar < 8; ++bar) {
    const int k = bar % 4;
    const float b0 = bar * 4.0f;
    // Bass: root on 1 and 3, the fifth bouncing on the off-beats of 2 and 4.
    l.Note(b0 + 0, 0.9f, roots[k], 0.30f, Voice::Bass);
    l.Note(b0 + 1.5f, 0.4f, roots[k] + 7, 0.20f, Voice::Bass);
    l.Note(b0 + 2, 0.9f, roots[k], 0.30f, Voice::Bass);
    l.Note(b0 + 3.5f, 0.4f, roots[k] + 12, 0.18f, Voice::Bass);
    // Off-beat chord plucks.
    for (int beat = 0; beat < 4; ++beat)
      for (int n : chords[k]) l.Note(b0 + beat + 0.5f, 0.3f, n, 0.05f, Voice::Pluck);
    for (int h = 0; h < 8; ++h) l.Hat(b0 + h * 0.5f, h % 2 ? 0.05f : 0.09f, uint32_t(bar * 64 + h));
  }
  // Melody: {beat within the 8 bars, length in beats, note}.
  struct N {
    float at, len;
    int midi;
  };
  const N melody[] = {
      {0, 1, 72},     {1, 0.5f, 74},  {1.5f, 0.5f, 76}, {2, 1.5f, 79},  {4, 1, 79},
      {5, 0.5f, 76},  {5.5f, 0.5f, 74}, {6, 1.5f, 74},  {8, 1, 76},     {9, 0.5f, 77},
      {9.5f, 0.5f, 76}, {10, 1, 72},  {11, 1, 69},      {12, 1, 72},    {13, 1, 74},
      {14, 2, 72},    {16, 1, 72},    {17, 0.5f, 74},   {17.5f, 0.5f, 76}, {18, 1.5f, 79},
      {20, 1, 81},    {21, 0.5f, 79}, {21.5f, 0.5f, 76}, {22, 1.5f, 74}, {24, 1, 76},
      {25, 0.5f, 77}, {25.5f, 0.5f, 79}, {26, 1, 81},   {27, 1, 77},    {28, 1, 76},
      {29, 1, 74},    {30, 2, 72},
  };
  for (const N& n : melody) l.Note(n.at, n.len * 0.9f, n.midi, 0.16f, Voice::Lead);
  Normalize(*clip, 0.8f);
  clip->KeepAs16Bit();
  return clip;
}

// F major, a slow sway of music-box notes over a soft bass: bright and unhurried.
std::shared_ptr<engine::SoundClip> RewardTune() {
  const float bpm = 96;
  auto clip = NewLoop("Sound/RewardTune", bpm, 4);
  Loop l{*clip, 60.0f / bpm};
  const int roots[4] = {41, 46, 48, 41};  // F2 Bb2 C3 F2
  const int arps[4][4] = {{77, 81, 84, 81}, {77, 82, 86, 82}, {76, 79, 84, 79}, {77, 81, 84, 89}};
  for (int bar = 0; bar < 4; ++bar) {
    const float b0 = bar * 4.0f;
    l.Note(b0, 3.5f, roots[bar], 0.22f, Voice::Bass);
    for (int i = 0; i < 8; ++i)
      l.Note(b0 + i * 0.5f, 0.4f, arps[bar][i % 4] + (i >= 4 ? 0 : -12), 0.10f, Voice::Bell);
  }
  Normalize(*clip, 0.7f);
  clip->KeepAs16Bit();
  return clip;
}

}  // namespace

const std::vector<std::string>& TunePaths() {
  static const std::vector<std::string> paths = {"Sound/MainTune", "Sound/RewardTune"};
  return paths;
}

void RegisterTunes() {
  RegisterMadeAhead<engine::SoundClip>("Sound/MainTune", MainTune);
  RegisterMadeAhead<engine::SoundClip>("Sound/RewardTune", RewardTune);
}

}  // namespace art
