/*
 * Plays a parsed script against the game, one command after another, through the hooks it is
 * given. Pointer commands queue their events first and then call Frame, the one place that
 * advances the game, by way of the step hook. Execute returns a text when a command fails, while
 * the end of the run is thrown as Stop from inside Frame, so waiting loops need no check of their
 * own. Run turns both into an outcome with the script line and the number of frames run.
 */
#include "framework/automation/script_runner.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "framework/automation/dump.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"

namespace automation {
namespace {

// Frame times are floats: a sum of 60 frames of 1/60 s may fall a hair short of 1 s. The sums
// are doubles: a float sum stops growing at 2^19 s of 1/60 s frames.
constexpr double kTimeSlack = 1e-5;

// Unit vectors with y pointing up, so Up is +1; the caller scales them to pixels.
engine::Vec2 DirectionVector(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Left:
      return {-1, 0};
    case SwipeDirection::Right:
      return {1, 0};
    case SwipeDirection::Up:
      return {0, 1};
    case SwipeDirection::Down:
      return {0, -1};
  }
  return {0, 0};
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, RunnerHooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {}

std::string ScriptRunner::Where(const Command& c) const {
  return script_.source + ":" + std::to_string(c.line);
}

// Runs one frame and returns the time it really took, which the callers add up. A missing step
// hook counts as the end of the run. The counter grows only after a step that ran.
float ScriptRunner::Frame() {
  std::optional<float> dt = hooks_.step ? hooks_.step() : std::nullopt;
  if (!dt) throw Stop{};
  ++frames_;
  return *dt;
}

// Runs whole frames until the time is covered, so it may overshoot: 0.1 s at 0.04 s a frame takes
// three frames. Zero seconds runs none.
void ScriptRunner::RunFor(float seconds) {
  double elapsed = 0.0;
  while (elapsed + kTimeSlack < seconds) elapsed += Frame();
}

// Press, moves and release each get frames of their own. A 0.2 s swipe at 0.05 s a frame presses
// in one frame, moves to 25, 50, 75 and 100 percent in the next four and releases in a sixth.
void ScriptRunner::Gesture(engine::Vec2 from, engine::Vec2 to, float seconds) {
  engine::Pointer::QueueDown(from);
  float last = Frame();
  float elapsed = 0.0f;  // a swipe lasts seconds, well inside a float's reach
  // With seconds at 0 the loop is never entered, which also keeps the division below from dividing
  // by zero.
  while (elapsed + static_cast<float>(kTimeSlack) < seconds) {
    // A queued move lands in the next frame; place it where that frame will end, guessing the
    // frame lasts as long as the previous one.
    float t = std::min(1.0f, (elapsed + last) / seconds);
    engine::Pointer::QueueMove(glm::mix(from, to, t));
    last = Frame();
    elapsed += last;
  }
  // Releases at the exact target, even when uneven frame times left the last move short of it.
  engine::Pointer::QueueUp(to);
  Frame();
}

nlohmann::json ScriptRunner::Dump() const {
  return hooks_.dump ? hooks_.dump() : BuildDump();
}

// The dump hook takes no path, so with a hook the condition is checked against its whole dump;
// otherwise only the condition's path is handed to the builder.
nlohmann::json ScriptRunner::DumpFor(const Condition& c) const {
  return hooks_.dump ? hooks_.dump() : BuildDumpFor(c.path);
}

// Returns nothing on success, else the bare reason; Run adds position and line text. Stop passes
// through uncaught.
std::optional<std::string> ScriptRunner::Execute(const Command& c) {
  switch (c.kind) {
    case CommandKind::Wait:
      RunFor(c.seconds);
      return std::nullopt;
    case CommandKind::Frames:
      for (long long i = 0; i < c.frames; ++i) Frame();
      return std::nullopt;
    case CommandKind::Down:
      engine::Pointer::QueueDown(c.from);
      Frame();
      return std::nullopt;
    case CommandKind::Move:
      engine::Pointer::QueueMove(c.from);
      Frame();
      return std::nullopt;
    case CommandKind::Up:
      engine::Pointer::QueueUp(c.from);
      Frame();
      return std::nullopt;
    case CommandKind::Tap:
      // Press and release are in separate frames, so the game sees the pointer held between them.
      engine::Pointer::QueueDown(c.from);
      Frame();
      engine::Pointer::QueueUp(c.from);
      Frame();
      return std::nullopt;
    case CommandKind::Swipe:
      Gesture(c.from, c.to, c.seconds);
      return std::nullopt;
    case CommandKind::SwipeObject: {
      ScreenPoint sp = hooks_.objectScreenPoint ? hooks_.objectScreenPoint(c.name)
                                                : ScreenPoint{std::nullopt, "no camera"};
      if (!sp.point) return sp.why.empty() ? "no screen point for '" + c.name + "'" : sp.why;
      // Both ends are fixed before the press: the drag does not follow an object that moves
      // meanwhile. From (540, 960), right by 200 ends at (740, 960).
      Gesture(*sp.point, *sp.point + DirectionVector(c.direction) * c.pixels, c.seconds);
      return std::nullopt;
    }
    case CommandKind::Click: {
      ScreenPoint sp = hooks_.uiElementCenter ? hooks_.uiElementCenter(c.name)
                                              : ScreenPoint{std::nullopt, "no UI"};
      if (!sp.point) return sp.why.empty() ? "no UI element named '" + c.name + "'" : sp.why;
      // The centre found before the press is used for the release too, even if the element moves
      // in between.
      engine::Pointer::QueueDown(*sp.point);
      Frame();
      engine::Pointer::QueueUp(*sp.point);
      Frame();
      return std::nullopt;
    }
    case CommandKind::Dump: {
      std::ostream& os = hooks_.out ? *hooks_.out : std::cout;
      // One JSON object a line, flushed at once so a program reading the output need not wait for
      // the run to end.
      os << Dump().dump() << '\n' << std::flush;
      return std::nullopt;
    }
    case CommandKind::Expect: {
      // Runs no frame: it checks the state the previous command left.
      ConditionCheck check = Evaluate(c.condition, DumpFor(c.condition));
      if (check.holds) return std::nullopt;
      return "expect failed (" + check.detail + ")";
    }
    case CommandKind::Until: {
      double elapsed = 0.0;
      ConditionCheck check = Evaluate(c.condition, DumpFor(c.condition));
      while (!check.holds) {
        // The condition is tested before the time, so one that already holds costs no frame, and
        // one that comes true in the last allowed frame still passes. With a 0.1 s timeout and
        // 0.05 s frames it is checked at 0, 0.05 and 0.1 s.
        if (elapsed + kTimeSlack >= c.seconds)
          return "until timed out after " + std::to_string(c.seconds) + " s (" + check.detail + ")";
        elapsed += Frame();
        check = Evaluate(c.condition, DumpFor(c.condition));
      }
      return std::nullopt;
    }
    case CommandKind::SetMode:
      if (!hooks_.setGameMode) return "set-mode needs the game, which this run lacks";
      // Runs no frame of its own; the next command that does is the first to play in the new mode.
      hooks_.setGameMode(c.mode);
      return std::nullopt;
    case CommandKind::FrameTime:
      if (!hooks_.setFrameTime) return "dt needs the game's frame clock, which this run lacks";
      hooks_.setFrameTime(c.seconds);
      return std::nullopt;
    case CommandKind::Frame:
      // Queues the whole list before the single Frame below, in line order, so all of it lands in
      // one frame.
      for (const PointerStep& e : c.events) {
        if (e.kind == PointerStep::Kind::Down) engine::Pointer::QueueDown(e.p);
        if (e.kind == PointerStep::Kind::Move) engine::Pointer::QueueMove(e.p);
        if (e.kind == PointerStep::Kind::Up) engine::Pointer::QueueUp(e.p);
      }
      Frame();
      return std::nullopt;
    case CommandKind::Screenshot: {
      if (!hooks_.screenshot) return "screenshots need the renderer, which this run lacks";
      // The hook's result is passed on as it is, so a text from it fails the script.
      return hooks_.screenshot(c.name);
    }
  }
  return "unknown command";
}

ScriptOutcome ScriptRunner::Run() {
  ScriptOutcome out;
  for (const Command& c : script_.commands) {
    try {
      if (auto err = Execute(c)) {
        out.status = ScriptOutcome::Status::Failed;
        out.line = c.line;
        out.message = Where(c) + ": " + *err + ": " + c.text;
        break;
      }
    } catch (const Stop&) {
      // Kept apart from Failed: the command did not go wrong, the game ended during it.
      out.status = ScriptOutcome::Status::Stopped;
      out.line = c.line;
      out.message = Where(c) + ": the run ended before the script did: " + c.text;
      break;
    }
  }
  // Set after the loop for all outcomes, so a failed or stopped run also reports how far it got.
  out.frames = frames_;
  return out;
}

}  // namespace automation
