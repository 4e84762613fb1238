#pragma once
// The audio device, through SDL2_mixer: sound effects play on mixer channels, one looping tune
// plays as the mixer's music, under the effects. Without a usable device (no sound card, an
// unknown SDL_AUDIODRIVER, no mixer library) it logs once and stays silent; sources still keep
// their playing state. The system belongs to the Engine; sound and music sources find it
// through AudioSystem::Current(). Pausing the engine pauses every sound and the music.
//
//   engine.AddSystem<engine::AudioSystem>();   // opens the default device
//
// The game's start opens the device later, on a thread of its own: loading the mixer library
// and opening the device take a few milliseconds that the first frame need not wait for.
//   auto* audio = engine.AddSystem<engine::AudioSystem>(engine::AudioSystem::DeviceOpening::Later);
//   ...                                   // the window opens, the first scene is built
//   audio->OpenDeviceInBackground();
// Until the device is open, the effects and the tune asked for are kept (with their volumes and
// the pause) and start when it is; stopping a kept effect forgets it. A question about the
// device (hasDevice, deviceRate, activeVoices, musicSounding) waits for the opening, and opens
// the device itself if nothing has started to.
#include <memory>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/core/system.h"

namespace engine {

class AudioSystem : public System {
 public:
  enum class DeviceOpening { Now, Later };
  // Starts SDL's audio; opens the device now, or from OpenDeviceInBackground().
  explicit AudioSystem(DeviceOpening opening = DeviceOpening::Now);
  ~AudioSystem() override;

  // Loads the mixer and opens the device on a thread of its own (once; no effect when the
  // device was opened in the constructor).
  void OpenDeviceInBackground();

  // The audio system of the running engine, or nullptr.
  static AudioSystem* Current();
  // Whether a device is open (false: silent).
  bool hasDevice() const;
  int deviceRate() const;

  // Effects (sound sources use these). Start returns 0 (and keeps nothing) when silent, when
  // the clip is empty or not mono or stereo, or when every channel is busy.
  unsigned StartVoice(std::shared_ptr<const SoundClip> clip, float volume, bool loop);
  void StopVoice(unsigned id);
  int activeVoices() const;
  void SetMasterVolume(float v);

  // The one tune: loops seamlessly until stopped or replaced. Playing the tune that already
  // plays changes only its volume. Silent without a device, but the tune is still remembered.
  void PlayMusic(std::shared_ptr<const SoundClip> tune, float volume);
  // Stops the music if `tune` is what plays (nullptr: whatever plays).
  void StopMusic(const SoundClip* tune = nullptr);
  // The tune that plays (nullptr: none); whether the mixer is sounding it right now.
  const SoundClip* music() const;
  bool musicSounding() const;

  bool paused() const;
  void OnPauseChanged(bool paused) override;
  // Takes up the device once the background opening has finished.
  void LateStep(float dt) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
