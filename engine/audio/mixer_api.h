#pragma once
// SDL2_mixer's functions as the audio system calls them, looked up in the library at run time
// (engine/platform/runtime_library.h): the mixer and its decoders (a synthesizer, GLib, JACK,
// PulseAudio and more, about thirty libraries) then load beside the first frame instead of
// before main(). Only audio_system.cpp calls it.
#include <SDL_mixer.h>

namespace engine {

#define SG_MIXER_FUNCTIONS(X)                                                                   \
  X(OpenAudioDevice) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(QuickLoad_RAW)           \
  X(FreeChunk) X(GroupAvailable) X(Volume) X(PlayChannel) X(HaltChannel) X(Pause) X(Resume)    \
  X(Playing) X(MasterVolume) X(LoadMUS_RW) X(FreeMusic) X(PlayMusic) X(HaltMusic)              \
  X(VolumeMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic) X(PausedMusic)

struct MixerApi {
#define SG_MIXER_SLOT(name) decltype(&Mix_##name) name = nullptr;
  SG_MIXER_FUNCTIONS(SG_MIXER_SLOT)
#undef SG_MIXER_SLOT
};

// The mixer's functions, loaded on the first call (from any thread; a second caller waits for
// the first). nullptr when the library or one of its functions is missing: the first call then
// logs why once, and the game stays silent.
const MixerApi* LoadMixer();

}  // namespace engine
