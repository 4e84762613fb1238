#include "engine/ui/ttf_api.h"

#include "engine/platform/runtime_library.h"

namespace engine {

const TtfApi* LoadTtf() {
#ifdef __EMSCRIPTEN__
  // A web page opens no libraries at run time: the library is linked, and its table filled
  // from it.
  static const TtfApi linked = [] {
    TtfApi api;
#define SG_LINK(name) api.name = &TTF_##name;
    SG_TTF_FUNCTIONS(SG_LINK)
#undef SG_LINK
    return api;
  }();
  return &linked;
#endif
  // Debian's package libsdl2-ttf-2.0-0.
  return LoadApiOnce<TtfApi>(
      "libSDL2_ttf-2.0.so.0",
      [](const RuntimeLibrary& lib, TtfApi& api) {
#define SG_TTF_FIND(name) \
  if (Status found = lib.Find(api.name, "TTF_" #name); !found.ok()) return found;
        SG_TTF_FUNCTIONS(SG_TTF_FIND)
#undef SG_TTF_FIND
        return Status();
      },
      "text: the text library could not be loaded; install the Debian package "
      "libsdl2-ttf-2.0-0; labels are not drawn");
}

}  // namespace engine
