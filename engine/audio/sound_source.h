#pragma once
// Plays clips at its object. Play() starts the source's own clip (replacing what it played);
// PlayOnce() layers a clip on top. Stop() silences both. Whether a source is playing is
// kept on the game's clock (Time::Total), so it is the same with or without an audio device,
// and headless runs stay deterministic. Destroying the source ends its sounds.
//
//   auto* s = obj->Attach<engine::SoundSource>();
//   s->clip = engine::AssetStore::Get<engine::SoundClip>("Sound/Slide");
//   s->Play();
#include <memory>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace engine {

class SoundSource : public Component {
 public:
  SoundSource() = default;
  explicit SoundSource(std::shared_ptr<SoundClip> c) : clip(std::move(c)) {}
  ~SoundSource() override;

  std::shared_ptr<SoundClip> clip;
  bool loop = false;
  float volume = 1.0f;
  bool playOnCreate = false;

  void Play();
  void Stop();
  void PlayOnce(std::shared_ptr<SoundClip> clip, float volumeScale = 1.0f);
  // The own clip is playing (looping, or not yet at its end), or a one-shot still sounds.
  bool isPlaying() const;

  void OnActivated() override;
  // A deactivated object falls silent, as a destroyed one does.
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  struct Voice {
    unsigned id;      // voice in the mixer (0: none)
    double start;     // Time::Total() at start
    double length;    // seconds; < 0 loops
  };
  static bool Sounding(const Voice& v);
  void StopVoices();
  Voice main_{0, 0.0, 0.0};
  bool hasMain_ = false;
  std::vector<Voice> shots_;
};

}  // namespace engine
