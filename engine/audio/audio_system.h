#pragma once
// The audio device and a small mixer of our own on SDL audio. Without a usable device (no sound
// card, SDL_AUDIODRIVER=dummy fails) it logs once and stays silent; sources still keep their
// playing state. Sound sources find the system through AudioSystem::Current().
//
//   engine.AddSystem<engine::AudioSystem>();   // opens the default device
#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/core/system.h"

namespace engine {

class AudioSystem : public System {
 public:
  // openDevice false makes a mixer without a device that only mixes when Mix is called (tests).
  explicit AudioSystem(bool openDevice = true);
  ~AudioSystem() override;

  // The system of this process, or nullptr.
  static AudioSystem* Current();
  // Whether a device is open (false: silent).
  bool hasDevice() const;
  int deviceRate() const;

  // Mixer voices (sound sources use these). Start returns 0 (and keeps nothing) when silent.
  unsigned StartVoice(std::shared_ptr<const SoundClip> clip, float volume, bool loop);
  void StopVoice(unsigned id);
  int activeVoices() const;
  void SetMasterVolume(float v);

  // Mixes `frames` stereo frames into `out` (the device callback; tests call it directly).
  void Mix(float* out, int frames);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
