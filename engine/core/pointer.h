#pragma once
// The one primary pointer (mouse or first finger), in reference-layout pixels (1080 x 1920,
// origin bottom left, y up). The platform or the script runner queues events; the engine
// applies them at the start of each frame, so during a frame WentDown/WentUp say whether the
// button went down or up since the previous frame.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Pointer {
 public:
  static bool WentDown();
  static bool WentUp();
  static bool IsDown();
  // Down now, or went down or up since the previous frame: whether this frame has anything for
  // pointer handlers at all (one question where most frames have nothing).
  static bool Busy();
  static Vec2 Position();
  // Where the latest press happened (also valid in the frame in which it was released).
  static Vec2 PressPosition();

  struct Event {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 p;
  };

  // Event input (platform, scripts, tests).
  static void QueueDown(Vec2 p);
  static void QueueMove(Vec2 p);
  static void QueueUp(Vec2 p);
  static void Reset();
  // The events queued for the next frame, in order (a run recorder reads them).
  static const std::vector<Event>& Queued();

  // Called by the engine at the start of a frame.
  static void BeginFrame();
};

}  // namespace engine
