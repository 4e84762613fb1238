#pragma once
// A sound in memory: interleaved float samples in [-1, 1] at a sample rate. The mixer plays
// mono float at kMixerRate and SDL turns what it mixed into the device's own format: a clip
// made in the mixer's format (the art kit's are) plays straight from its samples, with nothing
// converted or copied; any other is converted once, the first time it plays.
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMixerRate = 22050;

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 mono or 2 stereo
  std::vector<float> samples;

  int frameCount() const { return channels > 0 ? int(samples.size()) / channels : 0; }
  float length() const { return sampleRate > 0 ? float(frameCount()) / float(sampleRate) : 0.f; }
};

}  // namespace engine
