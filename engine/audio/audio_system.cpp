#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

int MixerVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// A clip as a 16-bit PCM WAV file in memory: the mixer's music plays from a file.
std::vector<uint8_t> WavBytes(const SoundClip& c) {
  const uint32_t data = uint32_t(c.samples.size() * 2);
  const uint16_t channels = uint16_t(c.channels);
  const uint32_t rate = uint32_t(c.sampleRate);
  std::vector<uint8_t> out;
  out.reserve(44 + data);
  auto put = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto u32 = [&put](uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    put(b, 4);
  };
  auto u16 = [&put](uint16_t v) {
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    put(b, 2);
  };
  put("RIFF", 4);
  u32(36 + data);
  put("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(uint16_t(channels * 2));
  u16(16);
  put("data", 4);
  u32(data);
  // The samples in one pass into place: a tune is over a million of them.
  out.resize(out.size() + data);
  uint8_t* at = out.data() + out.size() - data;
  for (float s : c.samples) {
    const auto v = uint16_t(int16_t(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    *at++ = uint8_t(v);
    *at++ = uint8_t(v >> 8);
  }
  return out;
}

bool Playable(const SoundClip* c) {
  return c && c->frameCount() > 0 && c->sampleRate > 0 && (c->channels == 1 || c->channels == 2);
}

}  // namespace

struct AudioSystem::Impl {
  // A clip converted once to the device's format; the mixer plays it without copying.
  struct Converted {
    std::shared_ptr<const SoundClip> clip;  // kept so the pointer key stays valid
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  bool open = false;
  bool ownsSubsystem = false;
  int rate = 44100;
  Uint16 format = AUDIO_F32SYS;
  int channels = 2;
  std::map<const SoundClip*, Converted> converted;
  std::vector<unsigned> owner = std::vector<unsigned>(kChannels, 0);  // voice id per channel
  unsigned nextId = 1;
  bool paused = false;

  std::shared_ptr<const SoundClip> tune;
  std::vector<uint8_t> tuneBytes;  // the music reads from these while it plays
  Mix_Music* music = nullptr;

  Mix_Chunk* ChunkFor(const std::shared_ptr<const SoundClip>& clip) {
    auto it = converted.find(clip.get());
    if (it != converted.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(clip->channels), clip->sampleRate, format,
                          Uint8(channels), rate) < 0) {
      log::Warn("audio: cannot convert '", clip->name, "' (", SDL_GetError(), ")");
      return nullptr;
    }
    Converted c;
    c.clip = clip;
    const int len = int(clip->samples.size() * sizeof(float));
    c.bytes.resize(size_t(len) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), clip->samples.data(), size_t(len));
    cvt.buf = c.bytes.data();
    cvt.len = len;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      log::Warn("audio: cannot convert '", clip->name, "' (", SDL_GetError(), ")");
      return nullptr;
    }
    c.bytes.resize(size_t(cvt.needed ? cvt.len_cvt : len));
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), Uint32(c.bytes.size()));
    if (!c.chunk) return nullptr;
    return converted.emplace(clip.get(), std::move(c)).first->second.chunk;
  }

  void FreeMusic() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
    tuneBytes.clear();
  }
};

AudioSystem::AudioSystem() : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("audio: no audio driver (", SDL_GetError(), "); the game stays silent");
    return;
  }
  impl_->ownsSubsystem = true;
  if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    log::Warn("audio: no audio device (", Mix_GetError(), "); the game stays silent");
    return;
  }
  impl_->open = true;
  Mix_QuerySpec(&impl_->rate, &impl_->format, &impl_->channels);
  Mix_AllocateChannels(kChannels);
  log::Info("audio: ", SDL_GetCurrentAudioDriver(), " at ", impl_->rate, " Hz");
}

AudioSystem::~AudioSystem() {
  if (impl_->open) {
    impl_->FreeMusic();
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : impl_->converted) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Current() {
  return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}
bool AudioSystem::hasDevice() const { return impl_->open; }
int AudioSystem::deviceRate() const { return impl_->rate; }

unsigned AudioSystem::StartVoice(std::shared_ptr<const SoundClip> clip, float volume, bool loop) {
  if (!impl_->open || !Playable(clip.get())) return 0;
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  if (!chunk) return 0;
  const int ch = Mix_GroupAvailable(-1);
  if (ch < 0) return 0;  // every channel busy: this sound is dropped
  Mix_Volume(ch, MixerVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
  if (impl_->paused) Mix_Pause(ch);
  const unsigned id = impl_->nextId++;
  if (impl_->nextId == 0) impl_->nextId = 1;
  impl_->owner[size_t(ch)] = id;
  return id;
}

void AudioSystem::StopVoice(unsigned id) {
  if (id == 0 || !impl_->open) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (impl_->owner[size_t(ch)] != id) continue;
    impl_->owner[size_t(ch)] = 0;
    // A finished voice's channel is reused with a new owner, so an old id never stops it.
    Mix_HaltChannel(ch);
  }
}

int AudioSystem::activeVoices() const {
  return impl_->open ? Mix_Playing(-1) : 0;
}

void AudioSystem::SetMasterVolume(float v) {
  if (impl_->open) Mix_MasterVolume(MixerVolume(v));
}

void AudioSystem::PlayMusic(std::shared_ptr<const SoundClip> tune, float volume) {
  if (!Playable(tune.get())) {
    StopMusic();
    return;
  }
  if (impl_->open) Mix_VolumeMusic(MixerVolume(volume));
  if (impl_->tune == tune) return;
  impl_->FreeMusic();
  impl_->tune = std::move(tune);
  if (!impl_->open) return;
  impl_->tuneBytes = WavBytes(*impl_->tune);
  SDL_RWops* rw = SDL_RWFromConstMem(impl_->tuneBytes.data(), int(impl_->tuneBytes.size()));
  impl_->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!impl_->music) {
    log::Warn("audio: cannot play the tune '", impl_->tune->name, "' (", Mix_GetError(), ")");
    return;
  }
  Mix_PlayMusic(impl_->music, -1);
  if (impl_->paused) Mix_PauseMusic();
}

void AudioSystem::StopMusic(const SoundClip* tune) {
  if (tune && impl_->tune.get() != tune) return;
  impl_->FreeMusic();
  impl_->tune.reset();
}

const SoundClip* AudioSystem::music() const { return impl_->tune.get(); }

bool AudioSystem::musicSounding() const {
  return impl_->open && impl_->music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool AudioSystem::paused() const { return impl_->paused; }

void AudioSystem::OnPauseChanged(bool paused) {
  impl_->paused = paused;
  if (!impl_->open) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
