#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/mixer_api.h"
#include "engine/audio/tune_file.h"
#include "engine/core/background.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

int MixerVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

bool Playable(const SoundClip* c) {
  return c && c->frameCount() > 0 && c->sampleRate > 0 && (c->channels == 1 || c->channels == 2);
}

// What opening the device found: the mixer (nullptr: silent) and the format it mixes in.
struct Device {
  const MixerApi* mix = nullptr;
  int rate = kMixerRate;
  Uint16 format = AUDIO_F32SYS;
  int channels = 1;
};

// Loads the mixer and opens the default device; touches nothing else, so it may run on a
// thread of its own while the game starts. The mixer mixes mono float at kMixerRate, the
// clips' own format, whatever the device plays: SDL converts the mixed stream on its audio
// thread, so an effect starts without a conversion of its own. 512 frames at that rate are
// the same 23 ms a buffer as 1024 at the devices' usual 44100 Hz.
Device OpenDevice() {
  Device d;
  const MixerApi* mix = LoadMixer();
  if (!mix) return d;
  if (mix->OpenAudioDevice(kMixerRate, AUDIO_F32SYS, 1, 512, nullptr, 0) != 0) {
    log::Warn("audio: no audio device (", Mix_GetError(), "); the game stays silent");
    return d;
  }
  d.mix = mix;
  mix->QuerySpec(&d.rate, &d.format, &d.channels);
  mix->AllocateChannels(kChannels);
  log::Info("audio: ", SDL_GetCurrentAudioDriver(), " at ", d.rate, " Hz");
  return d;
}

}  // namespace

struct AudioSystem::Impl {
  // A clip as the mixer plays it: its own samples when it is in the mixer's format, else
  // converted once to that format.
  struct Converted {
    std::shared_ptr<const SoundClip> clip;  // kept so the pointer key and the samples stay valid
    std::vector<Uint8> bytes;               // the conversion, when one was needed
    Mix_Chunk* chunk = nullptr;
  };
  // An effect asked for while the device was still opening.
  struct Kept {
    unsigned id;
    std::shared_ptr<const SoundClip> clip;
    float volume;
    bool loop;
  };

  Device device;  // device.mix is set while the device is open
  bool ownsSubsystem = false;
  std::future<Device> opening;    // the background opening, until taken up
  bool openingAsked = false;      // the device was opened, or its opening started
  std::map<const SoundClip*, Converted> converted;
  std::vector<unsigned> owner = std::vector<unsigned>(kChannels, 0);  // voice id per channel
  std::vector<Kept> kept;
  unsigned nextId = 1;
  bool paused = false;
  std::optional<float> masterVolume;
  float musicVolume = 1.0f;

  std::shared_ptr<const SoundClip> tune;
  Mix_Music* music = nullptr;  // reads the tune's samples while it plays (tune_file.h)

  // Whether the device is still to open, or opening: what is asked for now is kept.
  bool Undecided() const { return !openingAsked || opening.valid(); }

  // Takes up what the opening found and starts what was asked for meanwhile.
  void TakeUp(Device d) {
    device = d;
    const MixerApi* mix = device.mix;
    if (!mix) {
      kept.clear();
      return;
    }
    if (masterVolume) mix->MasterVolume(MixerVolume(*masterVolume));
    for (const Kept& k : kept) Start(k.id, k.clip, k.volume, k.loop);
    kept.clear();
    if (tune) LoadTune();
  }

  // The opening finished (wait: wait for it to); takes it up. Nothing while none is running.
  void Settle(bool wait) {
    if (!opening.valid()) return;
    if (!wait && opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  TakeUp(opening.get());
  }

  // A question about the device: the device's answer, so it opens if it has not yet.
  void Open() {
    if (!openingAsked) {
      openingAsked = true;
      TakeUp(OpenDevice());
    }
    Settle(true);
  }

  unsigned NewId() {
    const unsigned id = nextId++;
    if (nextId == 0) nextId = 1;
    return id;
  }

  // Plays `clip` as voice `id`: false when every channel is busy or it cannot be converted.
  bool Start(unsigned id, const std::shared_ptr<const SoundClip>& clip, float volume, bool loop) {
    const MixerApi* mix = device.mix;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    const int ch = mix->GroupAvailable(-1);
    if (ch < 0) return false;  // every channel busy: this sound is dropped
    mix->Volume(ch, MixerVolume(volume));
    if (mix->PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return false;
    if (paused) mix->Pause(ch);
    owner[size_t(ch)] = id;
    return true;
  }

  Mix_Chunk* ChunkFor(const std::shared_ptr<const SoundClip>& clip) {
    auto it = converted.find(clip.get());
    if (it != converted.end()) return it->second.chunk;
    const bool floats = !clip->samples.empty();
    if (floats && device.format == AUDIO_F32SYS && clip->sampleRate == device.rate &&
        clip->channels == device.channels) {
      // The mixer only reads a chunk it did not allocate.
      auto* samples = reinterpret_cast<Uint8*>(const_cast<float*>(clip->samples.data()));
      Mix_Chunk* chunk =
          device.mix->QuickLoad_RAW(samples, Uint32(clip->samples.size() * sizeof(float)));
      if (!chunk) return nullptr;
      Converted c;
      c.clip = clip;
      c.chunk = chunk;
      return converted.emplace(clip.get(), std::move(c)).first->second.chunk;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, floats ? AUDIO_F32SYS : AUDIO_S16SYS, Uint8(clip->channels),
                          clip->sampleRate, device.format, Uint8(device.channels),
                          device.rate) < 0) {
      log::Warn("audio: cannot convert '", clip->name, "' (", SDL_GetError(), ")");
      return nullptr;
    }
    Converted c;
    c.clip = clip;
    const int len = floats ? int(clip->samples.size() * sizeof(float))
                           : int(clip->samples16.size() * sizeof(int16_t));
    c.bytes.resize(size_t(len) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(),
                floats ? static_cast<const void*>(clip->samples.data()) : clip->samples16.data(),
                size_t(len));
    cvt.buf = c.bytes.data();
    cvt.len = len;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      log::Warn("audio: cannot convert '", clip->name, "' (", SDL_GetError(), ")");
      return nullptr;
    }
    c.bytes.resize(size_t(cvt.needed ? cvt.len_cvt : len));
    c.chunk = device.mix->QuickLoad_RAW(c.bytes.data(), Uint32(c.bytes.size()));
    if (!c.chunk) return nullptr;
    return converted.emplace(clip.get(), std::move(c)).first->second.chunk;
  }

