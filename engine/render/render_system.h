#pragma once
// Draws the scene in the Render phase of every frame: the sky gradient, lit meshes (one
// directional light and ambient, material colour and texture), blob shadows, particle effects,
// then the 2D layer (Draw2D). Meshes are transformed on the CPU and batched by material, so a
// stage with its HUD takes a handful of draw calls.
//
// Frames are drawn into the window's 9:16 area, or into an off-screen target of their own when
// their size is forced or they must stay readable in a window on screen (frame_target.h).
// Frames are readable by default, so Screenshot() saves the same pixels through SDL's
// offscreen driver as in a window; a played window nobody takes screenshots of turns that off
// (SetFramesReadable(false)), which spares the copy. See window.h for the wiring.
#include <filesystem>
#include <memory>

#include "engine/core/system.h"
#include "engine/render/picture.h"

namespace engine {

class Window;
struct FrameRecord;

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

  // Fills `record` with what the next drawn frame hands to GL: its vertices, draws, state and
  // textures (frame_record.h), for a bare program to draw the same frame.
  void RecordNextFrame(FrameRecord* record);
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
