#pragma once
// The engine: frame loop, systems, scene registry and delayed work. One frame, in order:
//   1. pointer events queued since the last frame are applied
//   2. physics steps due (0.02 s each), contacts dispatched   [System::FixedStep]
//   3. OnBeforeFirstUpdate of components that have not started
//   4. OnUpdate of active components, in creation order
//   5. UI pointer events                                        [System::AfterUpdate]
//   6. agents move, animations advance                          [System::LateStep]; delayed calls
//   7. end of frame: destroys, then a requested scene load
//   8. render                                                    [System::Render]
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/owned_state.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running a frame or loading a scene right now, else the most recently
  // constructed one still alive. Asking when no engine exists is a programming error: it says
  // so on stderr and aborts.
  static Engine& Get();
  static bool Exists();
  // The current engine's scene, or nullptr when there is no engine or no scene.
  static Scene* CurrentScene();

  // --- systems (owned) ---
  template <class T, class... A>
  T* AddSystem(A&&... args) {
    std::unique_ptr<T> s;
    // A system may reach its engine's state while it is made (the UI adds a 2D layer).
    AsCurrent([&] { s = std::make_unique<T>(std::forward<A>(args)...); });
    T* raw = s.get();
    raw->engine_ = this;
    raw->phases_ = PhasesOf<T>();
    systems_.push_back(std::move(s));
    SortSystems();
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- scenes ---
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(std::string name, SceneBuilder build);
  bool HasScene(std::string_view name) const;
  // Loads at the end of the current frame. An unknown name logs an error and keeps the scene.
  void LoadScene(std::string_view name);
  // Loads immediately (start-up, tests). Returns false for an unknown name.
  bool LoadSceneNow(std::string_view name);
  // An empty scene (tests build into it directly).
  Scene& NewEmptyScene(std::string name = "Test");
  Scene* scene() const { return scene_.get(); }
  // Requested scene that will load at the end of this frame ("" if none).
  const std::string& pendingScene() const { return pendingScene_; }

  // --- frame ---
  // Runs one frame with the given frame time (capped at 1/3 s).
  void Step(float dt);
  void SetPaused(bool paused);  // delivers OnPauseChanged(paused) to active components
  bool paused() const { return paused_; }

  // --- time ---
  float delta() const { return inFixed_ ? kFixed : delta_; }
  double total() const { return total_; }
  long long frameCount() const { return frame_; }
  int frameRateGoal() const { return targetFps_; }
  void SetFrameRateGoal(int fps) { targetFps_ = fps; }
  bool inFixedStep() const { return inFixed_; }

  // --- delayed work ---
  void CallLater(Component* owner, float seconds, std::function<void()> fn);

  // Scene-load listeners (automation, systems are told through System hooks).
  int scenesLoaded() const { return scenesLoaded_; }

  // What an engine module keeps for this engine (pointer, 2D layers, fonts): made on first
  // use, destroyed after the scene and the systems.
  template <class T>
  T& state() {
    return state_.Get<T>();
  }

 private:
  static constexpr float kFixed = 0.02f;
  // The frame's phases a system takes part in: those whose hook its class overrides (&T::Hook
  // names System's own, empty one unless T or a base between overrides it).
  enum Phase : unsigned char { kFixedStep = 1, kAfterUpdate = 2, kLateStep = 4, kRender = 8 };
  template <class T>
  static constexpr unsigned char PhasesOf() {
    unsigned char m = 0;
    if (!std::is_same_v<decltype(&T::FixedStep), void (System::*)(float)>) m |= kFixedStep;
    if (!std::is_same_v<decltype(&T::AfterUpdate), void (System::*)(float)>) m |= kAfterUpdate;
    if (!std::is_same_v<decltype(&T::LateStep), void (System::*)(float)>) m |= kLateStep;
    if (!std::is_same_v<decltype(&T::Render), void (System::*)()>) m |= kRender;
    return m;
  }
  void SortSystems();
  void DoLoadScene(std::string name);
  void RunDelayedCalls();
  class Running;  // makes this the current engine for one frame or one load
  void AsCurrent(const std::function<void()>& fn);

  OwnedState state_;  // declared first, so it outlives the scene and the systems
  std::vector<std::unique_ptr<System>> systems_;
  // Of those, in the same order, the ones that take part in each phase of the frame.
  std::vector<System*> fixedSteppers_, afterUpdaters_, lateSteppers_, renderers_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  struct Delayed {
    std::weak_ptr<Component> owner;
    double due;
    long long seq;
    std::function<void()> fn;
  };
  std::vector<Delayed> delayed_;
  long long delayedSeq_ = 0;
  float delta_ = 1.0f / 60.0f;
  double total_ = 0.0;
  double fixedAccum_ = 0.0;
  long long frame_ = 0;
  int targetFps_ = 60;
  bool inFixed_ = false;
  bool paused_ = false;
  int scenesLoaded_ = 0;
};

}  // namespace engine
