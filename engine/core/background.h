#pragma once
// Work started on a thread of its own where the platform has threads, and its result taken
// later through the future:
//
//   std::future<Device> opening = engine::StartInBackground(OpenDevice);
//   ... other work ...
//   Device d = opening.get();
//
// A web page is not always served cross-origin isolated, and without that a browser gives it
// no threads: there the work runs right here, on the caller's thread, and the future it
// returns is already ready (wait_for(0) says so), so a caller that polls finds it done.
#include <future>
#include <type_traits>
#include <utility>

namespace engine {

template <class Fn>
std::future<std::invoke_result_t<std::decay_t<Fn>>> StartInBackground(Fn&& fn) {
#ifdef __EMSCRIPTEN__
  using Result = std::invoke_result_t<std::decay_t<Fn>>;
  std::promise<Result> done;
  try {
    if constexpr (std::is_void_v<Result>) {
      fn();
      done.set_value();
    } else {
      done.set_value(fn());
    }
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
#else
  return std::async(std::launch::async, std::forward<Fn>(fn));
#endif
}

}  // namespace engine
