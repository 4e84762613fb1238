#include "engine/platform/runtime_library.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<RuntimeLibrary> RuntimeLibrary::Open(const std::string& soname, std::string* why) {
  // Local: the library's symbols serve only the lookups made through this object.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* err = dlerror();
    if (why) *why = err ? err : soname + ": cannot be loaded";
    return nullptr;
  }
  return std::unique_ptr<RuntimeLibrary>(new RuntimeLibrary(handle, soname));
}

void* RuntimeLibrary::Address(const char* symbol, std::string* why) const {
  dlerror();
  void* address = dlsym(handle_, symbol);
  if (!address && why) *why = soname_ + " has no function " + symbol;
  return address;
}

}  // namespace engine
