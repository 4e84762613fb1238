#pragma once
// A shared library opened while the game runs rather than linked into it, and the functions
// looked up in it. A linked library and everything it depends on are mapped and bound before
// main() starts, on the way to the first frame; one opened here loads when it is first needed,
// on whichever thread asks. It stays loaded for the life of the process.
//
//   std::string why;
//   auto lib = engine::RuntimeLibrary::Open("libSDL2_mixer-2.0.so.0", &why);
//   decltype(&Mix_PlayChannel) play = nullptr;
//   if (!lib || !lib->Find(play, "Mix_PlayChannel", &why)) engine::log::Error(why);
//
// A table of a library's functions, loaded once for the process, is a LoadedApi (below).
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

class RuntimeLibrary {
 public:
  // nullptr, with the loader's reason in `why`, when the library cannot be loaded.
  static std::unique_ptr<RuntimeLibrary> Open(const std::string& soname, std::string* why);

  // Sets `fn` to the library's function `symbol`; false (fn null, the reason in `why`) when
  // the library has no such symbol.
  template <class Fn>
  bool Find(Fn*& fn, const char* symbol, std::string* why) const {
    fn = reinterpret_cast<Fn*>(Address(symbol, why));
    return fn != nullptr;
  }

  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;
  // Leaves the library loaded: its threads and callbacks may outlive any owner here.
  ~RuntimeLibrary() = default;

 private:
  RuntimeLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
  void* Address(const char* symbol, std::string* why) const;

  void* handle_;
  std::string soname_;
};

// A library's functions as a table `Api` of function pointers, and the library that holds them.
template <class Api>
struct LoadedApi {
  std::unique_ptr<RuntimeLibrary> library;
  Api api{};
  bool complete = false;  // the library loaded and `fill` found every function
  std::string why;        // else what is missing
};

// Opens `soname` and fills the table by `fill(library, api, &why)`, which looks each function up
// (RuntimeLibrary::Find) and returns false at the first one missing. Each call opens it anew;
// LoadApiOnce keeps one table for the process.
template <class Api, class Fill>
LoadedApi<Api> LoadApi(const std::string& soname, Fill fill) {
  LoadedApi<Api> l;
  l.library = RuntimeLibrary::Open(soname, &l.why);
  l.complete = l.library && fill(*l.library, l.api, &l.why);
  return l;
}

// The table of `Api` from `soname`, loaded on the first call (from any thread; a second caller
// waits for the first) and kept for the process; nullptr when incomplete, and then the first
// call logs `whenMissing` with the reason.
template <class Api, class Fill>
const Api* LoadApiOnce(const std::string& soname, Fill fill, const char* whenMissing) {
  static const LoadedApi<Api> loaded = [&] {
    LoadedApi<Api> l = LoadApi<Api>(soname, fill);
    if (!l.complete) log::Error(whenMissing, " (", l.why, ")");
    return l;
  }();
  return loaded.complete ? &loaded.api : nullptr;
}

}  // namespace engine
