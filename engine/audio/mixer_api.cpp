#include "engine/audio/mixer_api.h"

#include "engine/platform/runtime_library.h"

namespace engine {

const MixerApi* LoadMixer() {
#ifdef __EMSCRIPTEN__
  // A web page opens no libraries at run time: the library is linked, and its table filled
  // from it.
  static const MixerApi linked = [] {
    MixerApi api;
#define SG_LINK(name) api.name = &Mix_##name;
    SG_MIXER_FUNCTIONS(SG_LINK)
#undef SG_LINK
    return api;
  }();
  return &linked;
#endif
  // Debian's package libsdl2-mixer-2.0-0.
  return LoadApiOnce<MixerApi>(
      "libSDL2_mixer-2.0.so.0",
      [](const RuntimeLibrary& lib, MixerApi& api) {
#define SG_MIXER_FIND(name) \
  if (Status found = lib.Find(api.name, "Mix_" #name); !found.ok()) return found;
        SG_MIXER_FUNCTIONS(SG_MIXER_FIND)
#undef SG_MIXER_FIND
        return Status();
      },
      "audio: the sound mixer could not be loaded; install the Debian package "
      "libsdl2-mixer-2.0-0; the game stays silent");
}

}  // namespace engine
