#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Engines alive, in order of construction, and the ones inside a frame or a load right now
// (innermost last). Which engine is current is all that is kept here; each engine's state
// lives in the engine.
std::vector<Engine*> g_alive;
std::vector<Engine*> g_running;
}  // namespace

class Engine::Running {
 public:
  explicit Running(Engine* e) { g_running.push_back(e); }
  ~Running() { g_running.pop_back(); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

Engine::Engine() { g_alive.push_back(this); }

void Engine::AsCurrent(const std::function<void()>& fn) {
  Running running(this);
  fn();
}

Engine::~Engine() {
  {
    Running running(this);
    if (scene_) {
      for (auto& s : systems_) s->OnSceneUnloading(*scene_);
      scene_.reset();
    }
    systems_.clear();
  }
  std::erase(g_alive, this);
}

Engine& Engine::Get() {
  if (!g_running.empty()) return *g_running.back();
  if (!g_alive.empty()) return *g_alive.back();
  std::fputs("Engine::Get(): no engine exists; construct an engine before using the scene, "
             "time or any system\n",
             stderr);
  std::abort();
}

bool Engine::Exists() { return !g_alive.empty(); }

Scene* Engine::CurrentScene() { return Exists() ? Get().scene() : nullptr; }

void Engine::SortSystems() {
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
  for (auto* list : {&fixedSteppers_, &afterUpdaters_, &lateSteppers_, &renderers_}) list->clear();
  for (const auto& s : systems_) {
    if (s->phases_ & kFixedStep) fixedSteppers_.push_back(s.get());
    if (s->phases_ & kAfterUpdate) afterUpdaters_.push_back(s.get());
    if (s->phases_ & kLateStep) lateSteppers_.push_back(s.get());
    if (s->phases_ & kRender) renderers_.push_back(s.get());
  }
}

void Engine::RegisterScene(std::string name, SceneBuilder build) {
  builders_[std::move(name)] = std::move(build);
}

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    log::Error("LoadScene: no scene named '", name, "'; staying in '",
               scene_ ? scene_->name() : "", "'");
    return;
  }
  pendingScene_ = std::string(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    log::Error("LoadScene: no scene named '", name, "'");
    return false;
  }
  Running running(this);
  DoLoadScene(std::string(name));
  return true;
}

Scene& Engine::NewEmptyScene(std::string name) {
  Running running(this);
  if (scene_) {
    for (auto& s : systems_) s->OnSceneUnloading(*scene_);
    scene_.reset();
  }
  scene_ = std::make_unique<Scene>(this, std::move(name));
  for (auto& s : systems_) s->OnSceneLoaded(*scene_);
  return *scene_;
}

void Engine::DoLoadScene(std::string name) {
  pendingScene_.clear();
  if (scene_) {
    for (auto& s : systems_) s->OnSceneUnloading(*scene_);
    scene_.reset();  // destroyed-hooks run here; delayed work of the old scene dies with it
  }
  scene_ = std::make_unique<Scene>(this, name);
  auto it = builders_.find(name);
  Scene* s = scene_.get();
  s->Batch([&] { it->second(*s); });
  ++scenesLoaded_;
  for (auto& sys : systems_) sys->OnSceneLoaded(*scene_);
}

void Engine::CallLater(Component* owner, float seconds, std::function<void()> fn) {
  delayed_.push_back({owner ? owner->weak_from_this() : std::weak_ptr<Component>(),
                      total_ + std::max(0.0f, seconds), delayedSeq_++, std::move(fn)});
}

void Engine::RunDelayedCalls() {
  if (delayed_.empty()) return;  // most frames have none
  std::vector<Delayed> due;
  std::vector<Delayed> later;
  for (auto& d : delayed_) (d.due <= total_ + 1e-9 ? due : later).push_back(std::move(d));
  delayed_.swap(later);
  std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& d : due) {
    auto c = d.owner.lock();
    // Cancelled with its object.
    if (!c || c->destroyed() || !c->object() || c->object()->destroyPending()) continue;
    d.fn();
  }
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (auto& s : systems_) s->OnPauseChanged(paused);
  if (!scene_) return;
  Running running(this);
  const WeakList<Component> list = scene_->components_;
  for (size_t i = 0; i < list.size(); ++i)
    if (auto keep = list.Keep(i)) {
      Component* c = list.At(i);
      if (c->IsLive()) c->OnPauseChanged(paused);
    }
}

