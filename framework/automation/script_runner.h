#pragma once
// Runs a parsed script against the game, one command after another. Commands that take time
// (wait, frames, the pointer gestures, until) run frames through the `step` hook, which is the
// application's whole frame (platform, engine, render, frame limiter), so a script behaves the
// same in a window as headless.
//
// Pointer gestures give the game one frame per event: `down` queues a press and runs a frame
// (in which Pointer::WentDown() holds), `tap` is a down frame then an up frame, a swipe is a
// down frame, move frames over its duration and an up frame at the end point.
//
// The runner knows nothing of cameras or UI: the application supplies hooks that find the
// screen point of a scene object and the centre of a UI element.
#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "framework/automation/script.h"
#include "engine/core/math.h"

namespace automation {

// A screen point, or the reason there is none ("no active object named 'Stone9'").
struct ScreenPoint {
  std::optional<engine::Vec2> point;
  std::string why;
};

struct RunnerHooks {
  // Runs one frame; returns its frame time, or nothing when the run must stop (window
  // closed, --frames reached).
  std::function<std::optional<float>()> step;
  // Screen point (reference pixels) of the named scene object.
  std::function<ScreenPoint(std::string_view name)> objectScreenPoint;
  // Centre (reference pixels) of the named UI element.
  std::function<ScreenPoint(std::string_view name)> uiElementCenter;
  // Writes a PNG of the last frame; returns an error text on failure.
  std::function<std::optional<std::string>(const std::string& file)> screenshot;
  // Sets the data store's game mode (`set-mode`, a testing aid).
  std::function<void(int mode)> setGameMode;
  // Sets the frame time of the frames that follow (`dt`).
  std::function<void(float seconds)> setFrameTime;
  // The state dump; BuildDump() when empty.
  std::function<nlohmann::json()> dump;
  // Where `dump` prints; std::cout when null.
  std::ostream* out = nullptr;
};

struct ScriptOutcome {
  enum class Status {
    Finished,  // every command ran
    Stopped,   // the run ended before the script did (step returned nothing)
    Failed,    // a command failed: message names the line
  };
  Status status = Status::Finished;
  int line = 0;          // line of the failing or interrupted command
  std::string message;   // "<source>:<line>: <what happened>: <line text>"
  long long frames = 0;  // frames the script ran

  // 1 for a failure, else 0.
  int ExitCode() const { return status == Status::Failed ? 1 : 0; }
};

class ScriptRunner {
 public:
  ScriptRunner(Script script, RunnerHooks hooks);
  ScriptOutcome Run();

 private:
  struct Stop {};  // thrown inside a command when the run must end
  float Frame();   // one frame through the hook; throws Stop
  void RunFor(float seconds);
  void Gesture(engine::Vec2 from, engine::Vec2 to, float seconds);
  // Returns an error text when the command fails.
  std::optional<std::string> Execute(const Command& c);
  nlohmann::json Dump() const;
  // What a condition reads: only its own section, as building a whole dump every frame of an
  // `until` would cost more than the frame.
  nlohmann::json DumpFor(const Condition& c) const;
  std::string Where(const Command& c) const;

  Script script_;
  RunnerHooks hooks_;
  long long frames_ = 0;
};

}  // namespace automation
