/*
 * Starts and stops mixer voices for one object, and judges by the engine's clock rather than the
 * mixer whether they still sound. Play holds a single main voice, PlayOnce a list of extra ones,
 * each kept with its id, start time and length. Stop, deactivation and destruction all end in
 * StopVoices.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

double Now() { return Engine::Exists() ? Engine::Get().total() : 0.0; }

// Returns 0 without an audio system; callers record the voice all the same, so isPlaying also
// works in silence.
unsigned Start(const std::shared_ptr<SoundClip>& clip, float volume, bool loop) {
  AudioSystem* a = AudioSystem::Current();
  return a ? a->StartVoice(clip, volume, loop) : 0;
}

void StopId(unsigned id) {
  if (AudioSystem* a = AudioSystem::Current()) a->StopVoice(id);
}

}  // namespace

SoundSource::~SoundSource() { StopVoices(); }

bool SoundSource::Sounding(const Voice& v) {
  // A 2 second clip started at 10 sounds until the clock reaches 12; a negative length never runs
  // out.
  return v.length < 0.0 || Now() - v.start < v.length;
}

void SoundSource::Play() {
  if (hasMain_) StopId(main_.id);
  hasMain_ = false;
  if (!clip || clip->frameCount() == 0) return;
  // The volume is handed over once, so changing the field later does not reach this voice.
  main_ = Voice{Start(clip, volume, loop), Now(), loop ? -1.0 : double(clip->length())};
  hasMain_ = true;
}

void SoundSource::PlayOnce(std::shared_ptr<SoundClip> c, float volumeScale) {
  if (!c || c->frameCount() == 0) return;
  // Finished one-shots are dropped here so the list stays short.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                              [](const Voice& v) { return !Sounding(v); }),
               shots_.end());
  shots_.push_back(Voice{Start(c, volume * volumeScale, false), Now(), double(c->length())});
}

void SoundSource::StopVoices() {
  if (hasMain_) StopId(main_.id);
  for (const Voice& v : shots_) StopId(v.id);
  hasMain_ = false;
  shots_.clear();
}

void SoundSource::Stop() { StopVoices(); }

bool SoundSource::isPlaying() const {
  if (hasMain_ && Sounding(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [](const Voice& v) { return Sounding(v); });
}

void SoundSource::OnActivated() {
  if (playOnCreate && !isPlaying()) Play();
}

void SoundSource::OnDeactivated() { StopVoices(); }

void SoundSource::OnDestroyed() { StopVoices(); }

}  // namespace engine
