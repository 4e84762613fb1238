#pragma once
// A tune as the 16-bit PCM WAV file the mixer's music plays, read straight from the clip's
// samples as the mixer asks for them (16-bit ones as they are, floats made 16-bit on the way):
// a tune is hundreds of thousands of samples, and no copy of it as a file is made. The file keeps the clip; closing it (the mixer does, with the music) lets go.
// Only audio_system.cpp calls it.
#include <memory>

#include "engine/audio/sound_clip.h"

struct SDL_RWops;

namespace engine {

// A file of `clip` (mono or stereo) for reading and seeking; the caller owns it (SDL_RWclose).
SDL_RWops* OpenTuneFile(std::shared_ptr<const SoundClip> clip);

}  // namespace engine