  // Plays the remembered tune from the start, at the remembered volume.
  void LoadTune() {
    const MixerApi* mix = device.mix;
    mix->VolumeMusic(MixerVolume(musicVolume));
    SDL_RWops* rw = OpenTuneFile(tune);
    music = rw ? mix->LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
      log::Warn("audio: cannot play the tune '", tune->name, "' (", Mix_GetError(), ")");
      return;
    }
    mix->PlayMusic(music, -1);
    if (paused) mix->PauseMusic();
  }

  void FreeMusic() {
    if (!music) return;  // none without a device
    device.mix->HaltMusic();
    device.mix->FreeMusic(music);
    music = nullptr;
  }
};

AudioSystem::AudioSystem(DeviceOpening opening) : impl_(std::make_unique<Impl>()) {
  // SDL's audio starts on the caller's thread: SDL must not start two subsystems at once.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("audio: no audio driver (", SDL_GetError(), "); the game stays silent");
    impl_->openingAsked = true;
    return;
  }
  impl_->ownsSubsystem = true;
  if (opening == DeviceOpening::Now) impl_->Open();
}

AudioSystem::~AudioSystem() {
  impl_->Settle(true);
  if (impl_->device.mix) {
    impl_->FreeMusic();
    impl_->device.mix->HaltChannel(-1);
    for (auto& [clip, c] : impl_->converted) impl_->device.mix->FreeChunk(c.chunk);
    impl_->device.mix->CloseAudio();
  }
  if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OpenDeviceInBackground() {
  if (impl_->openingAsked) return;
  impl_->openingAsked = true;
  impl_->opening = StartInBackground(OpenDevice);
}

void AudioSystem::LateStep(float) { impl_->Settle(false); }

AudioSystem* AudioSystem::Current() {
  return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}
bool AudioSystem::hasDevice() const {
  impl_->Open();
  return impl_->device.mix != nullptr;
}
int AudioSystem::deviceRate() const {
  impl_->Open();
  return impl_->device.rate;
}

unsigned AudioSystem::StartVoice(std::shared_ptr<const SoundClip> clip, float volume, bool loop) {
  impl_->Settle(false);
  if (!Playable(clip.get())) return 0;
  if (impl_->Undecided()) {
    const unsigned id = impl_->NewId();
    impl_->kept.push_back({id, std::move(clip), volume, loop});
    return id;
  }
  if (!impl_->device.mix) return 0;
  const unsigned id = impl_->NewId();
  return impl_->Start(id, clip, volume, loop) ? id : 0;
}

void AudioSystem::StopVoice(unsigned id) {
  if (id == 0) return;
  std::erase_if(impl_->kept, [id](const Impl::Kept& k) { return k.id == id; });
  if (!impl_->device.mix) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (impl_->owner[size_t(ch)] != id) continue;
    impl_->owner[size_t(ch)] = 0;
    // A finished voice's channel is reused with a new owner, so an old id never stops it.
    impl_->device.mix->HaltChannel(ch);
  }
}

int AudioSystem::activeVoices() const {
  impl_->Open();
  return impl_->device.mix ? impl_->device.mix->Playing(-1) : 0;
}

void AudioSystem::SetMasterVolume(float v) {
  impl_->masterVolume = v;
  if (impl_->device.mix) impl_->device.mix->MasterVolume(MixerVolume(v));
}

void AudioSystem::PlayMusic(std::shared_ptr<const SoundClip> tune, float volume) {
  impl_->Settle(false);
  if (!Playable(tune.get())) {
    StopMusic();
    return;
  }
  impl_->musicVolume = volume;
  if (impl_->device.mix) impl_->device.mix->VolumeMusic(MixerVolume(volume));
  if (impl_->tune == tune) return;
  impl_->FreeMusic();
  impl_->tune = std::move(tune);
  if (impl_->device.mix) impl_->LoadTune();
}

void AudioSystem::StopMusic(const SoundClip* tune) {
  if (tune && impl_->tune.get() != tune) return;
  impl_->FreeMusic();
  impl_->tune.reset();
}

const SoundClip* AudioSystem::music() const { return impl_->tune.get(); }

bool AudioSystem::musicSounding() const {
  impl_->Open();
  const MixerApi* mix = impl_->device.mix;
  return mix && impl_->music && mix->PlayingMusic() && !mix->PausedMusic();
}

bool AudioSystem::paused() const { return impl_->paused; }

void AudioSystem::OnPauseChanged(bool paused) {
  impl_->paused = paused;
  if (!impl_->device.mix) return;
  if (paused) {
    impl_->device.mix->Pause(-1);
    impl_->device.mix->PauseMusic();
  } else {
    impl_->device.mix->Resume(-1);
    impl_->device.mix->ResumeMusic();
  }
}

}  // namespace engine
