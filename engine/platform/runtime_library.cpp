#include "engine/platform/runtime_library.h"

#include <dlfcn.h>

namespace engine {

Result<std::unique_ptr<RuntimeLibrary>> RuntimeLibrary::Open(const std::string& soname) {
  // Local: the library's symbols serve only the lookups made through this object.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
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
