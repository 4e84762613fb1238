#pragma once
// A shared library opened while the game runs rather than linked into it, and the functions
// looked up in it. A linked library and everything it depends on are mapped and bound before
// main() starts, on the way to the first frame; one opened here loads when it is first needed,
// on whichever thread asks. It stays loaded for the life of the process.
//
//   auto lib = engine::RuntimeLibrary::Open("libSDL2_mixer-2.0.so.0");
//   decltype(&Mix_PlayChannel) play = nullptr;
//   if (!lib.ok()) engine::log::Error(lib.why());
//   else if (engine::Status s = lib.value()->Find(play, "Mix_PlayChannel"); !s.ok())
//     engine::log::Error(s.why());
//
// A table of a library's functions, loaded once for the process, is a LoadedApi (below).
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/status.h"

namespace engine {

class RuntimeLibrary {
 public:
  // The library, or the loader's reason when it cannot be loaded.
  static Result<std::unique_ptr<RuntimeLibrary>> Open(const std::string& soname);

  // Sets `fn` to the library's function `symbol`; fails (fn null) when the library has no such
  // symbol.
  template <class Fn>
  Status Find(Fn*& fn, const char* symbol) const {
    fn = reinterpret_cast<Fn*>(Address(symbol));
    if (!fn) return Status::Failed(soname_ + " has no function " + symbol);
    return {};
  }

  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;
  // Leaves the library loaded: its threads and callbacks may outlive any owner here.
  ~RuntimeLibrary() = default;

 private:
  RuntimeLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
  // nullptr when the library has no such symbol.
  void* Address(const char* symbol) const;

  void* handle_;
  std::string soname_;
};

// A library's functions as a table `Api` of function pointers, and the library that holds them.
template <class Api>
struct LoadedApi {
  std::unique_ptr<RuntimeLibrary> library;
  Api api{};
  // Ok when the library loaded and `fill` found every function, else what is missing.
  Status status;
};

// Opens `soname` and fills the table by `fill(library, api)`, which looks each function up
// (RuntimeLibrary::Find) and returns the failure of the first one missing. Each call opens it
// anew; LoadApiOnce keeps one table for the process.
template <class Api, class Fill>
LoadedApi<Api> LoadApi(const std::string& soname, Fill fill) {
  LoadedApi<Api> l;
  Result<std::unique_ptr<RuntimeLibrary>> opened = RuntimeLibrary::Open(soname);
  if (!opened.ok()) {
    l.status = opened.status();
    return l;
  }
  l.library = std::move(opened.value());
  l.status = fill(*l.library, l.api);
  return l;
}

// The table of `Api` from `soname`, loaded on the first call (from any thread; a second caller
// waits for the first) and kept for the process; nullptr when incomplete, and then the first
// call logs `whenMissing` with the reason.
template <class Api, class Fill>
const Api* LoadApiOnce(const std::string& soname, Fill fill, const char* whenMissing) {
  static const LoadedApi<Api> loaded = [&] {
    LoadedApi<Api> l = LoadApi<Api>(soname, fill);
    if (!l.status.ok()) log::Error(whenMissing, " (", l.status.why(), ")");
    return l;
  }();
  return loaded.status.ok() ? &loaded.api : nullptr;
}

}  // namespace engine
