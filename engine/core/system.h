#pragma once
// An engine system (physics, navigation, UI events, animation, audio, rendering) that the
// frame loop drives at fixed points of the frame. Systems are owned by the Engine.
namespace engine {

class Engine;
class Scene;

class System {
 public:
  virtual ~System() = default;
  // The engine that owns and drives this system (set when it is added).
  Engine& engine() const { return *engine_; }
  // Phase 2: once per due 0.02 s physics step (contacts are dispatched here).
  virtual void FixedStep(float /*dt*/) {}
  // Phase 5: after all frame updates (UI pointer events).
  virtual void AfterUpdate(float /*dt*/) {}
  // Phase 6: agents move, animations advance; delayed calls run after all systems.
  virtual void LateStep(float /*dt*/) {}
  // Phase 8: draw.
  virtual void Render() {}
  // Around scene switches: before the old scene's objects die, after the new one is built.
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  // The application was paused (minimised, focus lost) or resumed; before the components hear it.
  virtual void OnPauseChanged(bool /*paused*/) {}
  // Systems of one phase run in ascending priority.
  virtual int Priority() const { return 0; }

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
  // The phases of the frame whose hook its class overrides (Engine::AddSystem notes them), so
  // the frame calls no empty hook.
  unsigned char phases_ = 0xff;
};

}  // namespace engine
