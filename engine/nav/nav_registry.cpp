#include "engine/nav/nav_registry.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"

namespace engine {
namespace {

template <class T>
void Join(std::vector<std::weak_ptr<T>>& list, T* c) {
  std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
  list.push_back(std::static_pointer_cast<T>(c->shared_from_this()));
}

template <class T>
std::vector<T*> Alive(const std::vector<std::weak_ptr<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const auto& w : list)
    if (T* c = w.lock().get()) out.push_back(c);
  return out;
}

}  // namespace

NavRegistry& NavRegistry::Of(const Scene& scene) { return scene.state<NavRegistry>(); }

void NavRegistry::Add(NavSurface* s) { Join(surfaces_, s); }
void NavRegistry::Add(NavObstacle* o) {
  size_t kept = 0;
  for (size_t i = 0; i < obstacles_.size(); ++i) {
    if (obstacles_[i].expired()) continue;
    if (kept != i) {
      obstacles_[kept] = std::move(obstacles_[i]);
      obstaclePtrs_[kept] = obstaclePtrs_[i];
    }
    ++kept;
  }
  obstacles_.resize(kept);
  obstaclePtrs_.resize(kept);
  obstacles_.push_back(std::static_pointer_cast<NavObstacle>(o->shared_from_this()));
  obstaclePtrs_.push_back(o);
}
void NavRegistry::Add(NavAgent* a) { Join(agents_, a); }

NavSurface* NavRegistry::ActiveSurface() const {
  NavSurface* best = nullptr;
  for (const auto& w : surfaces_) {
    NavSurface* s = w.lock().get();
    if (s && s->baked() && !s->destroyed() && (!best || s->bakeId() > best->bakeId())) best = s;
  }
  return best;
}

std::vector<NavAgent*> NavRegistry::Agents() const { return Alive(agents_); }

}  // namespace engine
