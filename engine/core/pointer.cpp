/*
 * Turns queued pointer events into per-frame state. Events wait in the queue until Engine::Step
 * calls BeginFrame, which replays them in order; the getters then give the same answers until the
 * next frame.
 */
#include "engine/core/pointer.h"

#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {
using Kind = Pointer::Event::Kind;
using Event = Pointer::Event;
struct State {
  bool wentDown = false, wentUp = false, isDown = false;
  Vec2 pos{0.0f}, press{0.0f};
  std::vector<Event> queue;
};
// Each engine has its own pointer.
State& S() { return Engine::Get().state<State>(); }
}  // namespace

bool Pointer::WentDown() { return S().wentDown; }
bool Pointer::WentUp() { return S().wentUp; }
bool Pointer::IsDown() { return S().isDown; }
bool Pointer::Busy() {
  const State& s = S();
  // A press and release within one frame leave isDown false, so the two edge flags are asked as
  // well.
  return s.isDown || s.wentDown || s.wentUp;
}
Vec2 Pointer::Position() { return S().pos; }
Vec2 Pointer::PressPosition() { return S().press; }
void Pointer::QueueDown(Vec2 p) { S().queue.push_back({Kind::Down, p}); }
void Pointer::QueueMove(Vec2 p) { S().queue.push_back({Kind::Move, p}); }
void Pointer::QueueUp(Vec2 p) { S().queue.push_back({Kind::Up, p}); }
// Also drops events still waiting in the queue.
void Pointer::Reset() { S() = State{}; }
const std::vector<Pointer::Event>& Pointer::Queued() { return S().queue; }

void Pointer::BeginFrame() {
  State& s = S();
  s.wentDown = s.wentUp = false;
  for (const Event& e : s.queue) {
    // Moved before the kind is checked, so even an ignored press or release updates the position.
    s.pos = e.p;
    if (e.kind == Kind::Down) {
      if (s.isDown) continue;  // a second finger does not press again
      s.wentDown = s.isDown = true;
      s.press = e.p;
    } else if (e.kind == Kind::Up) {
      // A release with no press before it, such as one arriving after Reset, reports nothing.
      if (!s.isDown) continue;
      s.wentUp = true;
      s.isDown = false;
    }
  }
  s.queue.clear();
}

}  // namespace engine
