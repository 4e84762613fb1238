#pragma once
// Draws the scene in the Render phase of every frame: the sky gradient, lit meshes (one
// directional light and ambient, material colour and texture), blob shadows, particle effects,
// then the 2D layer (Draw2D). Meshes are transformed on the CPU and batched by material, so a
// stage with its HUD takes a handful of draw calls.
//
// Frames are kept readable by default: drawn into an off-screen 9:16 target of the window's
// viewport size and copied into the window between the bars, so Screenshot() saves the same
// pixels through SDL's offscreen driver as in a window. A window nobody reads frames from
// draws straight into its own framebuffer (SetFramesReadable(false)), which spares the copy.
// See frame_target.h, and window.h for the wiring.
#include <filesystem>
#include <memory>

#include "engine/core/system.h"
#include "engine/render/picture.h"

namespace engine {

class Window;

class RenderSystem : public System {
 public:
  // Draws into the window's context. The window must outlive the system. The shader programs
  // are kept in `programCache` from one run to the next (program_cache.h; empty: not kept).
  explicit RenderSystem(Window& window, std::filesystem::path programCache = {});
  ~RenderSystem() override;

  void Render() override;
  int Priority() const override { return 100; }

  // Writes the last drawn frame as a PNG. False (logged) when nothing was drawn yet or the file
  // cannot be written.
  bool Screenshot(const std::filesystem::path& file);
  // The last drawn frame's pixels (rows from the top), empty before the first frame.
  Picture ReadFrame();

  // Draw calls issued for the last frame (benchmarks).
  int drawCalls() const;
  // Forces the size of the off-screen target (0 = follow the window's viewport).
  void SetTargetSize(int width, int height);
  // Whether frames can be read back (ReadFrame, Screenshot); true unless turned off.
  void SetFramesReadable(bool readable);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA pixels as a PNG file; false (logged, naming the file) on failure.
bool WritePng(const std::filesystem::path& file, const Picture& picture);

}  // namespace engine
