/*
 * Fills the table of text functions through LoadApiOnce, one lookup per name in SG_TTF_FUNCTIONS.
 */
#include "engine/ui/ttf_api.h"

#include <string>

#include "engine/platform/runtime_library.h"

namespace engine {

const TtfApi* LoadTtf() {
  // Debian's package libsdl2-ttf-2.0-0.
  return LoadApiOnce<TtfApi>(
      "libSDL2_ttf-2.0.so.0",
      [](const RuntimeLibrary& lib, TtfApi& api, std::string* why) {
// The lookups are chained with &&, so the first one that fails ends the search with false.
#define SG_TTF_FIND(name) lib.Find(api.name, "TTF_" #name, why) &&
        return SG_TTF_FUNCTIONS(SG_TTF_FIND) true;
#undef SG_TTF_FIND
      },
      "text: the text library could not be loaded; install the Debian package "
      "libsdl2-ttf-2.0-0; labels are not drawn");
}

}  // namespace engine
