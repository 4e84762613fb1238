// The floor of a rendered frame: the very triangles one frame of the game handed to GL (a frame
// record, engine/render/frame_record.h, written by `perf_probe rendered-frame FILE`), drawn in
// the same draw calls with the same programs, state and textures into a target of the same
// size (engine/render/frame_replay.h), in the same window and context the game opens, and
// nothing else: no scene, no batching, no UI, no texture cache.
//   frame_floor FILE           prints "frame-floor <ms a frame>": the mean over at least two
//                              seconds of frames, each finished with glFinish as the game's
//                              offscreen frames are, after ten uncounted ones
//   frame_floor FILE --memory  prints "frame-floor-memory <peak resident MiB>" after 600 frames
//   frame_floor FILE --picture OUT.png
//                              draws one frame and writes it as a PNG
// Offscreen with SDL_VIDEODRIVER=offscreen, as the game's headless runs.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/render/frame_record.h"
#include "engine/render/frame_replay.h"
#include "engine/render/render_system.h"
#include "tools/bare_window.h"
#include "tools/resident_memory.h"

int main(int argc, char** argv) {
  const bool memory = argc == 3 && std::strcmp(argv[2], "--memory") == 0;
  const char* picture = argc == 4 && std::strcmp(argv[2], "--picture") == 0 ? argv[3] : nullptr;
  if (argc < 2 || (argc > 2 && !memory && !picture)) {
    std::fprintf(stderr, "usage: frame_floor FRAME_RECORD [--memory | --picture OUT.png]\n");
    return 2;
  }
  engine::Result<engine::FrameRecord> record = engine::ReadFrameRecord(argv[1]);
  if (!record.ok()) {
    std::fprintf(stderr, "frame_floor: %s\n", record.why().c_str());
    return 1;
  }
  const BareWindow bare = OpenBareWindow("frame_floor");
  if (!bare.context) return 1;
  SDL_Window* window = bare.window;
  SDL_GLContext context = bare.context;
  int rc = 0;
  {
    engine::FrameReplay replay(record.value());
    if (!replay.ok()) {
      rc = 1;
    } else if (picture) {
      replay.Draw();
      rc = engine::WritePng(picture, replay.ReadBack()) ? 0 : 1;
    } else if (memory) {
      for (int i = 0; i < 600; ++i) replay.Draw();
      std::printf("frame-floor-memory %.1f\n", tools::ResidentMiB("VmHWM"));
    } else {
      using Clock = std::chrono::steady_clock;
      for (int i = 0; i < 10; ++i) replay.Draw();
      const Clock::time_point t0 = Clock::now();
      long long frames = 0;
      double seconds = 0;
      while (seconds < 2.0) {
        replay.Draw();
        ++frames;
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      }
      std::printf("frame-floor %.3f\n", 1e3 * seconds / double(frames));
    }
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc;
}
