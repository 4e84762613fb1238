#pragma once
// A tune as the 16-bit PCM WAV file the mixer's music plays, read straight from the clip's float
// samples as the mixer asks for them: a tune is over a million samples, and no copy of it as a
// file is made. The file keeps the clip; closing it (the mixer does, with the music) lets go.
// Only audio_system.cpp calls it.
#include <memory>

#include "engine/audio/sound_clip.h"

struct SDL_RWops;

namespace engine {

// A file of `clip` (mono or stereo) for reading and seeking; the caller owns it (SDL_RWclose).
SDL_RWops* OpenTuneFile(std::shared_ptr<const SoundClip> clip);

}  // namespace engine
