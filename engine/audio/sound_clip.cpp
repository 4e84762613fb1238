/*
 * Turns a clip's float samples into 16-bit ones in place.
 */
#include "engine/audio/sound_clip.h"

namespace engine {

void SoundClip::KeepAs16Bit() {
  // A repeat call must stop here, or the resize would empty samples16.
  if (samples.empty()) return;
  samples16.resize(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) samples16[i] = Pcm16(samples[i]);
  std::vector<float>().swap(samples);
}

}  // namespace engine
