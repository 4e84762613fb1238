#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
AudioSystem* g_current = nullptr;
}

// Voices are shared with SDL's audio thread; every access goes through the device lock (or
// the plain mutex when there is no device, so tests can mix by hand).
struct AudioSystem::Impl {
  struct Voice {
    unsigned id;
    std::shared_ptr<const SoundClip> clip;
    double pos;  // in clip frames
    float volume;
    bool loop;
  };
  SDL_AudioDeviceID device = 0;
  int rate = 44100;
  std::mutex mutex;
  std::vector<Voice> voices;
  unsigned nextId = 1;
  float master = 1.0f;
  bool ownsSubsystem = false;
  bool manual = false;  // mixed by hand, no device

  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<AudioSystem*>(user);
    const int frames = len / int(sizeof(float) * 2);
    self->Mix(reinterpret_cast<float*>(stream), frames);
  }
};

AudioSystem::AudioSystem(bool openDevice) : impl_(std::make_unique<Impl>()) {
  g_current = this;
  if (!openDevice) {
    impl_->manual = true;
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("audio: no audio driver (", SDL_GetError(), "); the game stays silent");
    return;
  }
  impl_->ownsSubsystem = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Impl::Callback;
  want.userdata = this;
  impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (impl_->device == 0) {
    log::Warn("audio: no audio device (", SDL_GetError(), "); the game stays silent");
    return;
  }
  impl_->rate = have.freq;
  SDL_PauseAudioDevice(impl_->device, 0);
  log::Info("audio: ", SDL_GetCurrentAudioDriver(), " at ", have.freq, " Hz");
}

AudioSystem::~AudioSystem() {
  if (impl_->device) SDL_CloseAudioDevice(impl_->device);
  if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }
bool AudioSystem::hasDevice() const { return impl_->device != 0; }
int AudioSystem::deviceRate() const { return impl_->rate; }

unsigned AudioSystem::StartVoice(std::shared_ptr<const SoundClip> clip, float volume, bool loop) {
  if (!clip || clip->frameCount() == 0 || clip->sampleRate <= 0 ||
      (clip->channels != 1 && clip->channels != 2))
    return 0;
  if (!impl_->device && !impl_->manual) return 0;  // silent: nothing would ever retire it
  if (impl_->device) SDL_LockAudioDevice(impl_->device);
  unsigned id = 0;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    id = impl_->nextId++;
    if (impl_->nextId == 0) impl_->nextId = 1;
    impl_->voices.push_back(Impl::Voice{id, std::move(clip), 0.0, volume, loop});
  }
  if (impl_->device) SDL_UnlockAudioDevice(impl_->device);
  return id;
}

void AudioSystem::StopVoice(unsigned id) {
  if (id == 0) return;
  if (impl_->device) SDL_LockAudioDevice(impl_->device);
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto& v = impl_->voices;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Impl::Voice& x) { return x.id == id; }),
            v.end());
  }
  if (impl_->device) SDL_UnlockAudioDevice(impl_->device);
}

int AudioSystem::activeVoices() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return static_cast<int>(impl_->voices.size());
}

void AudioSystem::SetMasterVolume(float v) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->master = std::clamp(v, 0.0f, 1.0f);
}

void AudioSystem::Mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  std::lock_guard<std::mutex> lock(impl_->mutex);
  for (auto& v : impl_->voices) {
    const SoundClip& c = *v.clip;
    const int n = c.frameCount();
    const double step = double(c.sampleRate) / impl_->rate;
    const float g = v.volume * impl_->master;
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= n) {
        if (!v.loop) break;
        v.pos = std::fmod(v.pos, double(n));
      }
      // Linear interpolation between neighbouring frames resamples to the device rate.
      const int i0 = int(v.pos);
      const int i1 = (i0 + 1 < n) ? i0 + 1 : (v.loop ? 0 : i0);
      const float t = float(v.pos - i0);
      float l, r;
      if (c.channels == 1) {
        l = r = c.samples[i0] + (c.samples[i1] - c.samples[i0]) * t;
      } else {
        l = c.samples[i0 * 2] + (c.samples[i1 * 2] - c.samples[i0 * 2]) * t;
        r = c.samples[i0 * 2 + 1] + (c.samples[i1 * 2 + 1] - c.samples[i0 * 2 + 1]) * t;
      }
      out[i * 2] += l * g;
      out[i * 2 + 1] += r * g;
      v.pos += step;
    }
  }
  auto& vs = impl_->voices;
  vs.erase(std::remove_if(vs.begin(), vs.end(),
                          [](const Impl::Voice& x) {
                            return !x.loop && x.pos >= x.clip->frameCount();
                          }),
           vs.end());
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
