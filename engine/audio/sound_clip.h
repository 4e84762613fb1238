#pragma once
// A sound in memory: interleaved float samples in [-1, 1] at a sample rate. The art kit
// synthesizes the game's clips; the mixer resamples to the device's rate.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 mono or 2 stereo
  std::vector<float> samples;

  int frameCount() const { return channels > 0 ? int(samples.size()) / channels : 0; }
  float length() const { return sampleRate > 0 ? float(frameCount()) / float(sampleRate) : 0.f; }
};

}  // namespace engine
