#include "engine/platform/runtime_library.h"

#include <dlfcn.h>

namespace engine {

Result<std::unique_ptr<RuntimeLibrary>> RuntimeLibrary::Open(const std::string& soname) {
  // Local: the library's symbols serve only the lookups made through this object. Lazy: a
  // function the library calls is bound when first called, not all at the opening: the sound
  // mixer brings some sixty libraries, and binding every symbol of theirs up front read their
  // symbol tables into memory (3.3 MiB of a drawn stage's peak) for functions the game never
  // reaches. The functions the game calls are found by name (Find), which binds them at once.
  void* handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* err = dlerror();
    return Status::Failed(err ? err : soname + ": cannot be loaded");
  }
  return std::unique_ptr<RuntimeLibrary>(new RuntimeLibrary(handle, soname));
}

void* RuntimeLibrary::Address(const char* symbol) const {
  dlerror();
  return dlsym(handle_, symbol);
}

}  // namespace engine