void Engine::Step(float dt) {
  if (!(dt >= 0.0f)) dt = 0.0f;  // also catches NaN
  Running running(this);
  delta_ = std::min(dt, Time::kMaxDelta);
  ++frame_;
  total_ += delta_;
  if (scene_) scene_->sinceLoad_ += delta_;

  // 1. Input.
  Pointer::BeginFrame();

  // 2. Physics steps due.
  fixedAccum_ += delta_;
  while (fixedAccum_ >= kFixed - 1e-7) {
    fixedAccum_ -= kFixed;
    inFixed_ = true;
    for (System* s : fixedSteppers_) s->FixedStep(kFixed);
    inFixed_ = false;
  }

  if (scene_) {
    Scene& sc = *scene_;
    // 3. Before-first-update hooks, in creation order. Components created during this phase
    // start next frame. A component can start only once it is live, and nothing becomes live
    // without a change of the scene's shape: a pass in a shape the last pass began in would
    // start nothing.
    bool started = false;
    if (sc.unstartedPassShape_ != sc.shapeVersion_) {
      sc.unstartedPassShape_ = sc.shapeVersion_;
      const size_t n = sc.unstarted_.size();
      for (size_t i = 0; i < n; ++i) {
        Component* c = sc.unstarted_.At(i);
        if (!c || c->started_ || !c->created_ || !c->IsLive()) continue;
        auto keep = sc.unstarted_.Keep(i);  // held through the hook
        c->started_ = true;
        started = true;
        c->OnBeforeFirstUpdate();
      }
      if (started) sc.unstarted_.DropIf([](const Component* c) { return c->started_; });
    }
    // 4. Frame updates in creation order; a class without an update of its own is not called.
    // Which of them are started and live is kept while the shape stays as it was (a stage's
    // panels and screens that are switched off are many); once an update changes the shape,
    // the rest of the list is looked at one by one again.
    const size_t n = sc.updaters_.size();
    if (started || sc.liveUpdatersShape_ != sc.shapeVersion_) {
      sc.liveUpdatersShape_ = sc.shapeVersion_;
      sc.liveUpdaters_.clear();
      for (size_t i = 0; i < n; ++i)
        if (Component* c = sc.updaters_.At(i); c && c->started_ && c->IsLive())
          sc.liveUpdaters_.push_back({c, i});
    }
    // No reference is taken: components and objects are freed only at the end of the frame
    // (FlushDestroys, which has the list made again), so one that has not expired here lives
    // through its update. While the shape is the one the list was made in, every entry is still
    // there, started and live (nothing stops being live without a change of shape), so only the
    // one-by-one walk asks.
    // The list itself is made only here (and emptied with its scene), so no update changes it.
    const unsigned long long shape = sc.liveUpdatersShape_;
    const Scene::LiveUpdater* const live = sc.liveUpdaters_.data();
    const size_t count = sc.liveUpdaters_.size();
    size_t rest = n;  // where the one-by-one walk starts, if it must
    for (size_t k = 0; k < count; ++k) {
      if (sc.shapeVersion_ != shape) {
        rest = live[k - 1].place + 1;
        break;
      }
      live[k].component->OnUpdate();
    }
    for (size_t i = rest; i < n; ++i)
      if (Component* c = sc.updaters_.At(i); c && c->started_ && c->IsLive()) c->OnUpdate();
  }

  // 5. UI pointer events.  6. Agents, animation, then delayed calls.
  for (System* s : afterUpdaters_) s->AfterUpdate(delta_);
  for (System* s : lateSteppers_) s->LateStep(delta_);
  RunDelayedCalls();

  // 7. End of frame.
  if (scene_) scene_->FlushDestroys();
  if (!pendingScene_.empty()) DoLoadScene(pendingScene_);

  // 8. Render.
  for (System* s : renderers_) s->Render();
}

// --- Time facade ---
float Time::Delta() { return Engine::Get().delta(); }
float Time::SinceSceneLoad() {
  auto* s = Engine::Get().scene();
  return s ? s->timeSinceLoad() : 0.0f;
}
double Time::Total() { return Engine::Get().total(); }
long long Time::FrameCount() { return Engine::Get().frameCount(); }
void Time::SetFrameRateGoal(int fps) { Engine::Get().SetFrameRateGoal(fps); }
int Time::FrameRateGoal() { return Engine::Get().frameRateGoal(); }

}  // namespace engine
