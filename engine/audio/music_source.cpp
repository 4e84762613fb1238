/*
 * Starts its tune on activation and, when deactivated or destroyed, stops only that tune, leaving
 * another source's music playing.
 */
#include "engine/audio/music_source.h"

#include "engine/audio/audio_system.h"

namespace engine {

void MusicSource::OnActivated() {
  if (AudioSystem* a = AudioSystem::Current(); a && tune) a->PlayMusic(tune, volume);
}

void MusicSource::OnDeactivated() {
  if (AudioSystem* a = AudioSystem::Current(); a && tune) a->StopMusic(tune.get());
}

void MusicSource::OnDestroyed() { OnDeactivated(); }

}  // namespace engine
