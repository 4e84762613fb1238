#include "engine/platform/save_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// The page's script (web/pre.js) does the writing through, coalescing commits that come while
// one write is under way, and keeps what the browser said.
void SaveCommitted() {
  EM_ASM({
    if (Module.sgSaveCommitted) Module.sgSaveCommitted();
  });
}

bool TakeStorageRefusal() {
  return EM_ASM_INT({ return Module.sgTakeStorageRefusal ? Module.sgTakeStorageRefusal() : 0; }) != 0;
}
#else
void SaveCommitted() {}
bool TakeStorageRefusal() { return false; }
#endif

}  // namespace engine
