#pragma once
// Plays its tune as the one looping background music while its object is active: a scene puts
// one on any object, and the tune changes when the next scene's source takes over. The tune
// plays under the effects at `volume`.
//
//   obj->Attach<engine::MusicSource>(
//       engine::AssetStore::Get<engine::SoundClip>("Sound/MainTune"));
#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace engine {

class MusicSource : public Component {
 public:
  MusicSource() = default;
  explicit MusicSource(std::shared_ptr<SoundClip> t, float v = 0.35f)
      : tune(std::move(t)), volume(v) {}

  std::shared_ptr<SoundClip> tune;
  float volume = 0.35f;

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
};

}  // namespace engine
