#pragma once
// A sound in memory: interleaved samples in [-1, 1] at a sample rate, as floats or, for a long
// clip such as a tune, as 16-bit numbers in half the memory (KeepAs16Bit). The mixer plays mono
// float at kMixerRate and SDL turns what it mixed into the device's own format: a float clip
// made in the mixer's format (the art kit's effects are) plays straight from its samples, with
// nothing converted or copied; any other is converted once, the first time it plays as an
// effect. A tune plays as the mixer's music, which reads 16-bit samples as they are
// (tune_file.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMixerRate = 22050;

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 mono or 2 stereo
  // The samples: the floats, or after KeepAs16Bit() the 16-bit numbers (samples is then empty).
  std::vector<float> samples;
  std::vector<int16_t> samples16;

  size_t sampleCount() const { return samples.empty() ? samples16.size() : samples.size(); }
  // Sample i in [-1, 1], however it is kept.
  float Sample(size_t i) const {
    return samples.empty() ? float(samples16[i]) / 32767.0f : samples[i];
  }
  int frameCount() const { return channels > 0 ? int(sampleCount()) / channels : 0; }
  float length() const { return sampleRate > 0 ? float(frameCount()) / float(sampleRate) : 0.f; }

  // Keeps the samples as 16-bit numbers, each clamped to [-1, 1] and scaled by 32767 (the
  // 16-bit sample the mixer's music plays for it), and lets the floats go.
  void KeepAs16Bit();
};

// The 16-bit sample of `s`: clamped to [-1, 1], scaled by 32767 and cut towards zero.
inline int16_t Pcm16(float s) {
  return int16_t((s < -1.0f ? -1.0f : s > 1.0f ? 1.0f : s) * 32767.0f);
}

}  // namespace engine
