#pragma once
// A window being opened on a thread of its own, so that the long part of a start (the video
// driver, the X connection, the GL driver and its context: 25 to 50 ms on Mesa) runs while the
// caller builds its scene:
//
//   engine.AddSystem<engine::AudioSystem>();         // SDL's audio first: see below
//   engine::WindowOpening opening = engine::Window::OpenInBackground({});
//   ... load the scene ...
//   std::unique_ptr<engine::Window> window = opening.Take();  // context current here
//
// SDL's start-up is not thread-safe: while the window opens, the caller must not start or stop
// any SDL subsystem (audio before, not during) nor set SDL hints. Anything else SDL (surfaces,
// the mixer on an open device, reading files) is fine. The window is used only on the thread
// that takes it; on Linux (X11, Wayland, SDL's offscreen driver) it may be made on another.
#include <future>
#include <memory>

#include "engine/render/window.h"

namespace engine {

class WindowOpening {
 public:
  WindowOpening() = default;
  WindowOpening(WindowOpening&&) = default;
  WindowOpening& operator=(WindowOpening&&) = default;
  // Waits for a window not taken, and closes it.
  ~WindowOpening();

  // Waits for the window and makes its context current on this thread; nullptr (logged, as
  // Window::Create) when it could not open. Once only.
  std::unique_ptr<Window> Take();
  bool pending() const { return opening_.valid(); }

 private:
  friend class Window;
  explicit WindowOpening(std::future<std::unique_ptr<Window>> opening)
      : opening_(std::move(opening)) {}
  std::future<std::unique_ptr<Window>> opening_;
};

}  // namespace engine
