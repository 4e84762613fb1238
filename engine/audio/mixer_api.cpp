/*
 * Fills a single table of function pointers from the mixer's shared library.
 */
#include "engine/audio/mixer_api.h"

#include <string>

#include "engine/platform/runtime_library.h"

namespace engine {

const MixerApi* LoadMixer() {
  // Debian's package libsdl2-mixer-2.0-0.
  return LoadApiOnce<MixerApi>(
      "libSDL2_mixer-2.0.so.0",
      [](const RuntimeLibrary& lib, MixerApi& api, std::string* why) {
// Each lookup ends in &&, so the first missing name stops the chain and makes the load fail.
#define SG_MIXER_FIND(name) lib.Find(api.name, "Mix_" #name, why) &&
        return SG_MIXER_FUNCTIONS(SG_MIXER_FIND) true;
#undef SG_MIXER_FIND
      },
      "audio: the sound mixer could not be loaded; install the Debian package "
      "libsdl2-mixer-2.0-0; the game stays silent");
}

}  // namespace engine
