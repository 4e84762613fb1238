// Sweep Guard's own sounds (the framework's are in framework/art): the stones, the cleaner,
// the dirt and the lion.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/art/art_kit.h"
#include "framework/art/framework_art.h"
#include "framework/art/synth.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"

namespace art {

const std::vector<std::string>& SoundPaths() {
  static const std::vector<std::string> paths = {
      "Sound/Slide", "Sound/Cleaning", "Sound/SpotCleared", "Sound/Roar", "Sound/Catch"};
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v = paths;
    for (const std::string& p : FrameworkSoundPaths()) v.push_back(p);
    return v;
  }();
  return all;
}

// Each clip is synthesized when first played: the first screen plays none of them.
void RegisterSounds() {
  RegisterFrameworkSounds();
  RegisterSound("Sound/Slide", 0.35f, [](engine::SoundClip& slide) {  // stone scraping over the floor
    Hiss(slide, 0, 0.35f, 0.6f, 0.08f, 11);
    Tone(slide, 0, 0.3f, 90, 60, 0.25f, 0.0f, 3.0f);
  });
  RegisterSound("Sound/Cleaning", 0.8f, [](engine::SoundClip& clean) {  // scrub-scrub
    for (int k = 0; k < 4; ++k) Hiss(clean, k * 0.2f, 0.17f, 0.5f, 0.35f, 100 + k * 977, 0.3f);
  });
  RegisterSound("Sound/SpotCleared", 0.45f, [](engine::SoundClip& cleared) {  // a bright sparkle up
    Tone(cleared, 0.0f, 0.15f, 880, 880, 0.35f);
    Tone(cleared, 0.08f, 0.15f, 1175, 1175, 0.35f);
    Tone(cleared, 0.16f, 0.28f, 1568, 1568, 0.35f);
  });
  // A cartoon roar: growl sweep and breath.
  RegisterSound("Sound/Roar", 0.9f, [](engine::SoundClip& roar) {
    Tone(roar, 0, 0.9f, 160, 90, 0.45f, 0.5f, 2.0f);
    Hiss(roar, 0, 0.9f, 0.35f, 0.2f, 7, 0.6f);
  });
  RegisterSound("Sound/Catch", 0.5f, [](engine::SoundClip& caught) {  // bonk and a falling whistle
    Tone(caught, 0, 0.12f, 220, 110, 0.6f, 0.3f, 6.0f);
    Tone(caught, 0.1f, 0.4f, 900, 300, 0.3f);
  });
}

}  // namespace art
